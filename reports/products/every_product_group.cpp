/*
 * Turns the product group table into a list of picks and feeds that list to a report's print run,
 * with a helper that adds the matching menu command.
 */
#include "reports/products/every_product_group.h"

#include "data/products/stock_groups.h"
#include "data/session.h"
#include "reports/framework/report_window.h"

#include <QAction>
#include <QMenu>

namespace orvel {

std::vector<PickedParty> EveryProductGroup(TVEK1Database* older) {
    TDB1ATuoteryhma groups(older != nullptr ? older : GetSession()->GetParadoxDatabase3(), false);
    // A nonzero result gives an empty list, so the run gets no groups.
    if (groups.CreateTableIfMissing() != 0)
        return {};
    groups.OpenTable();
    std::vector<PickedParty> picks;
    COB1Tuoteryhma group;
    for (groups.VEKTable->First(); !groups.VEKTable->Eof(); groups.VEKTable->Next()) {
        // This ends the loop rather than skipping the row: with keys A, B, blank, C only A and B
        // are returned.
        if (groups.ReadInto(&group) != 0 || group.Ryhmaindex.isEmpty() || group.Ryhma.isEmpty())
            break;
        // The pick's key is Ryhmaindex, while its text joins code and name: "12" and "Tools" show
        // as "12 Tools".
        picks.push_back(PickedParty{group.RyhmaID, group.Ryhma + QLatin1Char(' ') + group.Ryhmanimi, group.Ryhmaindex});
    }
    return picks;
}

void PrintEveryProductGroup(TVEK3Rapoform& report, TVEK1Database* older, GridPrintMode mode) {
    report.PrintForEachPick(0, EveryProductGroup(older), mode);
}

QAction* AddPrintEveryGroupCommand(TVEK3Rapoform& report, const QString& objectName) {
    auto* command = new QAction(QStringLiteral("Tulosta &kaikista ryhmistä"), report.MenuTiedosto);
    command->setObjectName(objectName);
    report.MenuTiedosto->insertAction(report.MenuTN2, command);
    return command;
}

} // namespace orvel
