/*
 * Turns the menu and toolbar tables into Qt objects and keeps their enabled states in step. Each
 * BuildLevel call adds the rows of one form level and stores them by row index, where later calls
 * find parents and siblings; a menu's level must therefore be built no later than that of its
 * rows. Toolbar buttons are built separately and linked to menu items by name, which can be
 * repeated as more levels are built.
 */
#include "shell/menus/main_menu_builder.h"

#include "shell/menus/menu_commands.h"
#include "shell/menus/menu_images.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVariant>

namespace orvel {
namespace {

// The toolbar button's property that names the menu item it calls.
constexpr char kHandlerProperty[] = "menuHandler";
// Marks a connected button. Without it a second linking pass would connect the button again, and
// one click would trigger the item twice.
constexpr char kLinkedProperty[] = "menuLinked";

// Toolbar buttons keep one width, so the captions under the images line up.
constexpr int kToolButtonWidth = 65;

bool IsCommandRow(const MenuRow& row) {
    return row.command == CommandKind::Window || row.command == CommandKind::Dialog ||
           row.command == CommandKind::EInvoice;
}

// "MenuTSuljeClick" becomes "MenuTSulje". The result must equal what MenuRowObjectName gives for
// the item, because LinkToolbarButtons searches by it.
QString ItemName(const char* handler) {
    QString name = QString::fromLatin1(handler);
    if (name.endsWith(QLatin1String("Click")))
        name.chop(5);
    return name;
}

} // namespace

// Both lists have one slot for each table row, so index i means the same row in both. A slot stays
// null until its row is built, and in menus_ also for rows that are not menus.
MainMenuBuilder::MainMenuBuilder(QMenuBar* bar)
    : bar_(bar), actions_(MainMenuRows().size(), nullptr), menus_(MainMenuRows().size(), nullptr) {}

void MainMenuBuilder::BuildLevel(int formLevel, const Connector& connect) {
    const std::span<const MenuRow> rows = MainMenuRows();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const MenuRow& row = rows[static_cast<std::size_t>(i)];
        if (row.formLevel != formLevel)
            continue;
        const int parent = MenuRowParent(i);
        QMenu* parentMenu = parent >= 0 ? menus_[static_cast<std::size_t>(parent)] : nullptr;
        if (parent >= 0 && parentMenu == nullptr)
            continue; // a row below a menu of a later level: a fault of the table, which its test finds
        // Before the next sibling that a lower level has built already.
        QAction* before = nullptr;
        // When level 2 is built after level 1, row 1 (MenuTLogin) skips the unbuilt rows 2 and 3
        // and goes before row 4 (MenuTSulje). With no built sibling after it, before stays null
        // and the action is appended.
        for (int j = i + 1; j < count && before == nullptr; ++j)
            if (MenuRowParent(j) == parent)
                before = actions_[static_cast<std::size_t>(j)];

        QAction* action = nullptr;
        const QString caption = QString::fromUtf8(row.caption != nullptr ? row.caption : "");
        switch (row.kind) {
        case MenuRowKind::Menu:
        case MenuRowKind::Submenu: {
            // The bar and a menu share the base QWidget, so one insertAction serves both. It does
            // not take ownership, so the parent passed to the constructor is what ties the
            // lifetime to the bar.
            QWidget* container = parentMenu != nullptr ? static_cast<QWidget*>(parentMenu) : bar_;
            auto* menu = new QMenu(caption, container);
            menu->setObjectName(MenuRowObjectName(row));
            action = menu->menuAction();
            container->insertAction(before, action);
            menus_[static_cast<std::size_t>(i)] = menu;
            break;
        }
        // parentMenu is null for a top-level row, so the table must give separators and items a
        // depth of at least 1.
        case MenuRowKind::Separator:
            action = new QAction(parentMenu);
            action->setSeparator(true);
            action->setObjectName(MenuRowObjectName(row));
            parentMenu->insertAction(before, action);
            break;
        case MenuRowKind::Item:
            action = new QAction(caption, parentMenu);
            action->setObjectName(MenuRowObjectName(row));
            if (row.shortcut != nullptr)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
            if (row.image >= 0)
                action->setIcon(MainMenuImage(row.image));
            if (IsCommandRow(row))
                action->setEnabled(MenuCommandAvailable(row));
            parentMenu->insertAction(before, action);
            break;
        }
        if (row.hidden)
            action->setVisible(false);
        actions_[static_cast<std::size_t>(i)] = action;
        if (row.kind == MenuRowKind::Item && connect)
            connect(row, action);
    }
}

