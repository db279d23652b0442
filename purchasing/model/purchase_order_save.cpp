// Saving a purchase order into a purchase state: stock, rows, header and key
// row in one transaction of the store, so that a copy killed or a step failed
// at any point leaves either the whole save or none of it. The order is on
// order while it waits for delivery or is in back order, in stock once
// delivered or invoiced; leaving a state first undoes what that state booked
// for the rows as stored.
#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/frames/cursor_rows.h"
#include "data/frames/table_frame.h"
#include "data/log_caught.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"
#include "sales/model/sales_order.h"

namespace orvel {

namespace {

bool OnOrderState(int state) {
    return state == PurchaseState::kWaitingForDelivery || state == PurchaseState::kBackOrder;
}

bool InStockState(int state) {
    return state == PurchaseState::kWaitingForInvoice || state == PurchaseState::kPayable;
}

// What a failed save puts back: the save changes the key row, the header's
// list number, state, flags and totals, and the rows' list, position, supplier
// and totals.
class PurchaseOrderSnapshot {
public:
    explicit PurchaseOrderSnapshot(const CLK1Ostotilaus& order)
        : key_(order.KeyRow), header_(order.Header), backorderPending_(order.BackorderPending) {
        for (const std::unique_ptr<COB1Ostorivi>& row : order.Rows)
            rows_.push_back(*row);
    }

    // A list number taken for a new order stays with it, so that saving
    // again does not take another.
    void Restore(CLK1Ostotilaus& order) const {
        const std::int32_t list = order.KeyRow.Lista;
        static_cast<PurchaseKeyRowValues&>(order.KeyRow) = key_;
        static_cast<PurchaseOrderValues&>(order.Header) = header_;
        if (order.KeyRow.Lista == 0)
            order.KeyRow.Lista = list;
        order.BackorderPending = backorderPending_;
        for (std::size_t i = 0; i < rows_.size() && i < order.Rows.size(); ++i)
            static_cast<PurchaseRowValues&>(*order.Rows[i]) = rows_[i];
    }

private:
    PurchaseKeyRowValues key_;
    PurchaseOrderValues header_;
    std::uint8_t backorderPending_;
    std::vector<PurchaseRowValues> rows_;
};

} // namespace

int CLK1Ostotilaus::SaveToState(int fromState, int toState) {
    if (Form != nullptr) {
        Form->StoreCurrentRow();
        Form->StoreHeaderFields();
    }
    int result = 0;
    // The order number is what the supplier quotes back: an order the user
    // makes gets one at its first save, printed or not.
    if (Form != nullptr && (Form->PrintRequested() || (fromState == 0 && !Form->Unattended())))
        result = AssignOrderNumber();
    CalculateTotals();
    if (result == 0 && VatSlots.Overflow) {
        ShowErrorMessage(kTextOnly, VatOverflowMessage());
        result = 1;
    }
    if (result != 0)
        return result;

    const PurchaseOrderSnapshot snapshot(*this);
    result = BuildKeyRow(fromState, toState);
    if (result == 0) {
        LastSavedList = KeyRow.Lista;
        Header.Ostolista = KeyRow.Lista;
        Header.Tila = static_cast<std::int16_t>(toState);
        try {
            if (!products_)
                products_ = std::make_unique<TDB1ATuotteet>(Database, true);
            result = RunStockSave(
                *products_, [&] { return StockProducts(fromState); },
                [&](StockRowLocks& locks, StockFailure& failure) {
                    return SaveOnce(fromState, toState, &locks, failure);
                });
        } catch (...) {
            LogCaught(lcPurchasing, "saving a purchase order", QStringLiteral("OSTOTILA"));
            result = 1;
        }
    }
    if (result != 0) {
        snapshot.Restore(*this);
        return result;
    }
    LoadedKeyRow.Assign(&KeyRow);
    TakenBackorders.clear();

    if (Form != nullptr && !Form->Unattended() && Form->PrintRequested())
        Print();
    if (BackorderPending)
        return 0;
    if (Form != nullptr) {
        if (fromState != 0) {
            Form->SetAskOnClose(false);
            if (!Form->Unattended())
                Form->CloseWindow();
        } else {
            Form->ClearOrder();
        }
    }
    return 0;
}

std::vector<std::int32_t> CLK1Ostotilaus::StockProducts(int fromState) {
    std::vector<std::int32_t> ids;
    for (const TakenBackorder& taken : TakenBackorders)
        if (taken.productId != 0)
            ids.push_back(taken.productId);
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows)
        if (!row->IsComment && row->TuoteID != 0)
            ids.push_back(row->TuoteID);
    if (fromState > 0 && KeyRow.Lista != 0) {
        TDB1AOstorivi stored(Database, true);
        stored.SetRangeInt(KeyRow.Lista);
        for (stored.VEKTable->First(); !stored.VEKTable->Eof(); stored.VEKTable->Next())
            ids.push_back(stored.GetIntField(QStringLiteral("TuoteID")));
    }
    return ids;
}

int CLK1Ostotilaus::SaveOnce(int fromState, int toState, StockRowLocks* locks, StockFailure& failure) {
    TVEK3Database* database = newer_ != nullptr ? newer_ : DefaultDatabase();
    if (database == nullptr)
        return 1;
    // The stage tables are opened before the transaction: one made there on
    // a new data set would go with a rollback.
    for (const int state : {fromState, toState}) {
        if (!PurchaseStageTableName(state).isEmpty())
            TDB1AOstokeyt(Database, true, PurchaseStageTableName(state));
    }
    const int result =
        WriteInStockTransaction(database, locks, [&] { return WriteInTransaction(fromState, toState, failure); });
    if (products_)
        CancelAnyPending(*products_->VEKTable);
    return result;
}

