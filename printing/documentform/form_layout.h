#pragma once

#include "registers/print_layouts_applier.h"

#include <QString>

#include <array>

namespace orvel {

class CVEK3Oblist;

// The row fonts a layout can give the document rows (item 1201): each is one
// of the document fonts of the print settings.
namespace RowFontChoice {
inline constexpr int Row = 1;
inline constexpr int Normal = 2;
inline constexpr int Small = 3;
} // namespace RowFontChoice

// Where the items of a printed document (sales documents, offers, purchase
// orders) print and which of them print, as the built-in positions and a print
// layout's field rows leave them. Header items are ids 1 to 90 (or as many as
// the form asks for), footer items 401 to 515, row columns 200 to 214 (n = id -
// 200: 0 the comment text, 1 to 11 the columns, 12 to 14 the fixed cells).
// Offsets are millimetres added to an item's built-in left and top.
class DocumentFormLayout {
public:
    static constexpr int kColumns = 15;

    // Header items 1 to headerEntries.
    explicit DocumentFormLayout(int headerEntries = AppliedPrintLayout::kSalesHeadEntries);

    // Ids outside the tables read as shown at offset 0 with no caption.
    bool HeaderShown(int id) const;
    double HeaderX(int id) const;
    double HeaderY(int id) const;
    // The layout's text for the item; empty keeps the form's own.
    QString HeaderText(int id) const;
    bool FooterShown(int id) const;
    double FooterX(int id) const;
    double FooterY(int id) const;
    QString FooterText(int id) const;

    // Column n (0 to 14); false outside.
    bool ColumnShown(int n) const;
    void SetColumnShown(int n, bool shown);
    // The layout's heading of column n (1 to 14); empty keeps the form's own.
    QString ColumnHeading(int n) const;

    // Every column hidden.
    void HideAllColumns() { columnShown_.fill(false); }

    // One field row of a layout: its placement, and what its id means for the
    // form. A row whose id has no meaning changes nothing.
    void ApplyLayoutField(const DO3Lomkentta& row);
    void ApplyLayoutFields(const CVEK3Oblist& rows);
    // Hides a footer item whatever the layout says, keeping its offsets and
    // text (what pre-printed paper carries itself).
    void HideFooterItem(int id);

    // Factor on the width of one character of the row columns.
    double ColumnWidthFactor = 1.0;
    // Left start of the row columns, mm.
    double RowIndent = 0.0;
    // Height of a row's product bar code, in text lines, and whether its
    // digits print under the bars.
    double EanImageHeight = 2.5;
    bool EanDigitsShown = true;
    // The document font of the rows (RowFontChoice).
    int RowFont = RowFontChoice::Row;
    // The footer's business id item prints the company's VAT number instead.
    bool ShowVatNumber = false;
    // Printed after the company's postal line, separated by a blank.
    QString PostalSuffix;
    // The layout was chosen once for this form (also when none was found).
    bool LayoutLoaded = false;

private:
    AppliedPrintLayout placement_;
    std::array<bool, kColumns> columnShown_{};
    std::array<QString, kColumns> headings_;
};

} // namespace orvel
