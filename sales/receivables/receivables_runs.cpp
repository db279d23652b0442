/*
 * Carries out the runs over open invoices: printing and reminding, returning to invoicing,
 * crediting in full, and moving the current row between stages. The first three work from the
 * front of a selection and remove a list number only when its invoice is done, so after a stop the
 * selection holds the failed invoice and those not reached. Each invoice is settled by itself; a
 * later failure does not undo earlier ones. Store changes that belong together share a
 * transaction, and a refused or failed run returns 1.
 */
#include "sales/receivables/receivables_runs.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/older_table.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/sales/sales_tables.h"
#include "platform/store/store_error.h"
#include "sales/earlier_documents/earlier_document_operations.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"

#include <exception>

namespace orvel {

namespace {

constexpr std::int16_t kInterestInvoiceKind = 3;
constexpr std::int16_t kFullyCreditedKind = 4;
constexpr int kInvoicePrint = 2;
constexpr int kReminderPrint = 17;
constexpr int kPreview = 1;

// The failed list is still at the front when this is called, so it is counted: if the second of
// five fails, the text says 4.
QString RowsLeftText(const ReceivableSelection& left) {
    if (left.empty())
        return {};
    return QStringLiteral("\nValituiksi jäi %1 riviä.").arg(left.size());
}

// The credit note is a new document whose rows remember the invoice's rows.
void MakeCreditNote(BC1Myyntila& order) {
    ForgetListNumber(order);
    TurnIntoCreditNote(order, 0);
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        // The id must be copied before it is cleared below. A row that already refers to another
        // row keeps that reference, and comment rows get none.
        if (row->IsComment == 0 && row->MyynriviIDOrg == 0)
            row->MyynriviIDOrg = row->MyynriviID;
        row->MyynriviID = 0;
        row->Lista = 0;
    }
    order.Myyntilista = 0;
    order.OriginalKey = SalesKeyRecord{};
}

} // namespace

double ReminderFeeFor(double feeSettingMarkkas, int earlierReminders) {
    const double cents = RoundHalfAway(feeSettingMarkkas / FimPerEur * 100.0, 0);
    return cents * (earlierReminders + 1) / 100.0;
}

ReceivablesRuns::ReceivablesRuns(OlderTableCursor& table, TVEK1Database* older, TVEK3Database* database)
    : table_(table), older_(older), database_(database != nullptr ? database : DefaultDatabase()) {}

ReceivablesRuns::~ReceivablesRuns() = default;

void ReceivablesRuns::CancelEdit() {
    CancelKeyRowEdit(&table_);
}

// A store error is only logged, because the runs call this after their writes are settled and a
// failed redisplay must not turn a finished invoice into a failed one.
void ReceivablesRuns::Refresh() {
    try {
        if (table_.Active())
            table_.Refresh();
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "refreshing" << table_.TableName() << ":" << error.message();
    }
}

// Keeps the text in failure_ and shows it at once. Callers pass the selection before removing the
// failed list from it.
void ReceivablesRuns::Fail(std::int32_t list, const QString& reason, const ReceivableSelection& left) {
    failure_ = QStringLiteral("Myyntilista %1 jäi käsittelemättä: %2").arg(list).arg(reason) + RowsLeftText(left);
    ShowErrorMessage(kTextOnly, failure_);
}

// When this returns true the row is locked and key holds its contents, so the caller has to
// release it with CancelEdit on its way out.
bool ReceivablesRuns::LocateAndLock(std::int32_t list, SalesKeyRecord& key) {
    return LocateAndLockKeyRow(&table_, list, &key);
}

std::unique_ptr<BC1Myyntila> ReceivablesRuns::Load(const SalesKeyRecord& key) {
    auto order = std::make_unique<BC1Myyntila>();
    if (ReadSalesOrder(order.get(), &key, products_, 0, older_) != 0)
        return nullptr;
    return order;
}