QAction* MainMenuBuilder::Action(const QString& name) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // A menu's name is set on the QMenu and not on its menu action, so menus are compared
        // through menus_ and other rows through their action.
        if (menus_[i] != nullptr && menus_[i]->objectName() == name)
            return actions_[i];
        if (actions_[i] != nullptr && menus_[i] == nullptr && actions_[i]->objectName() == name)
            return actions_[i];
    }
    return nullptr;
}

QMenu* MainMenuBuilder::Menu(const QString& name) const {
    for (QMenu* menu : menus_)
        if (menu != nullptr && menu->objectName() == name)
            return menu;
    return nullptr;
}

QAction* MainMenuBuilder::RowAction(int index) const {
    return index >= 0 && index < static_cast<int>(actions_.size()) ? actions_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void MainMenuBuilder::RefreshCommands() const {
    const std::span<const MenuRow> rows = MainMenuRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (actions_[i] != nullptr && rows[i].kind == MenuRowKind::Item && IsCommandRow(rows[i]))
            actions_[i]->setEnabled(MenuCommandAvailable(rows[i]));
    // The result is dropped here, so a menu on the bar itself stays enabled even when nothing
    // below it is.
    for (QAction* top : bar_->actions())
        if (QMenu* menu = top->menu())
            EnableSubmenusWithCommands(menu);
}

bool EnableSubmenusWithCommands(QMenu* menu) {
    // A submenu whose every item is disabled opens onto nothing: it is
    // disabled too, as a disabled item is.
    bool any = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (QMenu* submenu = action->menu()) {
            // The recursion comes first and outside the ||, so every visible submenu gets its
            // state even after an enabled item has been found.
            const bool usable = EnableSubmenusWithCommands(submenu);
            action->setEnabled(usable);
            any = any || usable;
        } else {
            any = any || action->isEnabled();
        }
    }
    return any;
}

void BuildToolbarButtons(QToolBar* toolbar) {
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.name == nullptr) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(MainMenuImage(button.image), QString::fromUtf8(button.caption));
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(QString::fromUtf8(button.hint));
        action->setStatusTip(QString::fromUtf8(button.hint));
        // Only the name is kept, since the menu item may not be built yet.
        if (button.handler != nullptr)
            action->setProperty(kHandlerProperty, ItemName(button.handler));
        if (QWidget* widget = toolbar->widgetForAction(action))
            widget->setMinimumWidth(kToolButtonWidth);
        if (button.hidden)
            action->setVisible(false);
    }
}

void LinkToolbarButtons(QToolBar* toolbar, const MainMenuBuilder& menu) {
    for (QAction* button : toolbar->actions()) {
        const QVariant handler = button->property(kHandlerProperty);
        if (!handler.isValid() || button->property(kLinkedProperty).toBool())
            continue;
        QAction* item = menu.Action(handler.toString());
        // The button stays unmarked, so a later pass tries it again.
        if (item == nullptr)
            continue;
        button->setProperty(kLinkedProperty, true);
        // The changed signal reports later changes only, so the present state is copied first.
        button->setEnabled(item->isEnabled());
        QObject::connect(button, &QAction::triggered, item, &QAction::trigger);
        QObject::connect(item, &QAction::changed, button, [button, item] { button->setEnabled(item->isEnabled()); });
    }
}

} // namespace orvel
