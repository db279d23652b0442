/*
 * Adds the extended sales export to a report window's file menu and runs it under guard. The
 * access level and the state of the work table are tested first; then a scope object detaches the
 * grid, the caller's function writes the rows, and leaving the scope restores the window.
 */
#include "reports/framework/extended_sales_command.h"

#include "data/reports/report_work_table.h"
#include "platform/ui/busy_cursor.h"
#include "reports/framework/report_window.h"
#include "shell/menus/menu_access.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace orvel {

namespace {

// Gives the grid back and moves to the first row, also after a failed export.
class ExportScope {
public:
    ExportScope(TVEK3Rapoform& window, TDR3Raportti& table) : window_(window), table_(table) {
        window_.GridForm->DisableControls();
    }
    ~ExportScope() {
        // The move to the first row comes before the grid is attached again, so the grid does not
        // follow it. A closed table is left alone.
        if (table_.VEKTable.Active())
            table_.VEKTable.First();
        window_.GridForm->EnableControls();
        window_.GridForm->Reload();
    }
    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;

private:
    // Built before the constructor body and destroyed after the destructor body, so the hourglass
    // also covers the reload.
    BusyCursor cursor_;
    TVEK3Rapoform& window_;
    TDR3Raportti& table_;
};

} // namespace

QAction* AddExtendedSalesCommand(TVEK3Rapoform& window, std::function<void()> handler) {
    auto* command = new QAction(QStringLiteral("&Laaja myyntiraportti"), window.MenuTiedosto);
    command->setObjectName(QStringLiteral("MenuTLaaja"));
    auto* separator = new QAction(window.MenuTiedosto);
    separator->setSeparator(true);
    // constFirst needs a menu that already has an entry, so the window must have filled it before
    // this call.
    window.MenuTiedosto->insertActions(window.MenuTiedosto->actions().constFirst(), {command, separator});
    QObject::connect(command, &QAction::triggered, &window, std::move(handler));
    return command;
}

void RunExtendedSalesExport(TVEK3Rapoform& window, const std::function<void()>& exportRows) {
    if (!CheckMenuAccessLevel(0))
        return;
    TDR3Raportti* table = window.WorkTable();
    if (table == nullptr || !table->Ready || window.IsEmpty())
        return;
    // Made only after the tests, so a refused export never touches the grid.
    ExportScope scope(window, *table);
    exportRows();
}

} // namespace orvel