int ReceivablesRuns::CountReminder(std::int32_t list) {
    // Counted from the row as it stands now, in case another workstation
    // reminded the invoice while this one printed.
    SalesKeyRecord key;
    if (!LocateAndLock(list, key))
        return 1;
    TransactionGuard transaction(database_);
    int result = 1;
    if (transaction.Begun()) {
        // The count is raised on the key just read under the lock, not on the one PrintSelected
        // read before printing.
        key.Huomautuksia = static_cast<std::int16_t>(key.Huomautuksia + 1);
        result = UpdateKeyRecordOfTable(&table_, &key);
        if (result == 0 && Fails(ReceivableStep::TargetRow))
            result = 1;
    }
    // The edit is ended on success and on failure alike, so the row does not stay locked after the
    // count.
    CancelEdit();
    transaction.End(result);
    return result;
}

// An invoice due today still brings up the question, since only an earlier day counts as passed. A
// Nettopaiva of 0 is accepted without asking.
bool ReceivablesRuns::ReminderDueAccepted(const BC1Myyntila& order) {
    // An invoice whose due day has not passed is not late yet: reminding the
    // customer of it is rarely meant, so the user says so first.
    if (order.Nettopaiva == 0 || order.Nettopaiva < DateToDayNumber(QDate::currentDate()))
        return true;
    const QString due = DayNumberToDate(order.Nettopaiva).toString(QStringLiteral("d.M.yyyy"));
    return AskWarning(kTextOnly, QStringLiteral("Lasku %1 erääntyy vasta %2.\nTulostetaanko maksumuistutus ?")
                                     .arg(order.Laskunumero)
                                     .arg(due)) == kResultYes;
}

int ReceivablesRuns::PrintSelected(ReceivableSelection& selection, int kind, int destination, bool reminder,
                                   const ReminderQuestion& ask) {
    failure_.clear();
    // The question's code follows from the kind: an invoice, kind 2, asks question 6. Previews and
    // reminders skip it, and a refusal leaves failure_ empty.
    if (destination != kPreview && !reminder && AskQuestion(kind + 4) != kResultYes)
        return 1;
    // Declared outside the loop, so the notice text chosen for one reminder is offered again for
    // the next; the fee and its tick are set afresh for each invoice.
    ReminderChoice choice;
    while (!selection.empty()) {
        const std::int32_t list = selection.front();
        SalesKeyRecord key;
        if (!LocateAndLock(list, key)) {
            Fail(list, QStringLiteral("riviä ei voitu lukita"), selection);
            return 1;
        }
        // Nothing is written before the print: the row's lock is not held
        // while the print or its preview runs.
        CancelEdit();
        std::unique_ptr<BC1Myyntila> order = Load(key);
        if (!order) {
            Fail(list, QStringLiteral("laskua ei voitu lukea"), selection);
            return 1;
        }
        // Tested invoice by invoice, so those ahead of an interest invoice in the selection have
        // already been printed and removed when the run stops here.
        if (key.Laskulaji == kInterestInvoiceKind && kind != kInvoicePrint && kind != kReminderPrint) {
            ShowErrorMessage(kErrorNotPossible);
            Fail(list, QStringLiteral("korkolaskun voi tulostaa vain laskuna tai muistutuksena"), selection);
            return 1;
        }
        int noticeText = 0;
        if (reminder && !ReminderDueAccepted(*order)) {
            failure_ = QStringLiteral("Muistutusten tulostus keskeytettiin.");
            return 1;
        }
        if (reminder) {
            choice.addFee = true;
            // Huomautuksia is the number of earlier reminders: 0 gives the single fee, 1 gives
            // double.
            choice.fee = ReminderFeeFor(Settings().ReminderFee, key.Huomautuksia);
            // An empty ask counts as a refusal and stops the run.
            if (!ask || !ask(key, choice)) {
                failure_ = QStringLiteral("Muistutusten tulostus keskeytettiin.");
                return 1;
            }
            order->AddReminderFee = choice.addFee ? 1 : 0;
            order->ReminderFee = choice.addFee ? choice.fee : 0;
            noticeText = choice.noticeText;
        }
        // Called after the reminder fee has been set on the order, so that the totals are computed
        // with it in place.
        order->CalcTotals(SalesState::kReceivables, SalesState::kReceivables);
        try {
            if (printer_ != nullptr)
                printer_->PrintDocument(*order, kind, destination, noticeText);
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "printing list" << list << ":" << error.what();
            Fail(list, QStringLiteral("tulostus ei onnistunut: ") + QString::fromUtf8(error.what()), selection);
            Refresh();
            return 1;
        }
        // The reminder is counted only once the print call has returned without an exception; a
        // failed print leaves the count as it was.
        if (reminder && CountReminder(list) != 0) {
            Fail(list, QStringLiteral("muistutusta ei voitu merkitä"), selection);
            Refresh();
            return 1;
        }
        selection.pop_front();
        Refresh();
    }
    return 0;
}

