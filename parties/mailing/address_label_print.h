#pragma once

#include "data/parties/mailing_labels.h"
#include "platform/print/prepared_document.h"

#include <QRectF>
#include <QString>

#include <stdexcept>
#include <vector>

namespace orvel {

// A label print that cannot be laid out; the text is shown to the user.
class LabelPrintError : public std::runtime_error {
public:
    explicit LabelPrintError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The label sheet of the workstation's label settings (INI section TARRA), in
// millimetres on A4: labels flow down the first column of a sheet, then down
// the next.
struct LabelSheetGeometry {
    PageSetup page;
    double topEdge = 5.0;  // the label's inner top margin
    double leftEdge = 5.0; // the label's inner left margin
    int across = 4;
    int down = 8;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;

    static LabelSheetGeometry FromSettings();

    double LabelWidth() const { return page.PrintableWidth() / across; }
    // The page height less the top and bottom margins and 0.1 mm per label
    // row, divided by the rows.
    double LabelHeight() const;
    // Label n (0-based) on its page.
    QRectF LabelRect(int n) const;
    // The text box of line (1 to 8) of a label with lineCount printed lines.
    QRectF LineRect(const QRectF& label, int line, int lineCount) const;
};

// The address-label print form: every label of the view, in its current order
// and filter, with each item on the line the line order gives (items on line
// 0 are not printed; two items on one line print over each other).
class TUIQ3Sidostarra {
public:
    TUIQ3Sidostarra(TDV3Sidostarra& view, const DT3SidostarraJarj& order,
                    LabelSheetGeometry geometry = LabelSheetGeometry::FromSettings());

    // Lays out the pages; the view is back on its row afterwards. Throws
    // LabelPrintError when no item is on a line or the sheet has no label
    // rows or columns, and the store's error when the view cannot be read.
    PreparedDocument Prepare();

    // The labels' fields in print order, as Prepare reads them.
    std::vector<LabelViewFields> ReadLabels();
    PreparedDocument Layout(const std::vector<LabelViewFields>& labels) const;

private:
    TDV3Sidostarra& view_;
    DT3SidostarraJarj order_;
    LabelSheetGeometry geometry_;
};

} // namespace orvel
