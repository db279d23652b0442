/*
 * Gives a report window two more menus, one that selects which of five views is shown and one with
 * bookkeeping commands. The actions are created, named and placed in the menu bar here but
 * connected to nothing: the caller gets them back in one struct and attaches its own handlers.
 * Check then keeps the tick and the Current value together.
 */
#include "reports/framework/invoice_list_menus.h"

#include "reports/framework/report_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

QAction* BookkeepingAction(QMenu* menu, const QString& text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// The view's number is its index in Views, so the menu order and the enum must agree. A checkable
// action flips itself when clicked, so choosing the view already shown would untick it; clearing
// all and ticking one puts that right.
void InvoiceListMenus::Check(InvoiceListView view) {
    for (QAction* action : Views)
        action->setChecked(false);
    Views[static_cast<std::size_t>(view)]->setChecked(true);
    Current = view;
}

InvoiceListMenus AddInvoiceListMenus(TVEK3Rapoform& window, const std::array<const char*, 5>& captions,
                                     const std::array<const char*, 5>& names, const QString& vatCaption) {
    InvoiceListMenus menus;
    menus.MenuNayta = new QMenu(QStringLiteral("&Näytä"), &window);
    menus.MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Separators before the second and fourth entries split the five views into groups of one,
        // two and two.
        if (i == 1 || i == 3)
            menus.MenuNayta->addSeparator();
        QAction* action = menus.MenuNayta->addAction(QString::fromUtf8(captions[i]));
        action->setObjectName(QString::fromLatin1(names[i]));
        action->setCheckable(true);
        menus.Views[i] = action;
    }
    menus.Views[0]->setChecked(true);
    menus.MenuKirjanpito = new QMenu(QStringLiteral("&Kirjanpito"), &window);
    menus.MenuKirjanpito->setObjectName(QStringLiteral("MenuKirjanpito"));
    menus.MenuKAlv = BookkeepingAction(menus.MenuKirjanpito, vatCaption, "MenuKAlv");
    menus.MenuKN1 = menus.MenuKirjanpito->addSeparator();
    menus.MenuKTiliointi = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Tiliöinti"), "MenuKTiliointi");
    menus.MenuKirjanpito->addSeparator();
    menus.MenuKPaivakirja = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Päiväkirja"), "MenuKPaivakirja");
    menus.MenuKPaakirja = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("Pää&kirja"), "MenuKPaakirja");
    menus.MenuKTosite = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Yhteenvetotosite"), "MenuKTosite");
    QAction* before = window.MenuValitse->menuAction();
    const QList<QAction*> bar = window.menuBar()->actions();
    const qsizetype at = bar.indexOf(before);
    // The action after MenuValitse, or null when that menu is last or not in the bar; insertMenu
    // then appends. With MenuValitse at position 1 of 4, next is the action at 2. Both menus are
    // inserted before the same action, so they stand in the order of the two calls.
    QAction* next = at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr;
    window.menuBar()->insertMenu(next, menus.MenuNayta);
    window.menuBar()->insertMenu(next, menus.MenuKirjanpito);
    return menus;
}

} // namespace orvel
