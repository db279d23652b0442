#pragma once

#include "data/frames/list_search.h"

#include <QString>

namespace orvel {

// The six searches of a purchase list over one state table. The own invoice
// number and the list number are sought exactly; the supplier's invoice
// number, the supplier's name and number and the order number are found as a
// part of the field from the first row on, and F3 goes on from the row after
// the last one found. Each search is one statement of the engine; the order
// number lives in the order's header (OSTOTILA), found through Lista.
enum class PurchaseSearchKind {
    InvoiceNo,         // Sisainenlasku, exact
    SupplierInvoiceNo, // Lasku, scanned
    SupplierName,      // Toimittaja, scanned
    SupplierNo,        // Toimittajanum, scanned as the number's digits
    ListNo,            // Lista, exact
    OrderNo,           // the header's Tilausnumero, scanned
};

using PurchaseSearchPrompt = ListSearchPrompt;
PurchaseSearchPrompt PurchaseSearchPromptOf(PurchaseSearchKind kind);

// What F3 continues, as the list keeps it: 0 nothing, 1 supplier name, 2
// supplier's invoice number, 3 supplier number, 4 order number.
namespace PurchaseSearchState {
inline constexpr int kNone = 0;
inline constexpr int kSupplierName = 1;
inline constexpr int kSupplierInvoiceNo = 2;
inline constexpr int kSupplierNo = 3;
inline constexpr int kOrderNo = 4;
} // namespace PurchaseSearchState

// An empty text finds nothing. F3 runs the kept scan from one row on; a miss
// shows message 10, ends the scan and leaves the cursor one row before where
// the scan started: on the previous match, or, when that match was the last
// row and there was no row to move on to, one row before it.
class PurchaseListSearch : public ListSearch {
public:
    // table: the list's cursor on its state table; controls: the grid that
    // follows it (may be null). The order headers are looked up in the
    // table's own schema.
    PurchaseListSearch(OlderTableCursor& table, DataControls* controls);

    bool Run(PurchaseSearchKind kind, const QString& text) { return ListSearch::Run(static_cast<int>(kind), text); }
    bool FindNext() { return Next(); }
    int State() const { return ScanState(); }
};

// Eropaiva: the day number Tilapaiva less today's, in whole days (negative
// when the date has passed).
int PurchaseDaysFromToday(int day, int today);

} // namespace orvel
