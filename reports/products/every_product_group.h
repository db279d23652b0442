#pragma once

#include "data/reports/report_criteria.h"
#include "shell/lists/grid_print.h"

#include <vector>

class QAction;
class QString;

namespace orvel {

class TVEK1Database;
class TVEK3Rapoform;

// "Tulosta &kaikista ryhmistä" of the reports of one product group: the
// report built and printed for every product group in turn.

// The product groups in their key order (Ryhmaindex) as the group pick
// reads them (ProductGroupPick), up to the first that cannot be read or has
// no key or no code: no report can be built for such a group, and the run
// ends there. older: the warehouse tables (null: module 3 of the session).
std::vector<PickedParty> EveryProductGroup(TVEK1Database* older);

// The run: every group of EveryProductGroup as the report's first pick,
// through TVEK3Rapoform::PrintForEachPick in mode.
void PrintEveryProductGroup(TVEK3Rapoform& report, TVEK1Database* older, GridPrintMode mode);

// The command "Tulosta &kaikista ryhmistä" (its object name given) in the
// report's file menu after "&Muodosta"; the caller connects it.
QAction* AddPrintEveryGroupCommand(TVEK3Rapoform& report, const QString& objectName);

} // namespace orvel
