/*
 * Sets up a list window around a tree view over an item model, and prints that tree. The
 * constructor hides the inherited search and navigation controls and turns printing on. A print
 * gathers PrintSettings, lays the model out and hands the finished document to the output. The
 * layout is made anew each time, so it follows the model, the texts and the column widths of that
 * moment.
 */
#include "reports/framework/report_view.h"

#include "core/settings_workstation.h"
#include "list_print/print_factory.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>

namespace orvel {

TVEK3ReportView::TVEK3ReportView(QWidget* owner) : TVEK2Listform(owner) {
    setObjectName(QStringLiteral("TVEK3ReportView"));
    TBHae->setVisible(false);
    SeparatorB2->setVisible(false);
    ToolBarB2->setVisible(false);
    ToolBarB3->setVisible(false);
    MenuTEsikat->setVisible(false);
    MenuHae->setEnabled(false);
    MenuHae->menuAction()->setVisible(false);

    // The model and the view are children of the window, which deletes them.
    Model = new QStandardItemModel(this);
    ReportView = new QTreeView(this);
    ReportView->setObjectName(QStringLiteral("ReportView"));
    ReportView->setModel(Model);
    ReportView->setAlternatingRowColors(true);
    // The view takes one row's height for all of them, so the rows must be equally high.
    ReportView->setUniformRowHeights(true);
    ReportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReportView->header()->setStretchLastSection(false);
    setCentralWidget(ReportView);
    // Called from the constructor, this runs the version of this class even when a subclass
    // overrides EnablePrint.
    EnablePrint(true);
}

TVEK3ReportView::~TVEK3ReportView() = default;

void TVEK3ReportView::ExpandAll() {
    ReportView->expandAll();
}

void TVEK3ReportView::EnablePrint(bool on) {
    TVEK2Listform::EnablePrint(on);
    MenuTTulosta->setEnabled(on);
    TBTulosta->setEnabled(on);
}

ReportViewPrint TVEK3ReportView::PrintSettings() const {
    const WorkstationSettings& settings = WorkstationGroup();
    ReportViewPrint print;
    // Lines after the third are dropped; a shorter list is taken as it is.
    print.headerLines = HeaderLines.mid(0, 3);
    print.footer = FooterText;
    print.leftTwips = MillimetresToTwips(settings.ReportLeftMargin);
    print.topTwips = MillimetresToTwips(settings.ReportTopMargin);
    print.rightTwips = MillimetresToTwips(settings.ReportRightMargin);
    print.bottomTwips = MillimetresToTwips(settings.ReportBottomMargin);
    print.fontName = settings.ReportDataFontName;
    // A size of zero or less cannot set a font, so 9 points stands in for it.
    print.fontSize = settings.ReportDataFontSize > 0 ? settings.ReportDataFontSize : 9;
    // The widths are screen pixels; the layout uses only their proportions.
    for (int c = 0; c < Model->columnCount(); ++c)
        print.columnWidths.push_back(ReportView->columnWidth(c));
    return print;
}

void TVEK3ReportView::MenuTTulostaClick(QAction* sender) {
    OutputPreparedDocument(this, sender, LayoutReportView(*Model, PrintSettings()));
}

} // namespace orvel
