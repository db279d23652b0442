#pragma once

#include "data/sales/sales_key_record.h"
#include "sales/store/sales_document_save.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace orvel {

class BC1Myyntila;
class OlderTableCursor;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// The reminder fee proposed for an invoice: the fee setting (markkas) in
// whole euro cents, rounded half away from zero, times the ordinal of this
// reminder (earlier reminders + 1). In euros, exact to the cent.
double ReminderFeeFor(double feeSettingMarkkas, int earlierReminders);

// What the receivables runs print through: the sales document print
// controller in the program, a recorder in tests.
class ReceivablesPrinter {
public:
    virtual ~ReceivablesPrinter() = default;
    // kind 1 delivery note, 2 invoice, 17 payment reminder; destination 0
    // printer, 1 preview, 2 electronic; noticeText 0, 1 the reminder text, 2
    // none. Throws what the print controller throws.
    virtual void PrintDocument(BC1Myyntila& order, int kind, int destination, int noticeText) = 0;
};

// One invoice's answers in a reminder run. The notice-text choice carries
// over from one invoice to the next; the fee flag is set again for each.
struct ReminderChoice {
    int noticeText = 0; // 0 "Huomautusteksti 1", 1 "Huomautusteksti 2", 2 "Ei tekstiä"
    bool addFee = true;
    double fee = 0; // euros
};

// The reminder dialog of one invoice: the key as read (Huomautuksia the
// earlier reminders) and the run's choice, which the dialog changes; false
// when the user cancelled.
using ReminderQuestion = std::function<bool(const SalesKeyRecord& key, ReminderChoice& choice)>;

// The rows a run works on, by list number, first handled first. A handled
// row leaves it; after a failure it and the rest stay.
using ReceivableSelection = std::deque<std::int32_t>;

// How a credit note is saved into the paid stage with the numbers it takes
// (the order window's save in the program): the writes join the credit
// note's own transaction and fail it when they fail. 0 when saved.
using CreditNoteSave = std::function<int(BC1Myyntila& note, const SalesDocumentSave::TransactionWrites& writes)>;

// Steps after which a test makes a write fail, to see it roll back.
enum class ReceivableStep { None, TargetRow, SourceDeleted, Balance };

// The runs of the receivables list (stage 200) over its selected invoices:
// printing, payment reminders, returning invoices to invoicing, crediting a
// whole invoice, and moving one to the paid stage by hand. Each invoice's
// writes are one store transaction: all of them stand, or none.
//
// A run stops at the first invoice it cannot handle; the messages of the
// failure appear as it happens, and Failure() names the invoice and why.
//
// The paid list (210) runs the same print over its own table (kinds 1
// delivery note, 2 invoice, 3 cash invoice) and moves rows back with
// MoveCurrentToReceivables.
class ReceivablesRuns {
public:
    // table: the list's cursor on MYYNSAAT; older, database: the stores
    // (null: the session's).
    ReceivablesRuns(OlderTableCursor& table, TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    ~ReceivablesRuns();

    void SetPrinter(ReceivablesPrinter* printer) { printer_ = printer; }
    void SetCreditNoteSave(CreditNoteSave save) { creditNoteSave_ = std::move(save); }
    void SetProducts(TDB1ATuotteet* products) { products_ = products; }
    void FailAfter(ReceivableStep step) { failAfter_ = step; }

    // Prints each selected invoice (kind 1 delivery note, 2 invoice, 3 cash
    // invoice); a
    // reminder run (kind 17) asks the question for each invoice, adds the fee
    // to the printed order and, once printed, counts the reminder in the key
    // row's Huomautuksia. A reminder for an invoice not yet due (its net date
    // today or later) is printed only when the user answers Yes to a warning;
    // No stops the run there. Outside reminder runs a print that is not a preview
    // asks the print question (5 or 6) first. An interest invoice printed as
    // anything but an invoice or reminder stops with error 23. 0 when every
    // selected invoice was handled.
    int PrintSelected(ReceivableSelection& selection, int kind, int destination, bool reminder,
                      const ReminderQuestion& ask = {});
    // Each selected invoice back to invoicing (LASKUTUS) marked as returned
    // (Toiminta 0x20), out of receivables, its sum off the customer's balance.
    int ReturnToInvoicing(ReceivableSelection& selection);
    // Each selected invoice, after confirm with "Hyvitetään lasku <n>\n<name>",
    // gets a credit note saved into the paid stage with new numbers, and
    // itself goes to the paid stage as fully credited (Laskulaji 4, Tilapaiva
    // its invoice date), its sum off the customer's balance. The credit note
    // is printed as an invoice once stored. Without a credit-note save
    // nothing is credited.
    int CreditWholeInvoices(ReceivableSelection& selection, const std::function<bool(const QString&)>& confirm);
    // The current row to the paid stage after question 36; the balance stays.
    int MoveCurrentToPaid();
    // Over the paid list's table: the current row back to receivables after
    // question 37, unchanged (Tilapaiva still the booking date); the balance,
    // the order header's state and the payments received stay.
    int MoveCurrentToReceivables();

    const QString& Failure() const { return failure_; }

private:
    bool ReminderDueAccepted(const BC1Myyntila& order);
    bool LocateAndLock(std::int32_t list, SalesKeyRecord& key);
    std::unique_ptr<BC1Myyntila> Load(const SalesKeyRecord& key);
    int CountReminder(std::int32_t list);
    int ReturnOne(std::int32_t list, SalesKeyRecord key);
    int CreditOne(const SalesKeyRecord& key);
    int WriteCredited(std::int32_t list);
    void Fail(std::int32_t list, const QString& reason, const ReceivableSelection& left);
    // The current row moved as it is into the target stage after the question.
    int MoveCurrentTo(int question, int targetState);
    void CancelEdit();
    void Refresh();
    bool Fails(ReceivableStep step) const { return failAfter_ == step; }

    OlderTableCursor& table_;
    TVEK1Database* older_;
    TVEK3Database* database_;
    TDB1ATuotteet* products_ = nullptr;
    ReceivablesPrinter* printer_ = nullptr;
    CreditNoteSave creditNoteSave_;
    ReceivableStep failAfter_ = ReceivableStep::None;
    QString failure_;
};

} // namespace orvel
