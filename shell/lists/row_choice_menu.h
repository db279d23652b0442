#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace orvel {

class TVEKFormdb;

// The menu "&Valitse" of a list whose rows are chosen, under the names the
// lists give it: "&Valitse", "V&alitse kaikki", "&Poista valinta" and
// "P&oista kaikki valinnat". A list that has the menu derives from it.
struct RowChoiceMenu {
    QMenu* MenuValitse;
    QAction* MenuVValinta;
    QAction* MenuVValkaikki;
    QAction* MenuVValpois;
    QAction* MenuVPoiskaikki;
};

// Puts the menu into the window's menu bar before the menu of before;
// chooseName names the item "&Valitse".
RowChoiceMenu AddRowChoiceMenu(QMainWindow* window, QAction* before,
                               const QString& chooseName = QStringLiteral("MenuVValinta"));

// A separator of that name between the items that choose and those that drop
// the choice.
QAction* InsertRowChoiceSeparator(const RowChoiceMenu& menu, const QString& name);

// The two toolbar buttons that choose the current row and all rows, shown
// with their captions "Valitse" and "Valitse kaikki" (their hints too).
void ShowRowChoiceButtons(QAction* choose, QAction* chooseAll);

// The menu before "H&yväksy" and the buttons TBCustom2 and TBCustom3 of a
// list that chooses in its own grid model: the current row (kept when it is
// chosen already), all rows, the current row's choice dropped, all dropped.
RowChoiceMenu AddGridRowChoice(TVEKFormdb& list);

} // namespace orvel
