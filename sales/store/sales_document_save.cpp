#include "sales/store/sales_document_save.h"

#include "data/data_log.h"
#include "data/finance/finvoice_extras.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/products/product_tables.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_store.h"
#include "sales/store/taken_rows.h"

#include <memory>
#include <vector>

namespace orvel {

namespace {

// What a failed save puts back into the order: the save changes the key, the
// header's list number, state and totals, and the rows' positions, ids,
// dates, costs and factors.
class OrderSnapshot {
public:
    explicit OrderSnapshot(const BC1Myyntila& order) : key_(order.Key), header_(order) {
        rows_.reserve(order.Rows.size());
        for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
            rows_.push_back(*row);
    }

    // The list number taken for a new document stays with it, so that saving
    // again does not take another.
    void Restore(BC1Myyntila& order) const {
        const std::int32_t list = order.Key.Lista;
        order.Key = key_;
        if (order.Key.Lista == 0)
            order.Key.Lista = list;
        static_cast<SalesHeaderValues&>(order) = header_;
        for (std::size_t i = 0; i < rows_.size() && i < order.Rows.size(); ++i)
            static_cast<SalesRowValues&>(*order.Rows[i]) = rows_[i];
    }

private:
    SalesKeyRecord key_;
    SalesHeaderValues header_;
    std::vector<SalesRowValues> rows_;
};

// A receivable or paid invoice saved into its own stage: header and rows only.
bool LedgerResave(int callerState, int targetState) {
    return callerState == targetState && (targetState == SalesState::kReceivables || targetState == SalesState::kPaid);
}

void CancelEdit(TVEK1AFRTable& table) {
    try {
        if (table.VEKTable->Active() && table.VEKTable->State() == store::CursorState::Edit)
            table.VEKTable->Cancel();
    } catch (...) {
        LogSwallowed("releasing a sales header", table.TableName);
    }
}

} // namespace

SalesDocumentSave::SalesDocumentSave(TVEK3Database* database, TVEK1Database* older)
    : database_(database != nullptr ? database : DefaultDatabase()), older_(older) {}

int SalesDocumentSave::Save(BC1Myyntila& order, int callerState, int targetState) {
    if (database_ == nullptr)
        return 1;
    if (order.RefuseVatOverflow() != 0)
        return 1;

    TDB1AMyyntila headers(older_, true);
    // A stored document stays locked from here to the end of the save, so a
    // second copy saving it is refused before either writes anything.
    if (callerState != 0 && order.Key.Lista != 0) {
        try {
            if (headers.LocateInt(QStringLiteral("Myyntilista"), order.Key.Lista))
                headers.VEKTable->Edit();
        } catch (const store::StoreError&) {
            // The frame's edit event has shown "Tiedot käytössä !!!" with the holder.
            return 1;
        }
    }

    const OrderSnapshot snapshot(order);
    int result = 1;
    try {
        result = order.PrepareKeyRecord(callerState, targetState);
    } catch (...) {
        // A payment reference that cannot be made is the caller's to show.
        snapshot.Restore(order);
        CancelEdit(headers);
        throw;
    }
    if (result == 0) {
        order.Myyntilista = order.Key.Lista;
        order.Tila = static_cast<std::int16_t>(targetState);
        result = order.ReserveRowIds();
    }
    std::unique_ptr<TDB1ATuotteet> ownProducts;
    TDB1ATuotteet* products = products_;
    if (result == 0 && products == nullptr && bookStock_) {
        ownProducts = std::make_unique<TDB1ATuotteet>(older_, true);
        products = ownProducts.get();
    }

    if (result == 0) {
        try {
            if (database_->InTransaction()) {
                result = WriteInTransaction(order, callerState, targetState, headers, products);
            } else {
                TransactionGuard transaction(database_);
                result =
                    transaction.Begun() ? WriteInTransaction(order, callerState, targetState, headers, products) : 1;
                transaction.End(result);
            }
        } catch (...) {
            LogSwallowed("saving a sales document", headers.TableName);
            result = 1;
        }
    }
    CancelEdit(headers);
    if (result != 0) {
        snapshot.Restore(order);
        return result;
    }
    order.OriginalKey = order.Key;
    ForgetTakenRows(order);
    return 0;
}

int SalesDocumentSave::WriteInTransaction(BC1Myyntila& order, int callerState, int targetState, TDB1AMyyntila& headers,
                                          TDB1ATuotteet* products) {
    const bool ledgerResave = LedgerResave(callerState, targetState);
    const bool book = bookStock_ && !ledgerResave;
    if (const int result = ReleaseTakenRows(order, older_, products); result != 0)
        return result;
    if (callerState > 0 && book) {
        if (const int result = order.UndoStockEffects(callerState, older_, products); result != 0)
            return result;
        if (FailsAfter(SalesSaveStep::StockReversal))
            return 1;
    }
    if (targetState > 0) {
        if (book) {
            order.BookStock(targetState, products);
            if (FailsAfter(SalesSaveStep::StockBooking))
                return 1;
        }
        if (const int result = order.SaveRows(callerState, targetState, older_); result != 0)
            return result;
        if (FailsAfter(SalesSaveStep::Rows))
            return 1;
        order.CalcTotals(callerState, targetState);
    }

    TDB3Finvoice30 texts(database_, true);
    if (const int result = WriteSalesOrderHeader(order.Key.Lista, &order, headers, texts); result != 0)
        return result;
    if (FailsAfter(SalesSaveStep::Header))
        return 1;
    if (!ledgerResave) {
        if (const int result = WriteKeyRow(order, callerState, targetState); result != 0)
            return result;
        if (FailsAfter(SalesSaveStep::KeyRow))
            return 1;
        if (targetState == SalesState::kReceivables) {
            if (const int result = CDAO3Sidosdet::AddToBalance(order.Key.LaskuasID, order.Key.Laskusumma); result != 0)
                return result;
            if (FailsAfter(SalesSaveStep::Balance))
                return 1;
        }
    }
    return writesInTransaction_ ? writesInTransaction_(order) : 0;
}

int SalesDocumentSave::WriteKeyRow(BC1Myyntila& order, int callerState, int targetState) {
    if (keyRowWriter_)
        return keyRowWriter_(order, callerState, targetState);
    const std::int32_t list = order.Key.Lista;
    if (callerState == 0)
        return InsertSalesKey(targetState, &order.Key, older_);
    if (const int result = WriteSalesKey(targetState, list, &order.Key, older_); result != 0)
        return result;
    if (callerState != targetState)
        return DeleteSalesKey(callerState, list, older_);
    return 0;
}

} // namespace orvel
