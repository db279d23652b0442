#pragma once

#include "data/purchases/purchase_records.h"
#include "purchasing/lists/hidden_purchase_order.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

class CLK1Ostotilaus;
class DataControls;
class RowCommandOrder;
class OlderTableCursor;
class TVEK1Database;
class TVEK3Database;

// What a purchase stage list does with its key rows apart from the window:
// storing the key row of an order saved from it (UM_SAVERECORD), the runs
// that deliver, invoice or print the selected orders through hidden orders,
// and moving the back orders without product rows to the processed orders.
// The list table is the window's cursor on its state table.
class PurchaseStageMoves {
public:
    // older: the module of the order reads and writes (null: module 4 of the
    // session); newer: the store whose transactions cover the saves (null:
    // the session's).
    PurchaseStageMoves(OlderTableCursor& table, int listState, TVEK1Database* older = nullptr,
                       TVEK3Database* newer = nullptr);

    int ListState() const { return listState_; }
    OlderTableCursor& Table() { return table_; }
    TVEK1Database* Older() const { return older_; }
    TVEK3Database* Newer() const { return newer_; }

    // UM_SAVERECORD of an order loaded from this list (loaded: its key row as
    // read, key: as it is to be stored). Into the same state: the loaded row
    // is overwritten with key. Into another state: key overwrites the target
    // table's row of the loaded key or is appended there, and only then the
    // loaded row leaves this list. Runs inside the order's save transaction,
    // so a failure there undoes both. 0 stored, 1 not (the row stays here).
    int SaveFromEditor(int fromState, int toState, const COB1Ostokeyt& loaded, const COB1Ostokeyt& key);
    // Set while a run processes selected rows: each row stored by
    // SaveFromEditor leaves the selection through OnLeavesSelection.
    bool Batch = false;
    std::function<void()> OnLeavesSelection;

    // The row commands over the key rows collected from the selection, in
    // selection order. Each row is sought again by its key; a row no longer
    // in the list is passed over after a row that succeeded and ends the run
    // when it is the first. Each found row is read with its lock and its
    // order loaded into a hidden order; the run stops at the first row that
    // cannot be read or loaded, whose dialog is cancelled or whose save
    // fails. A row's lock is released when its turn ends. 0 when the last row
    // succeeded (the cursor then goes to the first row).
    using OrderDialog = std::function<bool(RowCommandOrder& order)>;
    // ask: the delivery dialog; confirmed, the order is saved into state 40.
    int DeliverSelected(const std::vector<PurchaseKeyRowValues>& rows, const OrderDialog& ask);
    // ask: the invoice dialog; confirmed, the order is saved into state 200.
    int InvoiceSelected(const std::vector<PurchaseKeyRowValues>& rows, const OrderDialog& ask);
    // Each order printed with the flag and mode; each row leaves the
    // selection through OnLeavesSelection.
    int PrintSelected(const std::vector<PurchaseKeyRowValues>& rows, bool printOrder, int printMode);

    // Where the orders of the row commands come from (default: a
    // HiddenPurchaseOrder on this list's modules).
    RowCommandOrderMaker OrderMaker;

    // "&Poista tuoterivittömät tilaukset": every key row of this list whose
    // order has no product rows moves to OSTOKAST (append and delete in one
    // transaction). A row that cannot be moved (held by another user, a
    // failed write) is passed over; the list numbers of those rows are
    // returned in list order. The cursor ends on the first row.
    std::vector<std::int32_t> MoveOrdersWithoutRows(DataControls* controls);

private:
    int RunRowCommand(const std::vector<PurchaseKeyRowValues>& rows,
                      const std::function<int(RowCommandOrder& order)>& perOrder);
    // Puts the cursor on the loaded row, in browse or already in edit.
    bool StandOnRow(const COB1Ostokeyt& loaded);
    void CancelEdit();
    void LeaveSelection();
    int MoveCurrentToProcessed();

    OlderTableCursor& table_;
    int listState_;
    TVEK1Database* older_;
    TVEK3Database* newer_;
};

// A key row object holding the values.
void AssignKeyRow(COB1Ostokeyt& key, const PurchaseKeyRowValues& values);

// The message that names the orders a run could not move; empty for none.
QString OrdersNotMovedText(const std::vector<std::int32_t>& lists);

} // namespace orvel
