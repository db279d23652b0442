#pragma once

#include <QString>

namespace orvel {

class DataControls;
class OlderTableCursor;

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

// The one-field prompt of a search.
struct PurchaseSearchPrompt {
    QString caption;
    QString label;
    int length = 0;
    bool digits = false;
};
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

class PurchaseListSearch {
public:
    // table: the list's cursor on its state table; controls: the grid that
    // follows it (may be null). The order headers are looked up in the
    // table's own schema.
    PurchaseListSearch(OlderTableCursor& table, DataControls* controls) : table_(table), controls_(controls) {}

    // Runs the search for the typed text. Found: the cursor is on the row.
    // Not found: message 10; an exact search leaves the cursor where it was,
    // a scan returns to the first row. An exact search always ends with state 0.
    bool Run(PurchaseSearchKind kind, const QString& text);
    // F3: one row on and the kept scan again from there. A miss shows message
    // 10, ends the scan and leaves the cursor one row before where the scan
    // started: on the previous match, or, when that match was the last row
    // and there was no row to move on to, one row before it.
    bool FindNext();

    int State() const { return state_; }
    bool CanContinue() const { return state_ != PurchaseSearchState::kNone; }
    const QString& Text() const { return text_; }
    void Reset();

private:
    bool Scan();

    OlderTableCursor& table_;
    DataControls* controls_;
    QString text_;
    int state_ = PurchaseSearchState::kNone;
};

// Eropaiva: the day number Tilapaiva less today's, in whole days (negative
// when the date has passed).
int PurchaseDaysFromToday(int day, int today);

} // namespace orvel
