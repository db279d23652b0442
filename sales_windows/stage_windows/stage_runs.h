#pragma once

#include "data/sales/sales_key_record.h"
#include "sales/store/sales_document_save.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

class BC1Myyntila;
class OlderTableCursor;
class OrderSaveServices;
class StageListOperations;
class TDB1AMyynkeyt;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// What the runs print through: the sales document print controller, and the
// waybill and parcel-label reports with their dialogs. Tests record instead.
class StageRunPrinter {
public:
    virtual ~StageRunPrinter() = default;
    // Kinds 1 to 5 in mode 0 printer, 1 preview, 2 electronic; throws what the
    // print controller throws.
    virtual void PrintDocument(BC1Myyntila& order, int kind, int mode) = 0;
    // The waybill of a document: dialog, number, copies. False when nothing
    // printed (the dialog cancelled, or no number could be had).
    virtual bool PrintWaybill(BC1Myyntila& order, bool cashOnDelivery) = 0;
    // The parcel labels of a document: dialog, then one print.
    virtual bool PrintParcelLabels(BC1Myyntila& order) = 0;
};

// The rows a run works on, by list number, first handled first. A handled
// row leaves it; after a failure the rest stay for the user to correct and
// run again.
using StageSelection = std::deque<std::int32_t>;

// The runs of an editing stage list over its selected documents: printing
// with the stage move each kind implies, samples, warranty delivery, to
// invoicing or periodic invoicing, back to invoicing permission, combining
// invoices, interest, the back-order sweep. Each document is moved in one
// store transaction: through the save service with its numbers (the list's
// key row written into the target and taken off the list in the save's own
// transaction), or directly (append to the target stage, header state and row
// log, delete from the list).
//
// A run stops at the first document it cannot handle; the messages of the
// failure itself appear as they happen, and at the end one message names the
// document that stopped the run, why, and how many selected rows were left.
class StageRuns {
public:
    // table: the list's cursor on its stage table; operations: the list's own
    // (its key-row writer and order-window state).
    StageRuns(OlderTableCursor& table, StageListOperations& operations, int listState, TVEK1Database* older = nullptr,
              TVEK3Database* database = nullptr);
    ~StageRuns();

    void SetPrinter(StageRunPrinter* printer) { printer_ = printer; }
    // Number series, payment terms and today (the program's own when unset).
    void SetSaveServices(OrderSaveServices* services) { services_ = services; }
    void SetProducts(TDB1ATuotteet* products) { products_ = products; }

    // Each returns 0 when every selected row was handled.
    int PrintSelected(StageSelection& selection, int kind, int mode);
    int MoveToSamples(StageSelection& selection);
    int MarkWarrantyDelivery(StageSelection& selection);
    int MoveToInvoicing(StageSelection& selection);
    int ReturnToInvoicingPermission(StageSelection& selection);
    // One invoice of the selected invoices of one customer, saved into
    // receivables and printed, and the combined documents moved to processed,
    // all in one transaction. Invoices of several customers are refused
    // before anything changes.
    int CombineInvoices(StageSelection& selection);
    // The periodic invoice of one customer (the list is the periodic stage):
    // every document of the customer waiting in it, in stage-date order, as
    // one invoice saved into receivables, and in the same transaction the
    // documents closed into processed and the customer's KAUSRIVI row
    // deleted; then the invoice is printed. Empty when done, else why not
    // ("Vaihe2", "Vaihe3", a read or a save that failed: nothing changed; a
    // failed print: the invoice stands).
    QString InvoicePeriodicCustomer(std::int32_t customer);
    // The interest totals rebuilt from the claims first; then the claims of
    // each listed customer with a total as rows of its documents, each
    // document asked first; the claims go with the save that bills them.
    int AddInterestToOrders();
    // Back orders without product rows go to processed.
    int RemoveBackOrdersWithoutRows();

    // One delivered-row event per product row of the list with a quantity.
    int LogInvoicedRows(std::int32_t list, std::int32_t originalList);
    // Adds the key's sum and one document to the customer's periodic total.
    static int AddToPeriodicTotals(TDB1AMyynkeyt& totals, const SalesKeyRecord& key);

    // For tests: closing the source at index of a combined invoice of the
    // customer fails right after the step (everything rolled back).
    void FailClosingSource(std::size_t index, SalesSaveStep step, std::int32_t customer) {
        failClosing_ = FailClosing{index, step, customer};
    }

    // The text of the last stopped run; empty after a whole run.
    const QString& Failure() const { return failure_; }

private:
    // What one document's step of a run gives back: an empty failure when
    // the document was handled, else why the run stops at it. A document
    // that was saved (moved, numbered) before its step failed (its print)
    // leaves the selection, and the failure says it was saved.
    struct Step {
        QString failure;
        bool moved = false;
    };
    using DocumentStep = std::function<Step(std::int32_t list, const SalesKeyRecord& key)>;
    using TransactionWrites = std::function<int(BC1Myyntila& order)>;
    using KeyRowWriter = std::function<int(BC1Myyntila& order, int callerState, int targetState)>;

    // Clears the last failure; false while the list's order window is open.
    bool StartRun();
    // The step over each selected document, first selected first, its key
    // row read with lock; an invoice returned from the receivables is refused
    // with error 23 when refuseReturned. The first failure ends the run.
    int RunOverSelected(StageSelection& selection, bool refuseReturned, const DocumentStep& step);
    bool LocateAndLock(std::int32_t list, SalesKeyRecord& key);
    // A saved document's key row goes through the list: written into its
    // target stage and taken off the list, or rewritten in place.
    KeyRowWriter ListKeyRowWriter();
    std::unique_ptr<BC1Myyntila> Load(const SalesKeyRecord& key);
    // The document saved into the target state with the numbers it takes;
    // the list's key row follows in the save's transaction, with writes.
    // moving: the saved row leaves the list's selection.
    int SaveThroughOrder(BC1Myyntila& order, int targetState, int printKind, const TransactionWrites& writes = {},
                         bool moving = true);
    // The invoice saved into receivables with its numbers; in its
    // transaction the sources are saved into processed (their key rows
    // through closeWriter, or the store's stage tables when empty), then more.
    int SaveCombinedInvoice(BC1Myyntila& invoice, const std::vector<std::unique_ptr<BC1Myyntila>>& sources,
                            const KeyRowWriter& closeWriter, const TransactionWrites& more);
    // Empty when printed (or no printer); else what failed.
    QString PrintCombinedInvoice(BC1Myyntila& invoice);
    int MoveDirectly(std::int32_t list, int targetState, int headerState, bool logRows);
    void Fail(std::int32_t list, const QString& reason, const StageSelection& left, bool saved = false);
    void CancelEdit();
    OrderSaveServices& Services();

    OlderTableCursor& table_;
    StageListOperations& operations_;
    int listState_;
    TVEK1Database* older_;
    TVEK3Database* database_;
    TDB1ATuotteet* products_ = nullptr;
    StageRunPrinter* printer_ = nullptr;
    OrderSaveServices* services_ = nullptr;
    std::unique_ptr<OrderSaveServices> ownServices_;
    QString failure_;
    struct FailClosing {
        std::size_t index;
        SalesSaveStep step;
        std::int32_t customer;
    };
    std::optional<FailClosing> failClosing_;
};

} // namespace orvel
