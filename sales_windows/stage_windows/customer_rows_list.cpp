/*
 * Replaces the inherited search menu of a customer list with a search by number, a search by name
 * and a step to the next match. Both searches prompt for text, go back to the first row and look
 * from there. The name search also keeps its text, so F3 can go on from the current row without
 * asking again.
 */
#include "sales_windows/stage_windows/customer_rows_list.h"

#include "core/settings_workstation.h"
#include "data/sales/sales_tables.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/search_prompt.h"

#include <QAction>
#include <QMenu>

namespace orvel {

CustomerRowsList::CustomerRowsList(QWidget* owner, TVEK1Database* database, int windowId)
    : TVEKPXGridval(owner, WorkstationGroup().SalesAlias, database, windowId) {
    // Hide the inherited items before adding the new ones, or the loop would hide these too.
    for (QAction* item : MenuHae->actions())
        item->setVisible(false);
    MenuHAsnum = AddMenuItem(MenuHae, QStringLiteral("MenuHAsnum"), QStringLiteral("&Asiakasnumerolla"));
    MenuHAsnimi = AddMenuItem(MenuHae, QStringLiteral("MenuHAsnimi"), QStringLiteral("Asia&kasnimellä"));
    MenuHSeur =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeur"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    MenuHSeur->setEnabled(false);
    connect(MenuHAsnum, &QAction::triggered, this, [this] { SearchByCode(); });
    connect(MenuHAsnimi, &QAction::triggered, this, [this] { SearchByName(); });
    connect(MenuHSeur, &QAction::triggered, this, [this] { MenuHSeurClick(); });
}

void CustomerRowsList::SearchByCode() {
    // The seed is taken and cleared before the prompt, so a cancelled search does not leave it for
    // the next one.
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan asiakasnumerolla"), QStringLiteral("Anna asiakasnumero"), 6,
                         text, 0) ||
        text.trimmed().isEmpty())
        return;
    TableForm->First();
    LocateInt(QString::fromLatin1(SalesStageColumns::Laskuasnum), text.trimmed().toInt());
}

void CustomerRowsList::SearchByName() {
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan laskutusnimellä"), QStringLiteral("Anna laskutusnimi"), 30, text,
                         1) ||
        text.isEmpty())
        return;
    // Set after the prompt is accepted: cancelling leaves the previous text and the F3 state as
    // they were.
    searchText_ = text.toUpper();
    TableForm->First();
    searchFound_ = SearchFieldText(QString::fromLatin1(SalesStageColumns::Laskunimi), searchText_);
    MenuHSeur->setEnabled(searchFound_);
}

void CustomerRowsList::MenuHSeurClick() {
    if (searchText_.isEmpty())
        return;
    // Step off the current match first, or the search would stop on the same row again.
    TableForm->Next();
    searchFound_ = SearchFieldText(QString::fromLatin1(SalesStageColumns::Laskunimi), searchText_);
    MenuHSeur->setEnabled(searchFound_);
}

} // namespace orvel
