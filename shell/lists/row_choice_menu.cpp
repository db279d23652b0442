/*
 * Adds the row choice menu to a list window and, for lists that choose in their own grid model,
 * connects its items and two toolbar buttons to that model. A menu item and its button share one
 * handler, so both behave alike.
 */
#include "shell/lists/row_choice_menu.h"

#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/lists/older_form_list.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

RowChoiceMenu AddRowChoiceMenu(QMainWindow* window, QAction* before, const QString& chooseName) {
    RowChoiceMenu choice{};
    choice.MenuValitse = new QMenu(QStringLiteral("&Valitse"), window);
    choice.MenuValitse->setObjectName(QStringLiteral("MenuValitse"));
    // Qt appends the menu at the end if before is not an action of this menu bar.
    window->menuBar()->insertMenu(before, choice.MenuValitse);
    QMenu* menu = choice.MenuValitse;
    choice.MenuVValinta = AddMenuItem(menu, chooseName, QStringLiteral("&Valitse"));
    choice.MenuVValkaikki = AddMenuItem(menu, QStringLiteral("MenuVValkaikki"), QStringLiteral("V&alitse kaikki"));
    choice.MenuVValpois = AddMenuItem(menu, QStringLiteral("MenuVValpois"), QStringLiteral("&Poista valinta"));
    choice.MenuVPoiskaikki =
        AddMenuItem(menu, QStringLiteral("MenuVPoiskaikki"), QStringLiteral("P&oista kaikki valinnat"));
    return choice;
}

QAction* InsertRowChoiceSeparator(const RowChoiceMenu& menu, const QString& name) {
    // Anchored on MenuVValpois, so a second separator lands after the first and still ahead of the
    // items that drop the choice.
    QAction* separator = menu.MenuValitse->insertSeparator(menu.MenuVValpois);
    separator->setObjectName(name);
    return separator;
}

void ShowRowChoiceButtons(QAction* choose, QAction* chooseAll) {
    choose->setText(QStringLiteral("Valitse"));
    choose->setToolTip(QStringLiteral("Valitse"));
    chooseAll->setText(QStringLiteral("Valitse kaikki"));
    chooseAll->setToolTip(QStringLiteral("Valitse kaikki"));
    choose->setVisible(true);
    chooseAll->setVisible(true);
}

RowChoiceMenu AddGridRowChoice(TVEKFormdb& list) {
    const RowChoiceMenu choice = AddRowChoiceMenu(&list, list.MenuHyvaksy);
    // The buttons exist in the list already; this only captions and shows them.
    ShowRowChoiceButtons(list.TBCustom2, list.TBCustom3);
    // The grid model is read at each command, as the list holds it.
    TVEKFormdb* owner = &list;
    const auto chooseCurrent = [owner] {
        GridModel* rows = owner->DtsrcForm;
        // Checking first means the command only adds: repeating it on a chosen row changes
        // nothing.
        if (!rows->IsRowSelected(rows->CurrentRow()))
            rows->SelectRow(rows->CurrentRow());
    };
    const auto chooseAll = [owner] { owner->DtsrcForm->SelectAll(); };
    // The list is the context object of these connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(choice.MenuVValinta, &QAction::triggered, owner, chooseCurrent);
    QObject::connect(owner->TBCustom2, &QAction::triggered, owner, chooseCurrent);
    QObject::connect(choice.MenuVValkaikki, &QAction::triggered, owner, chooseAll);
    QObject::connect(owner->TBCustom3, &QAction::triggered, owner, chooseAll);
    QObject::connect(choice.MenuVValpois, &QAction::triggered, owner,
                     [owner] { owner->DtsrcForm->UnselectRow(owner->DtsrcForm->CurrentRow()); });
    QObject::connect(choice.MenuVPoiskaikki, &QAction::triggered, owner, [owner] { owner->DtsrcForm->UnselectAll(); });
    return choice;
}

} // namespace orvel
