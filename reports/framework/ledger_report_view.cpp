/*
 * Turns a LedgerView into the item tree, header lines and column widths of a report window.
 * ShowLedgerInReportView fills the window's own model, then expands the tree and sets the widths
 * last. Cells and widths are both matched to columns by their position in view.Columns().
 */
#include "reports/framework/ledger_report_view.h"

#include "core/settings_company.h"
#include "finance/ledger_views.h"
#include "reports/framework/report_view.h"

#include <QStandardItemModel>
#include <QTreeView>

namespace orvel {

namespace {

QStandardItem* LedgerCellItem(const QString& text, bool rightAligned) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (rightAligned)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

void FillLedgerModel(QStandardItemModel& model, const LedgerView& view) {
    // Clearing drops the old captions along with the rows, so the header labels are set again on
    // every fill.
    model.clear();
    const std::vector<LedgerColumn>& columns = view.Columns();
    QStringList captions;
    for (const LedgerColumn& column : columns)
        captions << column.caption;
    model.setHorizontalHeaderLabels(captions);
    for (const LedgerGroup& group : view.Groups()) {
        QList<QStandardItem*> heading{LedgerCellItem(group.heading, false)};
        for (std::size_t c = 1; c < columns.size(); ++c)
            heading << LedgerCellItem(QString(), false);
        for (const std::vector<QString>& row : group.rows) {
            QList<QStandardItem*> cells{LedgerCellItem(QString(), false)};
            // Column 0 is kept for the heading, so column c shows row[c - 1]. With four columns
            // and a row of two texts, columns 1 and 2 are filled and column 3 gets a blank cell.
            for (std::size_t c = 1; c < columns.size(); ++c)
                cells << LedgerCellItem(c - 1 < row.size() ? row[c - 1] : QString(), columns[c].rightAligned);
            // A tree view shows only the children of a row's first item, so the rows hang on
            // heading.front().
            heading.front()->appendRow(cells);
        }
        model.appendRow(heading);
    }
}

QStringList LedgerHeaderLines(const LedgerView& view) {
    return {CompanyGroup().CompanyName, view.Title(), view.Period()};
}

void ShowLedgerInReportView(TVEK3ReportView& window, const LedgerView& view) {
    window.setWindowTitle(view.Caption());
    FillLedgerModel(*window.Model, view);
    window.HeaderLines = LedgerHeaderLines(view);
    window.ExpandAll();
    // The view's own widths win over the fit to contents that ExpandAll makes.
    for (std::size_t c = 0; c < view.Columns().size(); ++c) {
        if (view.Columns()[c].width > 0)
            window.ReportView->setColumnWidth(static_cast<int>(c), view.Columns()[c].width);
    }
}

} // namespace orvel