// Expects the row already located and locked by the caller. The key is a copy, so the flag set
// here does not reach the caller's key.
int ReceivablesRuns::ReturnOne(std::int32_t list, SalesKeyRecord key) {
    // Or-ed in, so the other flags in Toiminta are kept.
    key.Toiminta = static_cast<std::int16_t>(key.Toiminta | SalesKeyFlags::kReturnedInvoice);
    int result = 1;
    try {
        // Opened before the transaction: a table made on a new data set
        // inside it would go with a rollback.
        TDB1AMyynkeyt invoicing(older_, true, SalesStageTableName(SalesState::kInvoicing));
        TransactionGuard transaction(database_);
        if (!transaction.Begun()) {
            CancelEdit();
            return 1;
        }
        result = invoicing.WriteKeyRecord(&key, 0);
        if (result == 0 && Fails(ReceivableStep::TargetRow))
            result = 1;
        if (result == 0) {
            // The edit on the source row is ended before the row is deleted through the same
            // cursor.
            CancelEdit();
            result = DeleteKeyRowOfTable(&table_, list);
        }
        if (result == 0 && Fails(ReceivableStep::SourceDeleted))
            result = 1;
        if (result == 0)
            result = CDAO3Sidosdet::AddToBalance(key.LaskuasID, -key.Laskusumma);
        if (result == 0 && Fails(ReceivableStep::Balance))
            result = 1;
        transaction.End(result);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        result = 1;
    }
    // Covers the ways out that never reached the cancel before the delete, such as a failed write
    // to invoicing.
    CancelEdit();
    return result;
}

int ReceivablesRuns::ReturnToInvoicing(ReceivableSelection& selection) {
    failure_.clear();
    while (!selection.empty()) {
        const std::int32_t list = selection.front();
        SalesKeyRecord key;
        if (!LocateAndLock(list, key)) {
            Fail(list, QStringLiteral("riviä ei voitu lukita"), selection);
            return 1;
        }
        // ReturnOne takes over the lock obtained above and releases it whether it succeeds or not.
        if (ReturnOne(list, key) != 0) {
            Refresh();
            Fail(list, QStringLiteral("palautus laskutukseen ei onnistunut"), selection);
            return 1;
        }
        selection.pop_front();
        Refresh();
    }
    return 0;
}

// Runs as the extra writes of the credit note's save, inside that transaction, and therefore opens
// none of its own. A result other than 0 tells the save that the crediting failed. The row is
// located and read again here under lock, because CreditWholeInvoices read it without one.
int ReceivablesRuns::WriteCredited(std::int32_t list) {
    SalesKeyRecord key;
    if (!LocateAndLock(list, key))
        return 1;
    key.Laskulaji = kFullyCreditedKind;
    // The paid row takes the invoice's own date, not the day of the crediting.
    key.Tilapaiva = key.Laskupaiva;
    TDB1AMyynkeyt paid(older_, true, SalesStageTableName(SalesState::kPaid));
    int result = WriteSalesKey(paid, list, &key);
    if (result == 0 && Fails(ReceivableStep::TargetRow))
        result = 1;
    CancelEdit();
    if (result == 0)
        result = DeleteKeyRowOfTable(&table_, list);
    if (result == 0 && Fails(ReceivableStep::SourceDeleted))
        result = 1;
    if (result == 0)
        result = CDAO3Sidosdet::AddToBalance(key.LaskuasID, -key.Laskusumma);
    if (result == 0 && Fails(ReceivableStep::Balance))
        result = 1;
    return result;
}

