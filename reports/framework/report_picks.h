#pragma once

#include "reports/framework/report_declaration.h"

namespace orvel {

// The parties a report is built for, picked from their register lists, each
// read and shown as the reports show it. Each takes the pick's texts and
// object names (label, hint, menuText, shortcut, fieldName, buttonName,
// commandName, fieldWidth) and adds the list and how its chosen row is read.

// The party an accepted picker gives for pick: its read, else the current
// row's idField and textField; a party not made when the list has no row.
PickedParty ReadPick(const ReportPick& pick, QWidget* picker);

// A customer of the plain customer list: its party id, FormatPartyName.
ReportPick CustomerPick(ReportPick texts);
// A customer group of the group list: its code SIDOSLAJITUNNUS as the id and
// as the key (so a group of code 0 is a pick too), "code name" as the text.
ReportPick CustomerGroupPick(ReportPick texts);
// A supplier of the plain supplier list: its party id, FormatPartyName.
ReportPick SupplierPick(ReportPick texts);
// A staff member: HENKKUNTAID, the surname and first names.
ReportPick StaffPick(ReportPick texts);
// A product of the product list: TuoteID, "Ryhmaindex Tuotenumero Tuotenimi".
ReportPick ProductPick(ReportPick texts);
// A product group: key Ryhmaindex, "Ryhma Ryhmanimi".
ReportPick ProductGroupPick(ReportPick texts);

} // namespace orvel
