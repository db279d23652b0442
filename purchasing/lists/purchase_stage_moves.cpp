/*
 * Moves the key rows of purchase orders from one state table to another, in step with the saving
 * of the orders. RunRowCommand locks each selected row, makes an order from it and hands that
 * order to the command; when the order is saved, SaveFromEditor writes the row to the target table
 * and deletes it from the list. MoveOrdersWithoutRows is a separate pass that moves key rows
 * without loading their orders. All of them work on the one cursor table_, so its position and
 * edit state carry over from one method to the next.
 */
#include "purchasing/lists/purchase_stage_moves.h"

#include "data/frames/cursor_scan.h"
#include "data/frames/older_table_component.h"
#include "data/frames/transaction_guard.h"
#include "data/log_caught.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "purchasing/lists/hidden_purchase_order.h"
#include "purchasing/purchasing_logging.h"

#include <QStringList>

#include <utility>

namespace orvel {

namespace {

// These three fields identify a key row; the others may differ after an edit and it is still the
// same row.
bool SameKeyRow(const COB1Ostokeyt& a, const COB1Ostokeyt& b) {
    return a.OstotilaID == b.OstotilaID && a.Tilapaiva == b.Tilapaiva && a.Lista == b.Lista;
}

} // namespace

PurchaseStageMoves::PurchaseStageMoves(OlderTableCursor& table, int listState, TVEK1Database* older,
                                       TVEK3Database* newer)
    : table_(table), listState_(listState), older_(older), newer_(newer) {}

// Used for cleaning up after a failure as well, so an error here is logged and not thrown over the
// first one.
void PurchaseStageMoves::CancelEdit() {
    try {
        if (table_.Active() && table_.State() != store::CursorState::Browse)
            table_.Cancel();
    } catch (...) {
        LogCaught(lcPurchasing, "cancelling the edit of a key row", table_.TableName());
    }
}

// Outside a batch nothing is reported, so saving a single order from its editor leaves the list's
// selection alone.
void PurchaseStageMoves::LeaveSelection() {
    if (Batch && OnLeavesSelection)
        OnLeavesSelection();
}

// Puts the cursor on the order's row without giving up an edit that already holds it. An edit of
// another row is cancelled before the search.
bool PurchaseStageMoves::StandOnRow(const COB1Ostokeyt& loaded) {
    TDB1AOstokeyt list(&table_, table_.TableName());
    if (table_.State() != store::CursorState::Browse) {
        // The row the list holds in edit is normally the order's own.
        COB1Ostokeyt current;
        if (list.ReadInto(&current) == 0 && SameKeyRow(current, loaded))
            return true;
        table_.Cancel();
    }
    return list.LocateKey(loaded);
}

// Stores the key row of an order being saved and returns 0 on success. When the state stays the
// same, the row is updated in place. When it changes, the row is written to the target table first
// and deleted from the list last, so a failed write leaves the list's row where it is.
int PurchaseStageMoves::SaveFromEditor(int fromState, int toState, const COB1Ostokeyt& loaded,
                                       const COB1Ostokeyt& key) {
    try {
        TDB1AOstokeyt list(&table_, table_.TableName());
        COB1Ostokeyt stored(&key);
        if (fromState == toState) {
            LeaveSelection();
            // The search uses the row as it was loaded: the edited key may differ from what the
            // table still holds.
            if (!StandOnRow(loaded))
                return 1;
            return list.UpdateObject(&stored, 1);
        }
        const QString targetName = PurchaseStageTableName(toState);
        if (targetName.isEmpty() || !StandOnRow(loaded))
            return 1;
        TDB1AOstokeyt target(older_, true, targetName);
        // A row with this key may already be in the target table; it is then overwritten, so the
        // order does not get a second one.
        const int written = target.LocateKey(loaded) ? target.UpdateObject(&stored, 1) : target.AppendObject(&stored);
        if (written != 0) {
            // A failed write can leave the target in edit or insert, which has to be ended before
            // the error is returned.
            if (target.VEKTable->State() != store::CursorState::Browse)
                target.VEKTable->Cancel();
            return written;
        }
        LeaveSelection();
        // The row may still be in edit from the lock RunRowCommand took. Its new values are
        // already in the target, so the edit is dropped and not stored.
        CancelEdit();
        // Inside the order's save transaction: a failed delete undoes the write above.
        table_.Delete();
        return 0;
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    } catch (...) {
        LogCaught(lcPurchasing, "storing the key row of a saved order", table_.TableName());
        return 1;
    }
}

// Runs perOrder for the rows in selection order and returns the last result. An empty selection
// gives 1.
int PurchaseStageMoves::RunRowCommand(const std::vector<PurchaseKeyRowValues>& rows,
                                      const std::function<int(RowCommandOrder& order)>& perOrder) {
    int result = 1;
    bool first = true;
    for (const PurchaseKeyRowValues& values : rows) {
        // The result starts at 1, so the first row has to be let through; from then on a failed
        // order ends the run and the rows after it stay untouched.
        if (!first && result != 0)
            break;
        first = false;
        COB1Ostokeyt row;
        AssignKeyRow(row, values);
        try {
            TDB1AOstokeyt list(&table_, table_.TableName());
            CancelEdit();
            if (!list.LocateKey(row))
                continue;
            COB1Ostokeyt locked;
            if (list.EditReadInto(&locked) != 0) {
                result = 1;
                continue;
            }
            const ListSaveRecord saveRecord = [this](CLK1Ostotilaus& order, int fromState, int toState) {
                return SaveFromEditor(fromState, toState, order.LoadedKeyRow, order.KeyRow);
            };
            std::unique_ptr<RowCommandOrder> order;
            if (OrderMaker) {
                order = OrderMaker(locked, listState_, saveRecord);
            } else {
                auto hidden = std::make_unique<HiddenPurchaseOrder>(older_, newer_, saveRecord);
                if (hidden->Order().LoadOrder(locked) == 0)
                    order = std::move(hidden);
            }
            // No order means that it could not be made or loaded, which counts as a failure.
            result = order ? perOrder(*order) : 1;
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            result = 1;
        } catch (...) {
            LogCaught(lcPurchasing, "processing a selected order", table_.TableName());
            result = 1;
        }
        // Ends whatever edit is left, so that the row does not stay locked after its command, be
        // it done, refused or failed.
        CancelEdit();
        Batch = false;
    }
    if (result == 0) {
        try {
            table_.First();
        } catch (...) {
            LogCaught(lcPurchasing, "returning to the first row", table_.TableName());
        }
    }
    return result;
}

int PurchaseStageMoves::DeliverSelected(const std::vector<PurchaseKeyRowValues>& rows, const OrderDialog& ask) {
    return RunRowCommand(rows, [&](RowCommandOrder& order) {
        // A dialog that is missing or refused returns 1, which also ends the run for the remaining
        // rows. Batch is set only after it, in time for the save to report the row as leaving the
        // selection.
        if (!ask || !ask(order))
            return 1;
        Batch = true;
        return order.Order().SaveToState(listState_, PurchaseState::kWaitingForInvoice);
    });
}

int PurchaseStageMoves::InvoiceSelected(const std::vector<PurchaseKeyRowValues>& rows, const OrderDialog& ask) {
    return RunRowCommand(rows, [&](RowCommandOrder& order) {
        if (!ask || !ask(order))
            return 1;
        Batch = true;
        return order.Order().SaveToState(listState_, PurchaseState::kPayable);
    });
}

int PurchaseStageMoves::PrintSelected(const std::vector<PurchaseKeyRowValues>& rows, bool printOrder, int printMode) {
    return RunRowCommand(rows, [&](RowCommandOrder& order) {
        order.Print(listState_, printOrder, printMode);
        Batch = true;
        // Printing saves nothing through SaveFromEditor here, so the row is taken out of the
        // selection directly.
        LeaveSelection();
        return 0;
    });
}

int PurchaseStageMoves::MoveCurrentToProcessed() {
    TDB1AOstokeyt list(&table_, table_.TableName());
    TDB1AOstokeyt processed(older_, true, PurchaseStageTableName(PurchaseState::kProcessed));
    // A row held by another user is passed over without a message of its
    // own: the run names every such row at its end.
    const OlderTableCursor::ErrorEvent shown = std::exchange(table_.OnEditError, {});
    try {
        table_.Edit();
        table_.OnEditError = shown;
    } catch (const store::StoreError& error) {
        table_.OnEditError = shown;
        qCInfo(lcPurchasing) << "back order held, not moved:" << error.message();
        return 1;
    }
    COB1Ostokeyt key;
    // The row is still in edit on this return; the caller cancels it.
    if (list.ReadInto(&key) != 0)
        return 1;
    // The append and the delete succeed or fail together, so the order is not left in both tables
    // or in neither.
    return WriteInOneTransaction(*table_.connection(), [&] {
        if (const int result = processed.AppendObject(&key); result != 0)
            return result;
        table_.Cancel();
        table_.Delete();
        return 0;
    });
}

// Goes through the list once, moves each order that has no product rows to the processed orders
// and returns the list numbers of those that could not be moved. If 11 has rows, 12 has none and
// 13 has none but is held by another user, then 12 is moved and the result holds 13.
std::vector<std::int32_t> PurchaseStageMoves::MoveOrdersWithoutRows(DataControls* controls) {
    std::vector<std::int32_t> notMoved;
    CursorScan scan(table_, controls);
    try {
        TDB1AOstokeyt list(&table_, table_.TableName());
        TDB1AOstorivi productRows(older_, true);
        table_.First();
        while (!table_.Eof()) {
            const std::int32_t lista = list.GetIntField(QString::fromLatin1(PurchaseStageColumns::Lista));
            // The range limits the product rows to this order, so an empty table now means an
            // order without rows.
            productRows.SetRangeInt(lista);
            if (!productRows.VEKTable->IsEmpty()) {
                table_.Next();
                continue;
            }
            int moved = 1;
            try {
                moved = MoveCurrentToProcessed();
            } catch (...) {
                LogCaught(lcPurchasing, "moving an order without rows", table_.TableName());
            }
            if (moved != 0) {
                CancelEdit();
                notMoved.push_back(lista);
                // Only a row that stays is stepped over, or the loop would meet it for ever. After
                // a move the delete has already brought the cursor to the following row, and
                // another step would skip that one.
                table_.Next();
            }
        }
        productRows.VEKTable->CancelRange();
    } catch (...) {
        LogCaught(lcPurchasing, "moving the orders without rows", table_.TableName());
        CancelEdit();
    }
    scan.Release();
    try {
        table_.First();
    } catch (...) {
        LogCaught(lcPurchasing, "returning to the first row", table_.TableName());
    }
    return notMoved;
}

void AssignKeyRow(COB1Ostokeyt& key, const PurchaseKeyRowValues& values) {
    // Assigns only the part that both types share; whatever else key holds stays as it was.
    static_cast<PurchaseKeyRowValues&>(key) = values;
}

QString OrdersNotMovedText(const std::vector<std::int32_t>& lists) {
    // An empty text tells the caller that every order was moved. For 12 and 15 the second line of
    // the text reads "12, 15".
    if (lists.empty())
        return {};
    QStringList numbers;
    for (const std::int32_t list : lists)
        numbers << QString::number(list);
    return QStringLiteral("Näitä tilauksia ei voitu siirtää:\n%1").arg(numbers.join(QStringLiteral(", ")));
}

} // namespace orvel
