#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace orvel {

class OlderQuery;
class ReportInsert;
class TDR3Raportti;

// What the reports share that write rows from the invoiced sales documents:
// a document is invoiced when its list number has a key row in the open
// receivables (MYYNSAAT, state 200) or in the paid invoices (MAKSETUT, 210).

// The two key tables in the order the reports read them.
inline constexpr std::array<const char*, 2> kSalesInvoiceKeyTables{"MYYNSAAT", "MAKSETUT"};

// The invoices of both key tables as one select, the open ones first:
// rowsOf(key table, its place 1 or 2) gives the select of one of them.
// One statement serves both, so a build prepares it once.
QString SalesInvoicesOfBothKeyTables(const std::function<QString(const QString&, int)>& rowsOf);

// The FROM items of the key rows (keyRows names the key table under the
// alias k) joined to their document headers under the alias h: a key row
// whose header is missing gives no row.
QString SalesInvoiceHeadersFrom(const QString& keyRows);

// Writes the rows that insert makes over from (the select under its alias o)
// into the work table of table, and returns how many were written. The work
// table holds one row per list number: a row whose LISTA;RIVI is there
// already, or that the select gives twice, is not written (the first one
// read stays), each one left out is shown as the work table's duplicate key
// ("Raportti on jo olemassa !!!" in the box "Virhe"), and the rest are
// written. Engine errors pass out with nothing of this statement written.
std::int64_t InsertInvoiceRows(TDR3Raportti& table, OlderQuery& query, const ReportInsert& insert, const QString& from);

} // namespace orvel