int CLK1Ostotilaus::WriteInTransaction(int fromState, int toState, StockFailure& failure) {
    try {
        if (fromState > 0) {
            if (const int result = ReverseStockBooking(fromState, failure); result != 0)
                return result;
            if (FailsAfter(PurchaseSaveStep::StockReversal))
                return 1;
        }
        if (const int result = ReleaseTakenBackorders(); result != 0)
            return result;
        if (toState > 0) {
            if (const int result = WriteRowsAndBookStock(fromState, toState, failure); result != 0)
                return result;
            CalculateTotals();
        }
        if (const int result = WriteHeader(); result != 0)
            return result;
        if (FailsAfter(PurchaseSaveStep::Header))
            return 1;
        if (const int result = StoreKeyRow(fromState, toState); result != 0)
            return result;
        return FailsAfter(PurchaseSaveStep::KeyRow) ? 1 : 0;
    } catch (...) {
        LogCaught(lcPurchasing, "writing a purchase order", QStringLiteral("OSTOTILA"));
        return 1;
    }
}

int CLK1Ostotilaus::ReverseStockBooking(int fromState, StockFailure& failure) {
    if (!OnOrderState(fromState) && fromState != PurchaseState::kWaitingForInvoice)
        return 0;
    CDAO1Tuotteet dao(products_.get());
    // Every stored row is read first: the bookings move other frames only.
    std::vector<std::unique_ptr<COB1Ostorivi>> stored;
    TDB1AOstorivi table(Database, true);
    table.SetRangeInt(KeyRow.Lista);
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        auto row = std::make_unique<COB1Ostorivi>();
        if (table.ReadInto(row.get()) != 0)
            return 1;
        if (row->TuoteID != 0)
            stored.push_back(std::move(row));
    }
    for (const std::unique_ptr<COB1Ostorivi>& kept : stored) {
        const COB1Ostorivi& row = *kept;
        const int result =
            OnOrderState(fromState) ? dao.AddOnOrder(row.TuoteID, -row.Maara) : dao.AddToStock(row.TuoteID, -row.Maara);
        if (result != 0) {
            failure.Note(row.TuoteID, row.Tuotenumero + QLatin1Char(' ') + row.Tuotenimi);
            return 1;
        }
    }
    return 0;
}

int CLK1Ostotilaus::WriteRowsAndBookStock(int fromState, int toState, StockFailure& failure) {
    CDAO1Tuotteet dao(products_.get());
    const bool arrival = InStockState(toState) && (fromState == 0 || OnOrderState(fromState));
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        if (row->IsComment || row->TuoteID == 0)
            continue;
        int result = 0;
        if (OnOrderState(toState))
            result = dao.AddOnOrder(row->TuoteID, row->Maara);
        else if (arrival)
            result = dao.ReceiveArrival(*row, 1, Header.Laskutuskurssi);
        else if (InStockState(toState))
            result = dao.AddToStock(row->TuoteID, row->Maara);
        if (result != 0) {
            failure.Note(row->TuoteID, row->Tuotenumero + QLatin1Char(' ') + row->Tuotenimi);
            return 1;
        }
    }
    if (FailsAfter(PurchaseSaveStep::StockBooking))
        return 1;
    if (const int result = WriteRows(); result != 0)
        return result;
    return FailsAfter(PurchaseSaveStep::Rows) ? 1 : 0;
}

int CLK1Ostotilaus::WriteRows() {
    const std::int32_t list = KeyRow.Lista;
    TDB1AOstorivi products(Database, true);
    TDB1AOstokomm comments(Database, true);
    for (TVEK1AFRTable* table : std::initializer_list<TVEK1AFRTable*>{&products, &comments}) {
        table->SetRangeInt(list);
        for (table->VEKTable->First(); !table->VEKTable->Eof(); table->VEKTable->First()) {
            if (const int result = table->DeleteRecord(); result != 0)
                return result;
        }
    }
    const std::int32_t supplier = Header.SupplierParty ? Header.SupplierParty->RecordId : KeyRow.ToimitusID;
    std::int16_t position = 1;
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        row->Ostolista = list;
        row->Ostorivi = position++;
        if (row->IsComment) {
            const std::unique_ptr<COB1Kommrivi> comment = row->NewCommentRow();
            if (const int result = comments.AppendObject(comment.get()); result != 0)
                return result;
            continue;
        }
        row->ToimID = supplier;
        if (const int result = products.AppendObject(row.get()); result != 0)
            return result;
    }
    return 0;
}

int CLK1Ostotilaus::WriteHeader() {
    TDB1AOstotila headers(Database, true);
    if (headers.LocateKey({Header.Ostolista}, 1))
        return headers.UpdateObject(&Header, 1);
    return headers.AppendObject(&Header);
}

// A stored order's key row is stored by the window's owner, a stage list that
// holds it; an owner that does not answer leaves the row to the save itself,
// which replaces the row as loaded by the new one, as a stage list would.
int CLK1Ostotilaus::StoreKeyRow(int fromState, int toState) {
    const QString target = PurchaseStageTableName(toState);
    if (fromState != 0) {
        if (Form != nullptr) {
            if (const std::optional<int> answer = Form->SendSaveRecord(fromState, toState))
                return *answer;
        }
        const QString source = PurchaseStageTableName(fromState);
        if (source.isEmpty() || fromState >= PurchaseState::kPayable)
            return 1;
        TDB1AOstokeyt loaded(Database, true, source);
        if (!loaded.LocateKey(LoadedKeyRow))
            return 1;
        if (const int result = loaded.DeleteRecord(); result != 0)
            return result;
    }
    if (target.isEmpty())
        return 1;
    TDB1AOstokeyt stage(Database, true, target);
    return stage.AppendObject(&KeyRow);
}

} // namespace orvel
