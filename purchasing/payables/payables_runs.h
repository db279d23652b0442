#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

class DataControls;
class OlderTableCursor;
class TVEK1Database;

// What the payables list (OSTOVELK) does with its key rows apart from the
// window. The list table is the window's cursor on OSTOVELK, in the view it
// shows (filter, range and index as they stand).
class PayablesRuns {
public:
    // older: the module of OSTOLASK (null: module 4 of the session).
    explicit PayablesRuns(OlderTableCursor& table, TVEK1Database* older = nullptr);

    // The total of the view, each row's Laskusumma rounded to cents, in one
    // statement. When the view holds rows still in markkas (Toiminta without
    // 0x100), they are first rewritten once in euros: Laskusumma divided by
    // FimPerEur, rounded to cents, and the flag set in the same write, so a
    // second pass changes nothing. A row that cannot be locked or written
    // keeps its markkas and is counted as it stands; a later pass converts
    // it. The cursor ends on the row it was on. An engine error is logged and
    // gives 0.
    double ConvertAndTotal(DataControls* controls = nullptr);

    // The payable under the cursor back to the awaiting-invoice stage: its
    // key row, read under its lock, gets 0x20 in Toiminta (the order may no
    // longer be cancelled or merged) and is appended to OSTOLASK and deleted
    // here, both in one transaction. Only the key row moves. 0 moved; 1 not
    // (held by another user, already in OSTOLASK, a failed write), and the
    // row stays as it was.
    int ReturnCurrentToOrders();

private:
    // The walk over the view that converts its rows still in markkas.
    void ConvertToEuros(DataControls* controls);
    void CancelEdit();

    OlderTableCursor& table_;
    TVEK1Database* older_;
};

// The filter of the payables due between two days (day numbers, 0 = not
// given): "(Tilapaiva >= 'd.M.yyyy')", " AND ", "(Tilapaiva <= 'd.M.yyyy')";
// empty when neither is given.
QString PayablesDueDateFilter(int startDay, int endDay);

// The message that names the invoices that could not be returned; empty for none.
QString PayablesNotReturnedText(const std::vector<std::int32_t>& invoices);

} // namespace orvel
