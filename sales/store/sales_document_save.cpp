#include "sales/store/sales_document_save.h"

#include "data/finance/finvoice_extras.h"
#include "data/frames/cursor_rows.h"
#include "data/frames/table_frame.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"
#include "sales/store/taken_rows.h"

#include <map>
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

} // namespace

// The frames a save writes through. Opening a table reads its first rows, a
// round trip on a server, so they stay open from one save to the next.
struct SalesDocumentSave::Tables {
    Tables(TVEK3Database* database, TVEK1Database* older)
        : older(older), headers(older, true), texts(database, true), productRows(older, true), commentRows(older, true),
          definitions(nullptr, true), log(nullptr, true) {}

    SalesRowTables Rows() { return SalesRowTables{productRows, commentRows, definitions, log}; }

    // The stage table of the state; null for a state without one.
    TDB1AMyynkeyt* Stage(int state) {
        std::unique_ptr<TDB1AMyynkeyt>& table = stages[state];
        if (!table)
            table = OpenSalesStageTable(state, older);
        return table.get();
    }

    TDB1ATuotteet* OwnProducts() {
        if (!products)
            products = std::make_unique<TDB1ATuotteet>(older, true);
        return products.get();
    }

    // A save that failed half-way may leave a row in edit or insert; the
    // next save must not post it.
    void CancelEdits() {
        for (store::Cursor* cursor :
             {static_cast<store::Cursor*>(headers.VEKTable), &texts.VEKTable,
              static_cast<store::Cursor*>(productRows.VEKTable), static_cast<store::Cursor*>(commentRows.VEKTable),
              &definitions.VEKTable, &log.VEKTable})
            CancelAnyPending(*cursor);
        if (products)
            CancelAnyPending(*products->VEKTable);
        for (const auto& [state, table] : stages)
            if (table)
                CancelAnyPending(*table->VEKTable);
    }

    TVEK1Database* older;
    TDB1AMyyntila headers;
    TDB3Finvoice30 texts;
    TDB1AMyynrivi productRows;
    TDB1AMyynkomm commentRows;
    TDB3Myyntirividef definitions;
    TDB3Myyntirivilog log;
    std::unique_ptr<TDB1ATuotteet> products;
    std::map<int, std::unique_ptr<TDB1AMyynkeyt>> stages;
};

SalesDocumentSave::SalesDocumentSave(TVEK3Database* database, TVEK1Database* older)
    : database_(database != nullptr ? database : DefaultDatabase()), older_(older) {}

SalesDocumentSave::~SalesDocumentSave() = default;

int SalesDocumentSave::Save(BC1Myyntila& order, int callerState, int targetState) {
    if (database_ == nullptr)
        return 1;
    if (order.RefuseVatOverflow() != 0)
        return 1;
    TDB1ATuotteet* products = products_;
    try {
        if (!tables_)
            tables_ = std::make_unique<Tables>(database_, older_);
        if (products == nullptr && bookStock_)
            products = tables_->OwnProducts();
    } catch (...) {
        LogCaught(lcSales, "opening the tables of a sales document save", QStringLiteral("MYYNTILA"));
        return 1;
    }
    StockFailure unused;
    if (!bookStock_ || LedgerResave(callerState, targetState))
        return SaveOnce(order, callerState, targetState, products, nullptr, unused);
    return RunStockSave(
        *products, [&] { return order.StockProducts(callerState, older_); },
        [&](StockRowLocks& locks, StockFailure& failure) {
            return SaveOnce(order, callerState, targetState, products, &locks, failure);
        });
}

int SalesDocumentSave::SaveOnce(BC1Myyntila& order, int callerState, int targetState, TDB1ATuotteet* products,
                                StockRowLocks* locks, StockFailure& failure) {
    TDB1AMyyntila& headers = tables_->headers;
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
        tables_->CancelEdits();
        throw;
    }
    // Where writers take turns the rows' ids are taken inside the save's own
    // transaction: a block needed then moves the counter in it, so the save
    // commits once. A rollback restores the rows without those ids.
    const bool idsInTransaction = database_ != nullptr && DefaultDatabase() == database_ &&
                                  !database_->InTransaction() && database_->RecordIdsInTransaction();
    if (result == 0) {
        order.Myyntilista = order.Key.Lista;
        order.Tila = static_cast<std::int16_t>(targetState);
        if (!idsInTransaction)
            result = order.ReserveRowIds();
    }

    if (result == 0) {
        try {
            // Opened before the transaction: a stage table made there on a
            // new data set would go with a rollback.
            if (!keyRowWriter_ && !LedgerResave(callerState, targetState)) {
                tables_->Stage(targetState);
                if (callerState > 0)
                    tables_->Stage(callerState);
            }
            result = WriteInStockTransaction(database_, locks, [&] {
                if (idsInTransaction) {
                    if (const int reserved = order.ReserveRowIds(); reserved != 0)
                        return reserved;
                }
                return WriteInTransaction(order, callerState, targetState, products, failure);
            });
        } catch (...) {
            LogCaught(lcSales, "saving a sales document", headers.TableName);
            result = 1;
        }
    }
    tables_->CancelEdits();
    if (result != 0) {
        snapshot.Restore(order);
        return result;
    }
    order.OriginalKey = order.Key;
    ForgetTakenRows(order);
    return 0;
}

int SalesDocumentSave::WriteInTransaction(BC1Myyntila& order, int callerState, int targetState, TDB1ATuotteet* products,
                                          StockFailure& failure) {
    const bool ledgerResave = LedgerResave(callerState, targetState);
    const bool book = bookStock_ && !ledgerResave;
    if (const int result = ReleaseTakenRows(order, older_, products, failure); result != 0)
        return result;
    if (callerState > 0 && book) {
        if (const int result = order.UndoStockEffects(callerState, older_, products, failure); result != 0)
            return result;
        if (FailsAfter(SalesSaveStep::StockReversal))
            return 1;
    }
    if (targetState > 0) {
        if (book) {
            if (const int result = order.BookStock(targetState, products, failure); result != 0)
                return result;
            if (FailsAfter(SalesSaveStep::StockBooking))
                return 1;
        }
        SalesRowTables rows = tables_->Rows();
        if (const int result = order.SaveRows(callerState, targetState, rows, older_); result != 0)
            return result;
        if (FailsAfter(SalesSaveStep::Rows))
            return 1;
        order.CalcTotals(callerState, targetState);
    }

    if (const int result = WriteSalesOrderHeader(order.Key.Lista, &order, tables_->headers, tables_->texts);
        result != 0)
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
    TDB1AMyynkeyt* target = tables_->Stage(targetState);
    if (target == nullptr)
        return 1;
    if (callerState == 0)
        return target->WriteKeyRecord(&order.Key, WriteAppend);
    if (const int result = WriteSalesKey(*target, list, &order.Key); result != 0)
        return result;
    if (callerState != targetState) {
        TDB1AMyynkeyt* source = tables_->Stage(callerState);
        return source != nullptr ? DeleteKeyRowOfTable(source->VEKTable, list) : 1;
    }
    return 0;
}

} // namespace orvel
