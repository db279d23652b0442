/*
 * Keeps the window and dialog classes that menu rows can open, by window id and by class name.
 * Registration checks a class against each row of the main menu table that would open it, and
 * stores it only when it can serve them all. The Find functions then hand out pointers into the
 * same shared maps, null when nothing is registered.
 */
#include "shell/menus/menu_window_registry.h"

#include "core/settings_values.h"
#include "data/frames/database.h"
#include "shell/startup/shell_logging.h"

#include <map>
#include <utility>

namespace orvel {
namespace {

MenuRegistrations& Registrations() {
    // Built at the first call, so a registration made early in start-up finds the maps ready.
    static MenuRegistrations registrations;
    return registrations;
}

std::map<int, MenuWindowClass>& Windows() {
    return Registrations().windows;
}

std::map<QString, MenuDialogClass>& Dialogs() {
    return Registrations().dialogs;
}

bool IsDialogRow(const MenuRow& row) {
    return row.command == CommandKind::Dialog || row.command == CommandKind::EInvoice;
}

} // namespace

namespace detail {

// Defined here to keep SilentAbort and Settings() out of the header's step templates.
void ThrowCalculationCancelled() {
    throw SilentAbort();
}

bool AutoAskHandlerOn() {
    return Settings().AutoAskHandler;
}

} // namespace detail

// The check covers all rows of the id before anything is stored, so a refusal leaves an earlier
// registration in place.
bool RegisterMenuWindowClass(int windowId, MenuWindowClass windowClass) {
    bool opened = false;
    for (const MenuRow& row : MainMenuRows()) {
        if (row.command != CommandKind::Window || row.windowId != windowId)
            continue;
        opened = true;
        // Bits the row needs and the class lacks: needed 0110 with offered 0010 leaves 0100, which
        // refuses the class.
        const unsigned missingSteps = row.steps & MenuStep::WindowSteps & ~windowClass.steps;
        if ((windowClass.constructions & detail::ConstructionBit(row.construction)) == 0 || missingSteps != 0) {
            qCCritical(lcShell) << "window" << windowId << "cannot serve" << row.handler << "(construction"
                                << static_cast<int>(row.construction) << ", missing steps" << Qt::hex << missingSteps
                                << "); its commands stay disabled";
            return false;
        }
    }
    if (!opened) {
        qCCritical(lcShell) << "no menu command opens window" << windowId;
        return false;
    }
    Windows()[windowId] = std::move(windowClass);
    return true;
}

MenuRegistrations SetMenuRegistrations(MenuRegistrations registrations) {
    return std::exchange(Registrations(), std::move(registrations));
}

void UnregisterMenuWindow(int windowId) {
    Windows().erase(windowId);
}

// The pointer stays valid while other ids are added, because map nodes do not move; unregistering
// this id ends it.
const MenuWindowClass* FindMenuWindowClass(int windowId) {
    auto it = Windows().find(windowId);
    return it != Windows().end() ? &it->second : nullptr;
}

bool RegisterMenuDialogClass(const QString& className, MenuDialogClass dialogClass) {
    bool opened = false;
    for (const MenuRow& row : MainMenuRows()) {
        if (!IsDialogRow(row) || className != QLatin1String(row.opens))
            continue;
        opened = true;
        // Dialogs have no steps, so the constructor is the only thing to check.
        if ((dialogClass.constructions & detail::ConstructionBit(row.construction)) == 0) {
            qCCritical(lcShell) << "dialog" << className << "has no constructor for" << row.handler;
            return false;
        }
    }
    if (!opened) {
        qCCritical(lcShell) << "no menu command opens dialog" << className;
        return false;
    }
    Dialogs()[className] = std::move(dialogClass);
    return true;
}

void UnregisterMenuDialog(const QString& className) {
    Dialogs().erase(className);
}

const MenuDialogClass* FindMenuDialogClass(const QString& className) {
    auto it = Dialogs().find(className);
    return it != Dialogs().end() ? &it->second : nullptr;
}

} // namespace orvel