// Loads the invoice, turns the copy in memory into a credit note and saves it together with the
// move of the invoice to the paid stage. Printing comes after the save, and its failure does not
// change the result.
int ReceivablesRuns::CreditOne(const SalesKeyRecord& key) {
    if (!creditNoteSave_) {
        qCWarning(lcSales) << "no credit-note save: list" << key.Lista << "not credited";
        return 1;
    }
    std::unique_ptr<BC1Myyntila> order = Load(key);
    if (!order)
        return 1;
    MakeCreditNote(*order);
    const std::int32_t list = key.Lista;
    // Store errors are caught inside the callback, so the save sees a failure code from it instead
    // of a StoreError. The list number is captured by value, apart from the order, whose own
    // numbers MakeCreditNote has reset.
    const SalesDocumentSave::TransactionWrites writes = [this, list](BC1Myyntila&) {
        try {
            return WriteCredited(list);
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            return 1;
        }
    };
    const int result = creditNoteSave_(*order, writes);
    // Needed when the writes stopped before ending their edit, or threw with the row still locked.
    CancelEdit();
    Refresh();
    if (result != 0)
        return 1;
    try {
        if (printer_ != nullptr)
            printer_->PrintDocument(*order, kInvoicePrint, 0, 0);
    } catch (const std::exception& error) {
        // The crediting stands; only its paper is missing.
        qCWarning(lcSales) << "printing the credit note of list" << list << ":" << error.what();
        failure_ = QStringLiteral("Hyvityslaskun %1 tulostus ei onnistunut: ").arg(order->Key.Lasku) +
                   QString::fromUtf8(error.what());
        ShowErrorMessage(kTextOnly, failure_);
    }
    return 0;
}

int ReceivablesRuns::CreditWholeInvoices(ReceivableSelection& selection,
                                         const std::function<bool(const QString&)>& confirm) {
    failure_.clear();
    while (!selection.empty()) {
        const std::int32_t list = selection.front();
        SalesKeyRecord key;
        try {
            // The order of the tests matters: Locate needs an active table, and the key is read
            // from the row that Locate found. No lock is taken, so none is held while the question
            // is open.
            if (!table_.Active() || !table_.Locate(QStringLiteral("Lista"), {list}) ||
                ReadKeyRecordOfTable(&table_, &key) != 0) {
                Fail(list, QStringLiteral("laskua ei voitu lukea"), selection);
                return 1;
            }
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            Fail(list, QStringLiteral("laskua ei voitu lukea"), selection);
            return 1;
        }
        const QString question =
            QStringLiteral("Hyvitetään lasku ") + QString::number(key.Lasku) + QLatin1Char('\n') + KeyLaskunimi(key);
        // A refusal, or an empty confirm, ends the whole run and not just this invoice; failure_
        // stays empty, which tells it from an error.
        if (!confirm || !confirm(question))
            return 1;
        if (CreditOne(key) != 0) {
            Fail(list, QStringLiteral("hyvitys ei onnistunut"), selection);
            return 1;
        }
        selection.pop_front();
    }
    return 0;
}

// Works on the cursor's current row and not on a selection. The question comes last in the test,
// so nothing is asked when there is no row to move.
int ReceivablesRuns::MoveCurrentTo(int question, int targetState) {
    failure_.clear();
    if (!table_.Active() || table_.IsEmpty() || AskQuestion(question) != kResultYes)
        return 1;
    // The append to the target and the delete here are one transaction.
    TDB1AMyynkeyt source(&table_);
    const int result = MoveKeyRow(&source, SalesStageTableName(targetState));
    Refresh();
    return result;
}

int ReceivablesRuns::MoveCurrentToPaid() {
    return MoveCurrentTo(kQuestionMoveToPaid, SalesState::kPaid);
}

int ReceivablesRuns::MoveCurrentToReceivables() {
    return MoveCurrentTo(kQuestionMoveToReceivables, SalesState::kReceivables);
}

} // namespace orvel
