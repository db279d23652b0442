#pragma once

#include "shell/menus/main_menu_table.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace orvel {

// Builds the main menu from its table, one form level at a time: each level's
// rows take their places among the rows that the levels below have built.
// Menus and actions belong to the menu bar's object tree.
class MainMenuBuilder {
public:
    explicit MainMenuBuilder(QMenuBar* bar);

    // Builds the rows that the form level adds and hands every new item to
    // connect (separators and menus are not handed over).
    using Connector = std::function<void(const MenuRow& row, QAction* action)>;
    void BuildLevel(int formLevel, const Connector& connect);

    // The action of a built item or separator by its objectName, or of a menu
    // by its name (its menu action); null when not built.
    QAction* Action(const QString& name) const;
    // A built menu or submenu by name; null when not built.
    QMenu* Menu(const QString& name) const;
    // The action of the row at the index of MainMenuRows(); null when not built.
    QAction* RowAction(int index) const;

    // Enables each built window or dialog item exactly when its window or
    // dialog is registered; the other items are left alone.
    void RefreshCommands() const;

private:
    QMenuBar* bar_;
    std::vector<QAction*> actions_;
    std::vector<QMenu*> menus_;
};

// Disables each submenu of the menu (at any depth) whose every item is
// disabled, and enables it again once one is not; true when the menu has an
// enabled item.
bool EnableSubmenusWithCommands(QMenu* menu);

// The toolbar's buttons from their table: caption, hint and image; each
// calls the menu item of its handler through `menuAction`, and follows that
// item's enabled state. A button whose item is not built yet (or has no
// handler) does nothing until LinkToolbarButtons runs again after it is.
void BuildToolbarButtons(QToolBar* toolbar);
void LinkToolbarButtons(QToolBar* toolbar, const MainMenuBuilder& menu);

} // namespace orvel
