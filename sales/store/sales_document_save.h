#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orvel {

class BC1Myyntila;
class StockRowLocks;
struct StockFailure;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// The steps of a save after which a test may make it fail.
enum class SalesSaveStep { StockReversal, StockBooking, Rows, Header, KeyRow, Balance };

// The one save of a sales document that the order window, the list runs,
// periodic and interest invoicing and the imports call once the document is
// checked, numbered and totalled: key record, stock, rows, row log, header,
// key row and customer balance, all in one store transaction.
//
//   SalesDocumentSave save;                       // the session's databases
//   save.SetProducts(products);                   // optional: the caller's frame
//   if (save.Save(order, callerState, targetState) != 0) ... // nothing written
//
// Before the transaction: a stored document's header row is locked for the
// whole save (a copy that holds it refuses with "Tiedot käytössä !!!" naming
// table and user, and nothing happens), a document whose VAT breakdown
// overflowed is refused with its message, the key record is prepared (a new
// document takes its list number here, in a transaction of the number series
// of its own) and the new rows get their record ids.
//
// The product rows the save books (the rows in memory, the rows they were
// taken from, the document's rows as stored) are locked in product order
// before the transaction begins, waiting a while for a row that another copy
// holds. A row still held, or a booking that fails inside the transaction,
// rolls everything back and only then asks warning 5: Yes runs the whole
// save again, No ends it with nothing stored (RunStockSave, the rule of every
// save that books stock).
//
// Inside it, in this order: the stored back-order rows that rows of the order
// were picked from leave their documents (ReleaseTakenRows), the stock bookings of the rows as stored in the
// caller state are undone, the rows are booked for the target state, the rows
// and comment rows are rewritten with their row log, the totals are computed
// again (the rows' costs may have changed), the header is written, the key
// row is written into the target's stage table and removed from the caller's
// (a move is never in both tables nor in neither), and an invoice entering
// receivables (200) raises the customer's balance. Saving a receivable or a
// paid invoice into its own stage rewrites header and rows only: its stock
// was taken once, and its key row holds the open amount.
//
// Result: 0 saved; otherwise the failing step's code, with every write rolled
// back and the order in memory as it was before the call (a list number once
// taken stays in its key). A payment reference that cannot be made throws
// HelperError from the key preparation, before anything is written. When the caller already has a transaction open
// (a combined invoice closing its sources), the save writes inside it and the
// caller commits or rolls back; no record id or number can be taken then, so
// such a caller gives its writes to SetWritesInTransaction instead where it
// can.
//
// The service opens the tables it writes at its first save and keeps them
// open for the next ones, so a caller that saves many documents (a list run,
// periodic invoicing, an import) keeps one service for all of them.
class SalesDocumentSave {
public:
    // The key-row step for a caller that keeps the key row itself (a stage
    // list on its own table component): 0 when written.
    using KeyRowWriter = std::function<int(BC1Myyntila& order, int callerState, int targetState)>;

    // database null: the default database (the session's); older null:
    // module 4 of the session.
    explicit SalesDocumentSave(TVEK3Database* database = nullptr, TVEK1Database* older = nullptr);
    ~SalesDocumentSave();
    SalesDocumentSave(const SalesDocumentSave&) = delete;
    SalesDocumentSave& operator=(const SalesDocumentSave&) = delete;

    // The products frame bookings run on (the caller's; otherwise one of the
    // save's own).
    void SetProducts(TDB1ATuotteet* products) { products_ = products; }
    // Off: the rows are written without stock bookings (the editing layer of
    // the order window that books no stock).
    void SetBookStock(bool on) { bookStock_ = on; }
    void SetKeyRowWriter(KeyRowWriter writer) { keyRowWriter_ = std::move(writer); }
    // Writes that stand or fall with the save (the stored rows a new order
    // took from a back-order document, the closing of the documents a
    // combined invoice was made of): run last inside the save's transaction;
    // 0 when written. Record ids and numbers they need are taken before Save.
    using TransactionWrites = std::function<int(BC1Myyntila& order)>;
    void SetWritesInTransaction(TransactionWrites writes) { writesInTransaction_ = std::move(writes); }

    int Save(BC1Myyntila& order, int callerState, int targetState);

    // For tests: the save fails (result 1, everything rolled back) right after
    // the step has succeeded.
    void FailAfterStep(SalesSaveStep step) { failAfter_ = step; }

private:
    struct Tables;
    // One try of the save (locks: the product rows it books, held until its
    // transaction begins; null when it books none).
    int SaveOnce(BC1Myyntila& order, int callerState, int targetState, TDB1ATuotteet* products, StockRowLocks* locks,
                 StockFailure& failure);
    int WriteInTransaction(BC1Myyntila& order, int callerState, int targetState, TDB1ATuotteet* products,
                           StockFailure& failure);
    int WriteKeyRow(BC1Myyntila& order, int callerState, int targetState);
    bool FailsAfter(SalesSaveStep step) const { return failAfter_ == step; }

    TVEK3Database* database_;
    TVEK1Database* older_;
    TDB1ATuotteet* products_ = nullptr;
    bool bookStock_ = true;
    KeyRowWriter keyRowWriter_;
    TransactionWrites writesInTransaction_;
    std::optional<SalesSaveStep> failAfter_;
    std::unique_ptr<Tables> tables_;
};

} // namespace orvel
