#pragma once

#include "reports/framework/report_view_layout.h"
#include "shell/lists/middle_form_list.h"

#include <cstdint>

class QStandardItemModel;
class QTreeView;

namespace orvel {

// The window of the tree reports (journal, general ledger, VAT breakdown,
// summary voucher): one outline view, ReportView, of rows grouped under
// expandable headings, with three header lines that head every printed page.
// "&Tulosta" and the print button print every row with the report margins of
// the settings; there is no preview, no search and no navigator. Subclasses
// fill Model, set the header lines and call ExpandAll.
class TVEK3ReportView : public TVEK2Listform {
    Q_OBJECT
public:
    explicit TVEK3ReportView(QWidget* owner);
    ~TVEK3ReportView() override;

    // Expands every group of the view.
    void ExpandAll();
    // Nothing is re-read when the window is activated again: 1.
    std::uint8_t RefreshList() override { return 1; }
    // The mouse wheel does not move a row.
    void NextRow() override {}
    void PriorRow() override {}

    // The view prints through the list output, not the grids' print factory.
    void EnablePrint(bool on) override;

    // The print of the view as it stands: the header lines, the footer, the
    // margins of the settings in twips and the view's column widths.
    ReportViewPrint PrintSettings() const;

    QTreeView* ReportView;
    QStandardItemModel* Model;
    // Up to three lines above the rows of every page; the first is the title.
    QStringList HeaderLines;
    // Printed under the last row; empty: nothing.
    QString FooterText;

protected:
    void MenuTTulostaClick(QAction* sender) override;
};

} // namespace orvel
