/*
 * Carries out the commands of a stage list on its selected sales documents: printing, moving
 * between stages, combining into one invoice, periodic invoicing, billing interest and clearing
 * back orders without rows. Most runs go through RunOverSelected, which locks one key row at a
 * time and hands it to a step. The step either moves the bare key row with MoveDirectly or loads
 * the whole order and saves it with SaveThroughOrder. Combined invoices save the invoice and close
 * its sources in one transaction. The runs share the list's cursor, whose locked row has to be
 * released with CancelEdit, and failure_, which keeps the text of the last failure.
 */
#include "sales_windows/stage_windows/stage_runs.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "data/frames/older_table.h"
#include "data/parties/party_objects.h"
#include "data/sales/customer_totals.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "sales/interest/interest_claims.h"
#include "sales/model/sales_order.h"
#include "sales/stagelists/combined_invoice.h"
#include "sales/stagelists/stage_list_operations.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/order_window/store_order_source.h"
#include "sales_windows/stage_windows/stage_windows_logging.h"

#include <exception>
#include <vector>

namespace orvel {

namespace {

// Key-row kinds of invoice (Laskulaji).
constexpr std::int16_t kInterestInvoice = 3;
constexpr std::int16_t kWarrantyDelivery = 5;
// The event of a delivered row in the row log.
constexpr std::int16_t kDeliveredEvent = 40;

// With 3 rows left the message gets the line "Valituiksi jäi 3 riviä."; with none left nothing is
// added.
QString LeftText(const StageSelection& left) {
    if (left.empty())
        return {};
    return QStringLiteral("\nValituiksi jäi %1 riviä.").arg(left.size());
}

} // namespace

// The table and the operations are held by reference and the databases by pointer, so the caller
// has to keep them alive as long as the runs.
StageRuns::StageRuns(OlderTableCursor& table, StageListOperations& operations, int listState, TVEK1Database* older,
                     TVEK3Database* database)
    : table_(table), operations_(operations), listState_(listState), older_(older), database_(database) {}

StageRuns::~StageRuns() = default;

// Services that were set from outside win; otherwise an own set is made at first use and kept for
// the later saves.
OrderSaveServices& StageRuns::Services() {
    if (services_ != nullptr)
        return *services_;
    if (!ownServices_)
        ownServices_ = std::make_unique<OrderSaveServices>();
    return *ownServices_;
}

void StageRuns::CancelEdit() {
    CancelKeyRowEdit(&table_);
}

// Builds the message, keeps it in failure_ and shows it. The selection must already be in its
// final state, because its size goes into the text.
void StageRuns::Fail(std::int32_t list, const QString& reason, const StageSelection& left, bool saved) {
    // A document saved before its step failed (its print) has moved on with
    // its numbers: the message says so rather than that nothing happened.
    const QString what = saved ? QStringLiteral("Myyntilista %1 tallennettiin, mutta %2")
                               : QStringLiteral("Myyntilista %1 jäi käsittelemättä: %2");
    failure_ = what.arg(list).arg(reason) + LeftText(left);
    ShowErrorMessage(kTextOnly, failure_);
}

bool StageRuns::LocateAndLock(std::int32_t list, SalesKeyRecord& key) {
    return LocateAndLockKeyRow(&table_, list, &key);
}

// Lets a save write its key row through the list's operations instead of the store's own way. The
// function captures this, so it must not outlive the runs.
StageRuns::KeyRowWriter StageRuns::ListKeyRowWriter() {
    return [this](BC1Myyntila& saved, int callerState, int target) {
        return operations_.SaveKeyFromOrder(callerState, target, saved.Key);
    };
}

// Null means the order could not be read; callers have to release the locked row themselves then.
std::unique_ptr<BC1Myyntila> StageRuns::Load(const SalesKeyRecord& key) {
    auto order = std::make_unique<BC1Myyntila>();
    if (ReadSalesOrder(order.get(), &key, products_, 0, older_) != 0)
        return nullptr;
    return order;
}

// Forgets the failure of the previous run, then asks whether documents may be opened now. The runs
// return 25 when they may not.
bool StageRuns::StartRun() {
    failure_.clear();
    return operations_.MayOpenDocument();
}

// Treats the selection as a queue and stops at the first failure, so what remains can be run
// again. With 11, 12 and 13 selected and 12 failing, 11 is done, 12 and 13 stay selected and the
// result is 1. The step receives a locked row and has to release it; the lock is released here
// only when a returned invoice is refused.
int StageRuns::RunOverSelected(StageSelection& selection, bool refuseReturned, const DocumentStep& step) {
    while (!selection.empty()) {
        const std::int32_t list = selection.front();
        SalesKeyRecord key;
        if (!LocateAndLock(list, key)) {
            Fail(list, QStringLiteral("riviä ei voitu lukita"), selection);
            return 1;
        }
        if (refuseReturned && (key.Toiminta & SalesKeyFlags::kReturnedInvoice) != 0) {
            CancelEdit();
            ShowErrorMessage(kErrorNotPossible);
            Fail(list, QStringLiteral("reskontrasta palautettu lasku"), selection);
            return 1;
        }
        const Step done = step(list, key);
        // A document that was saved before its step failed leaves the selection too: another run
        // would process it a second time or look for it in a stage it has left. Had 12 been saved
        // but not printed, only 13 would remain.
        if (done.failure.isEmpty() || done.moved)
            selection.pop_front();
        if (!done.failure.isEmpty()) {
            Fail(list, done.failure, selection, done.moved);
            return 1;
        }
    }
    return 0;
}

// Runs the full order save from the list's stage to targetState. The optional writes are given to
// the source to run inside the save's transaction, so they stand or fall with the document.
int StageRuns::SaveThroughOrder(BC1Myyntila& order, int targetState, int printKind, const TransactionWrites& writes,
                                bool moving) {
    StoreOrderSource source(products_, database_, older_);
    source.SetKeyRowWriter(ListKeyRowWriter());
    if (writes)
        source.SetWritesInTransaction(writes);
    OrderSaveProcedure procedure(source, Services());
    // The list prints afterwards; the save itself neither prints nor asks.
    procedure.NoPrint = true;
    procedure.PrintKind = printKind;
    // The key row writer reaches operations_ during the save, so the flag is set for that call and
    // lowered straight after it.
    operations_.Moving = moving;
    const int result = procedure.SaveOrder(order, listState_, targetState);
    operations_.Moving = false;
    return result;
}

// Writes a delivered event for each row of the list that has a quantity. The first failure returns
// 1, which keeps MoveDirectly from committing.
int StageRuns::LogInvoicedRows(std::int32_t list, std::int32_t originalList) {
    try {
        TDB1AMyynrivi rows(older_, true);
        TDB3Myyntirivilog log(database_, true);
        rows.VEKTable->SetRange({list}, {list});
        COB1Myynrivi row;
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            if (rows.ReadInto(&row) != 0)
                return 1;
            const double quantity = row.Maara;
            // Compared at the precision of quantities, so a remainder too small to show does not
            // make an event.
            if (IsZeroAt(quantity, QuantityDecimals))
                continue;
            DO3Myynrivilog event;
            event.RecordId = row.MyynriviID;
            event.MYYNLISTA = list;
            // A document without an original list is its own original: list 120 with original 0
            // logs 120, with original 95 it logs 95.
            event.MYYNLISTAORG = originalList != 0 ? originalList : list;
            event.MYYNRIVIIDORG = row.MyynriviIDOrg;
            event.AKTIVITEETTI = kDeliveredEvent;
            event.MAARATILAT = quantity;
            event.MAARATOIM = quantity;
            if (log.AppendObject(&event) != 0)
                return 1;
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    return 0;
}

// Moves a document by its key row alone, without loading the order. The row is written to the
// target stage, deleted from this one, and then the header state and the row log follow if asked
// for. Each step runs only if the one before gave 0, and only then is the transaction committed. A
// headerState of 0 leaves the header as it is.
int StageRuns::MoveDirectly(std::int32_t list, int targetState, int headerState, bool logRows) {
    // The key row is locked (in edit) by the caller.
    SalesKeyRecord key;
    if (ReadKeyRecordOfTable(&table_, &key) != 0)
        return 1;
    store::Connection* connection = table_.connection();
    if (connection == nullptr)
        return 1;
    int result = 1;
    try {
        store::TransactionScope scope(*connection);
        TDB1AMyynkeyt target(older_, true, SalesStageTableName(targetState));
        result = target.WriteKeyRecord(&key, 0);
        if (result == 0) {
            // The row is still in edit on the same cursor that the delete works through, so the
            // edit is ended first. The record was read into key above, and nothing is lost.
            CancelEdit();
            result = DeleteKeyRowOfTable(&table_, list);
        }
        if (result == 0 && headerState != 0)
            result = SetSalesOrderState(list, headerState, older_);
        if (result == 0 && logRows) {
            COB1Myyntila header;
            result = ReadSalesHeader(list, &header, older_) == 0 ? LogInvoicedRows(list, header.MyyntilistaOrg) : 1;
        }
        if (result == 0)
            scope.Commit();
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        result = 1;
    }
    // Covers the paths that failed before the edit was ended inside the transaction.
    CancelEdit();
    try {
        // A failed refresh is only logged: the move has been settled by now, and reporting failure
        // would make the caller keep a row that has moved.
        table_.Refresh();
    } catch (const store::StoreError& error) {
        qCWarning(lcSalesStages) << "refreshing" << table_.TableName() << ":" << error.message();
    }
    return result;
}

// Prints the selected documents and, where the kind calls for it, saves them into their next stage
// first. Mode 1 starts without a question; in other modes any answer but yes returns 1 with the
// selection untouched.
int StageRuns::PrintSelected(StageSelection& selection, int kind, int mode) {
    if (!StartRun())
        return 25;
    if (mode != 1 && AskQuestion(PrintQuestionOf(kind)) != kResultYes)
        return 1;
    return RunOverSelected(selection, false, [this, kind, mode](std::int32_t list, const SalesKeyRecord& key) {
        std::unique_ptr<BC1Myyntila> order = Load(key);
        if (!order) {
            CancelEdit();
            return Step{QStringLiteral("tilausta ei voitu lukea")};
        }
        // Interest invoices pass only as kind 2, so the run stops at the first one met with
        // another kind.
        if (key.Laskulaji == kInterestInvoice && kind != 2) {
            CancelEdit();
            ShowErrorMessage(kErrorNotPossible);
            return Step{QStringLiteral("korkolaskun voi tulostaa vain laskuna")};
        }
        const bool cashOnDelivery = order->CashOnDelivery != 0;
        int target = listState_;
        int printKind = 0;
        // The kind decides the next stage. Kind 1 moves a document on only from delivery
        // permission or back orders and elsewhere leaves it where it is; kind 2 leads to
        // receivables and kind 3 to paid. The remaining kinds keep the stage.
        if (kind == 1) {
            printKind = 1;
            if (listState_ == SalesState::kDeliveryPermission || listState_ == SalesState::kBackOrders)
                target = SalesState::kInvoicingPermission;
        } else if (kind == 2) {
            target = SalesState::kReceivables;
        } else if (kind == 3) {
            target = SalesState::kPaid;
        } else if (kind == 6 && cashOnDelivery) {
            // Has to be set before the save below, which is made for this case even though the
            // stage stays the same.
            order->MakePaymentReferenceNow = 1;
        }
        const bool saves = kind <= 3 || (kind == 6 && cashOnDelivery);
        // Printing again must not save again. Kind 2 in the receivables list has the same target
        // as source and only prints. Kind 1 without a change of stage saves only while Lahete is
        // 0. Kind 6 saves for cash on delivery alone, and kinds 4, 5 and 7 do not save.
        const bool save =
            saves && (target != listState_ || (kind == 1 && key.Lahete == 0) || (kind == 6 && cashOnDelivery));
        if (save && SaveThroughOrder(*order, target, printKind) != 0) {
            CancelEdit();
            return Step{QStringLiteral("tallennus ei onnistunut")};
        }
        // The lock goes before printing, since a waybill or label dialog may stay open for long
        // and would hold the row meanwhile.
        CancelEdit();
        try {
            // Without a printer the run still saves and moves the documents.
            if (printer_ == nullptr) {
            } else if (kind >= 1 && kind <= 5) {
                printer_->PrintDocument(*order, kind, mode);
            } else if (kind == 6) {
                printer_->PrintWaybill(*order, cashOnDelivery);
            } else if (kind == 7) {
                printer_->PrintParcelLabels(*order);
            }
        } catch (const std::exception& error) {
            qCWarning(lcSalesStages) << "printing list" << list << ":" << error.what();
            // Passing save as the second value tells the runner whether the document was already
            // stored, which decides both the message and whether the row leaves the selection.
            return Step{QStringLiteral("tulostus ei onnistunut: ") + QString::fromUtf8(error.what()), save};
        }
        return Step{};
    });
}

int StageRuns::MoveToSamples(StageSelection& selection) {
    if (!StartRun())
        return 25;
    // Returned invoices are refused. The header state is left alone (0), but the rows are logged
    // as delivered.
    return RunOverSelected(selection, true, [this](std::int32_t list, const SalesKeyRecord&) {
        if (MoveDirectly(list, SalesState::kSamples, 0, true) != 0)
            return Step{QStringLiteral("siirto ei onnistunut")};
        return Step{};
    });
}

int StageRuns::MarkWarrantyDelivery(StageSelection& selection) {
    if (!StartRun())
        return 25;
    return RunOverSelected(selection, true, [this](std::int32_t, const SalesKeyRecord& key) {
        std::unique_ptr<BC1Myyntila> order = Load(key);
        int result = 1;
        if (order) {
            // The invoice kind changes along with the stage, so the whole order is loaded and
            // saved rather than its key row moved.
            order->Key.Laskulaji = kWarrantyDelivery;
            result = SaveThroughOrder(*order, SalesState::kProcessed, 0);
        }
        CancelEdit();
        // The order pointer tells the two failures apart: null means reading failed, otherwise it
        // was the save.
        if (result != 0)
            return Step{order ? QStringLiteral("tallennus ei onnistunut") : QStringLiteral("tilausta ei voitu lukea")};
        return Step{};
    });
}

int StageRuns::AddToPeriodicTotals(TDB1AMyynkeyt& totals, const SalesKeyRecord& key) {
    return AddToCustomerTotal(totals, key);
}

// The periodic mode bits of the key row choose the way. No bits, or bit 0 even together with
// others, moves the document straight to invoicing. Bit 1 or 2 saves it into the periodic stage
// and adds it to the customer's total. Any other bit stops the run with a message.
int StageRuns::MoveToInvoicing(StageSelection& selection) {
    if (!StartRun())
        return 25;
    constexpr std::int16_t kNoPeriodic = SalesKeyFlags::PeriodicModeBit(0);
    constexpr std::int16_t kPeriodic = SalesKeyFlags::PeriodicModeBit(1) | SalesKeyFlags::PeriodicModeBit(2);
    return RunOverSelected(selection, false, [this](std::int32_t list, const SalesKeyRecord& key) {
        const std::int16_t mode = static_cast<std::int16_t>(key.Toiminta & SalesKeyFlags::kPeriodicModeMask);
        if (mode == 0 || (mode & kNoPeriodic) != 0) {
            // Stage table and header state are both set to invoicing here, unlike the moves that
            // pass 0 and keep the header.
            if (MoveDirectly(list, SalesState::kInvoicing, SalesState::kInvoicing, true) != 0)
                return Step{QStringLiteral("siirto ei onnistunut")};
            return Step{};
        }
        if ((mode & kPeriodic) == 0) {
            CancelEdit();
            return Step{QStringLiteral("asiakkaalla on myyntitili, tilaus ei siirry laskutukseen")};
        }
        std::unique_ptr<BC1Myyntila> order = Load(key);
        if (!order) {
            CancelEdit();
            return Step{QStringLiteral("tilausta ei voitu lukea")};
        }
        // The customer's periodic total grows with the document, or neither changes.
        const int result = SaveThroughOrder(*order, SalesState::kPeriodic, 0, [this, key](BC1Myyntila&) {
            TDB1AMyynkeyt totals(older_, true, QString::fromLatin1(kPeriodicTotalsTable));
            return AddToPeriodicTotals(totals, key);
        });
        CancelEdit();
        if (result != 0)
            return Step{QStringLiteral("siirto ei onnistunut")};
        return Step{};
    });
}

int StageRuns::ReturnToInvoicingPermission(StageSelection& selection) {
    if (!StartRun())
        return 25;
    // Only the key row moves back: the header state stays and no delivery events are logged.
    return RunOverSelected(selection, true, [this](std::int32_t list, const SalesKeyRecord&) {
        if (MoveDirectly(list, SalesState::kInvoicingPermission, 0, false) != 0)
            return Step{QStringLiteral("siirto ei onnistunut")};
        return Step{};
    });
}

// Makes one invoice of all the selected documents, or changes none of them. The documents must
// share the invoicing customer: with customers 7, 7 and 9 the third is refused and nothing is
// saved. The checks go on after a refusal, so the user sees the other problems in the same run.
// Unlike the other runs it does not lock rows one by one.
int StageRuns::CombineInvoices(StageSelection& selection) {
    failure_.clear();
    if (operations_.IsOrderWindowOpen() || selection.empty())
        return 1;
    // Every selected row is checked before anything changes.
    std::vector<SalesKeyRecord> keys;
    bool refused = false;
    for (const std::int32_t list : selection) {
        SalesKeyRecord key;
        try {
            if (!table_.Locate(QStringLiteral("Lista"), {list}) || ReadKeyRecordOfTable(&table_, &key) != 0) {
                refused = true;
                continue;
            }
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            refused = true;
            continue;
        }
        if ((key.Toiminta & SalesKeyFlags::kReturnedInvoice) != 0) {
            ShowErrorMessage(kErrorNotPossible);
            refused = true;
        } else if (!keys.empty() && key.LaskuasID != keys.front().LaskuasID) {
            ShowErrorMessage(kErrorInvoicesOfOtherCustomers);
            refused = true;
        }
        keys.push_back(key);
    }
    if (refused || AskQuestion(kQuestionPrintInvoice) != kResultYes)
        return 1;

    const std::int32_t customer = keys.front().LaskuasID;
    // The first document is loaded twice. This copy is given away to become the combined invoice,
    // while the one in sources is closed together with the others.
    std::unique_ptr<BC1Myyntila> first = Load(keys.front());
    if (!first) {
        ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Vaihe2"));
        return 1;
    }
    std::vector<std::unique_ptr<BC1Myyntila>> sources;
    for (const SalesKeyRecord& key : keys) {
        std::unique_ptr<BC1Myyntila> source = Load(key);
        if (!source || key.LaskuasID != customer) {
            ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Vaihe3"));
            Fail(key.Lista, QStringLiteral("laskua ei voitu lukea"), selection);
            return 1;
        }
        sources.push_back(std::move(source));
    }
    std::unique_ptr<BC1Myyntila> combined =
        BuildCombinedInvoice(std::move(first), sources, OperatingConditionGroup().RowPickingMode);
    const int result = SaveCombinedInvoice(*combined, sources, ListKeyRowWriter(), {});
    if (result != 0) {
        ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Lista %1").arg(keys.front().Lista));
        failure_ = QStringLiteral("Laskuja ei yhdistetty.");
        return 1;
    }
    // Cleared before printing: the sources are closed by now, and a failed print must not leave
    // them selected for another round.
    selection.clear();
    if (const QString failed = PrintCombinedInvoice(*combined); !failed.isEmpty()) {
        Fail(combined->Key.Lista, failed, selection);
        return 1;
    }
    return 0;
}

// Stores the invoice into receivables and moves the sources from listState_ to processed. A
// non-zero result from any source or from more fails the whole transaction. With an empty
// closeWriter the store moves the key rows itself; more is called last, when the sources have been
// closed.
int StageRuns::SaveCombinedInvoice(BC1Myyntila& invoice, const std::vector<std::unique_ptr<BC1Myyntila>>& sources,
                                   const KeyRowWriter& closeWriter, const TransactionWrites& more) {
    // The invoice and the closing of its sources are one transaction.
    StoreOrderSource source(products_, database_, older_);
    source.SetWritesInTransaction([this, &sources, &closeWriter, &more](BC1Myyntila& saved) {
        SalesDocumentSave close(database_, older_);
        if (products_ != nullptr)
            close.SetProducts(products_);
        if (closeWriter)
            close.SetKeyRowWriter(closeWriter);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // The index and the customer both have to match before failClosing_ makes one chosen
            // closing fail after its step; otherwise it has no effect.
            BC1Myyntila* document = sources[i].get();
            if (failClosing_ && failClosing_->index == i && failClosing_->customer == saved.Key.LaskuasID)
                close.FailAfterStep(failClosing_->step);
            document->CalcTotals(listState_, SalesState::kProcessed);
            if (close.Save(*document, listState_, SalesState::kProcessed) != 0)
                return 1;
        }
        return more ? more(saved) : 0;
    });
    OrderSaveProcedure procedure(source, Services());
    procedure.NoPrint = true;
    procedure.PrintKind = 2;
    // The source state is 0 because the combined invoice does not come out of any stage; only its
    // sources do.
    const int result = procedure.SaveOrder(invoice, 0, SalesState::kReceivables);
    CancelEdit();
    try {
        if (table_.Active())
            table_.Refresh();
    } catch (const store::StoreError& error) {
        qCWarning(lcSalesStages) << "refreshing" << table_.TableName() << ":" << error.message();
    }
    return result;
}

// Empty text means printed, or no printer set. The invoice is already stored, so a failure is
// returned as text and undoes nothing.
QString StageRuns::PrintCombinedInvoice(BC1Myyntila& invoice) {
    if (printer_ == nullptr)
        return {};
    try {
        printer_->PrintDocument(invoice, 2, 0);
    } catch (const std::exception& error) {
        qCWarning(lcSalesStages) << "printing combined invoice" << invoice.Key.Lista << ":" << error.what();
        return QStringLiteral("lasku %1 tallennettiin, mutta tulostus ei onnistunut: %2")
            .arg(invoice.Laskunumero)
            .arg(QString::fromUtf8(error.what()));
    }
    return {};
}

// Invoices everything that waits in the periodic stage for one customer. Returns empty text when
// done, otherwise the reason, which the caller has to show. The documents are read from the
// periodic table but closed from listState_, so it expects runs made for that stage.
QString StageRuns::InvoicePeriodicCustomer(std::int32_t customer) {
    // The customer's waiting documents in the order of the stage's primary
    // index: stage date, then list number.
    std::vector<SalesKeyRecord> keys;
    try {
        TDB1AMyynkeyt waiting(older_, true, SalesStageTableName(SalesState::kPeriodic));
        waiting.SetRangeInt(customer);
        for (waiting.VEKTable->First(); !waiting.VEKTable->Eof(); waiting.VEKTable->Next()) {
            SalesKeyRecord key;
            if (waiting.ReadKeyRecord(&key, 0) != 0)
                return QStringLiteral("tilausta ei voitu lukea");
            keys.push_back(key);
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return QStringLiteral("tilauksia ei voitu lukea");
    }
    // Guards against an empty range, or one that starts with another customer's row.
    if (keys.empty() || keys.front().Index != customer)
        return QStringLiteral("Vaihe2");
    std::unique_ptr<BC1Myyntila> first = Load(keys.front());
    if (!first)
        return QStringLiteral("myyntilistaa %1 ei voitu lukea").arg(keys.front().Lista);
    std::vector<std::unique_ptr<BC1Myyntila>> sources;
    for (const SalesKeyRecord& key : keys) {
        if (key.LaskuasID != customer)
            return QStringLiteral("Vaihe3");
        std::unique_ptr<BC1Myyntila> source = Load(key);
        if (!source)
            return QStringLiteral("myyntilistaa %1 ei voitu lukea").arg(key.Lista);
        sources.push_back(std::move(source));
    }
    // The customer's own setting decides how rows are combined, where CombineInvoices uses the
    // program's setting. It has to be read before first is moved away on the next line.
    const int mode = first->InvoicingCustomer ? first->InvoicingCustomer->RIVIYHDIS : 0;
    std::unique_ptr<BC1Myyntila> invoice = BuildCombinedInvoice(std::move(first), sources, mode);
    // The customer's total leaves with the documents it counts.
    const auto leaveTotal = [this, customer](BC1Myyntila&) {
        try {
            TDB1AMyynkeyt totals(older_, true, QString::fromLatin1(kPeriodicTotalsTable));
            totals.SetRangeInt(customer);
            totals.VEKTable->First();
            // Each delete shortens the range and leaves the cursor on what follows, so the loop
            // has no Next; adding one would skip rows.
            while (!totals.VEKTable->Eof())
                totals.VEKTable->Delete();
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            return 1;
        }
        return 0;
    };
    // The sources' key rows move from the periodic stage to processed by the
    // store itself: the list's cursor may show another customer.
    if (SaveCombinedInvoice(*invoice, sources, {}, leaveTotal) != 0)
        return QStringLiteral("laskun tallennus ei onnistunut, asiakkaan tilaukset jäivät ennalleen");
    return PrintCombinedInvoice(*invoice);
}

// Offers to add each customer's unpaid interest to the documents of the list, one question per
// document. A no goes on to the next document and leaves the claims as they were. A failure stops
// the run, but documents already saved keep their interest rows.
int StageRuns::AddInterestToOrders() {
    if (!StartRun())
        return 25;
    if (!table_.Active())
        return 1;
    // The totals are derived from the claims: made again before they are offered.
    if (RebuildInterestTotals(older_) != 0) {
        failure_ = QStringLiteral("Korkosaatavia ei voitu koota, korkoja ei lisätty.");
        ShowErrorMessage(kTextOnly, failure_);
        return 1;
    }
    // The keys are collected first because locking and saving below move the same cursor this loop
    // walks with. Rows that cannot be read are passed over.
    std::vector<SalesKeyRecord> keys;
    try {
        for (table_.First(); !table_.Eof(); table_.Next()) {
            SalesKeyRecord key;
            if (ReadKeyRecordOfTable(&table_, &key) == 0)
                keys.push_back(key);
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    const QString totalsTable = QString::fromLatin1(kInterestTotalsTable);
    for (const SalesKeyRecord& listed : keys) {
        // The customer's total and claims; no total: the next document.
        SalesKeyRecord total;
        std::vector<SalesKeyRecord> claims;
        try {
            TDB1AMyynkeyt totals(older_, true, totalsTable);
            if (!totals.LocateInt(QStringLiteral("LaskuasID"), listed.LaskuasID))
                continue;
            if (totals.ReadKeyRecord(&total, 0) != 0)
                return 1;
            // Read anew for each document: when a customer has two documents and the first has
            // billed the claims, the second finds none and is skipped.
            claims = ReadInterestClaims(older_, listed.LaskuasID);
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            return 1;
        }
        if (claims.empty())
            continue;
        const QString question = QStringLiteral("Lisätään korkosumma ") + QString::number(total.Laskusumma, 'f', 2) +
                                 QStringLiteral(" FIM\nMyyntilista : ") + QString::number(listed.Lista) +
                                 QStringLiteral("\nAsiakas     : ") + KeyLaskunimi(listed);
        if (AskQuestion(kTextOnly, question) != kResultYes)
            continue;
        SalesKeyRecord key;
        if (!LocateAndLock(listed.Lista, key)) {
            Fail(listed.Lista, QStringLiteral("riviä ei voitu lukita"), {});
            return 1;
        }
        std::unique_ptr<BC1Myyntila> order = Load(key);
        if (!order) {
            CancelEdit();
            Fail(listed.Lista, QStringLiteral("tilausta ei voitu lukea"), {});
            return 1;
        }
        // Converts the claims from marks to the currency of the order. A rate equal to FimPerEur
        // gives 1 and leaves the amounts alone, a rate of 1 gives FimPerEur, and a missing rate
        // (0) counts as 1 instead of dividing by zero.
        const double factor = order->Laskutuskurssi != 0 ? FimPerEur / order->Laskutuskurssi : 1.0;
        AppendInterestRows(*order, claims, factor);
        // The claims go with the save that bills them, or stay.
        const std::int32_t customer = listed.LaskuasID;
        // Holds the claims by reference, which is enough as the save is finished before this round
        // of the loop ends. Only the claims that were read and billed are passed for deletion.
        const auto leaveClaims = [this, customer, &claims](BC1Myyntila&) {
            return DeleteInterestClaims(older_, customer, claims);
        };
        // The target is the list's own stage, so the document stays where it is and is not marked
        // as moving.
        const int result = SaveThroughOrder(*order, listState_, 0, leaveClaims, false);
        CancelEdit();
        if (result != 0) {
            Fail(listed.Lista, QStringLiteral("tallennus ei onnistunut"), {});
            return 1;
        }
    }
    try {
        table_.First();
    } catch (const store::StoreError& error) {
        qCWarning(lcSalesStages) << "returning to the first row:" << error.message();
    }
    return 0;
}

// Moves back orders that have no rows left to processed. It works in two passes, because a move
// deletes the key row from the table the first pass is walking through.
int StageRuns::RemoveBackOrdersWithoutRows() {
    failure_.clear();
    if (!table_.Active())
        return 1;
    std::vector<std::int32_t> empty;
    try {
        TDB1AMyynrivi rows(older_, true);
        // Reads through the list's own cursor, so it follows the loop's Next without a table of
        // its own.
        TDB1AMyynkeyt keys(&table_);
        SalesKeyRecord key;
        for (table_.First(); !table_.Eof(); table_.Next()) {
            if (keys.ReadKeyRecord(&key, 0) != 0)
                return 1;
            const std::int32_t list = key.Lista;
            // The range holds the rows of one list only; being at the end right after First means
            // there are none.
            rows.VEKTable->SetRange({list}, {list});
            rows.VEKTable->First();
            if (rows.VEKTable->Eof())
                empty.push_back(list);
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    for (std::size_t i = 0; i < empty.size(); ++i) {
        SalesKeyRecord key;
        // MoveDirectly expects the key row to be locked, so it is tried only when the lock
        // succeeded.
        if (!LocateAndLock(empty[i], key) || MoveDirectly(empty[i], SalesState::kProcessed, 0, false) != 0) {
            // Counts the lists after the failed one: if the second of three fails, one is reported
            // as left.
            StageSelection left(empty.begin() + static_cast<std::ptrdiff_t>(i) + 1, empty.end());
            Fail(empty[i], QStringLiteral("siirto käsiteltyihin ei onnistunut"), left);
            return 1;
        }
    }
    try {
        table_.First();
    } catch (const store::StoreError& error) {
        qCWarning(lcSalesStages) << "returning to the first row:" << error.message();
    }
    return 0;
}

} // namespace orvel
