#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

class COB1Ostokeyt;
class DO3Ostolama;
class TDB1AOstokeyt;
class TDB1AOstotila;
class TDB3Ostolama;
class TVEK1Database;
class TVEK3Database;

// What a payment run did, for the message the list shows after it.
struct PaymentRunOutcome {
    int result = 0; // PayInvoices' result
    int booked = 0; // payments booked and kept
    QString file;   // full path of the file written for the bank; empty when none
};

// The notice shown after a run: how many payments were booked and the file's
// path, or that no file was made (with what makes one when the run asked for
// a file). Empty when the run booked nothing and failed: its own messages
// have said why.
QString PaymentRunSummary(const PaymentRunOutcome& outcome, bool withFile);

// The payment run of the payment-run list: it books every payment waiting in
// OSTOLAMA and, when asked, first writes them into a pain.001.001.02
// credit-transfer file for the company's bank. It walks the rows of the
// list's table in the table's current order.
//
// Booking one payment: a new OSTOSUOR row, the payable's key row lowered in
// OSTOVELK or moved to OSTOMAKS with the order marked paid (state 210), and
// the OSTOLAMA row removed.
//
// What may never happen here is a payment sent without its booking or booked
// twice, so:
// - with a file, every booking of the run is one transaction; the file is
//   written under a temporary name and gets its own name only after the
//   commit; a failed booking rolls all of them back and deletes the file;
// - without a file, each payment is one transaction of its own;
// - the payees' IBANs and BICs, the count and the control sum are checked
//   before the file is written, and any fault refuses the whole run.
class PaymentRun {
public:
    // table: the list's OSTOLAMA table, open. paymentFileName: the list's
    // CBUS3Ostolama::PaymentFileName, the name of the last file built. The
    // databases default to the session's (the older one to module 4).
    PaymentRun(TDB3Ostolama& table, QString& paymentFileName, TVEK3Database* database = nullptr,
               TVEK1Database* older = nullptr);
    ~PaymentRun();
    PaymentRun(const PaymentRun&) = delete;
    PaymentRun& operator=(const PaymentRun&) = delete;

    // True when no row has a posting difference (EROTUS not zero at two
    // decimals); otherwise "Laskussa " + OMALASKUNO + " on maksuerotusta" has
    // been shown for the first such row.
    bool CheckDifferences();
    // Gives every row without a voucher number (TOSITE 0) the next number of
    // series 11, all in one transaction. False when the transaction was
    // refused or a number could not be taken or stored (nothing numbered).
    bool AssignVoucherNumbers();
    // Builds the file when one is due (a bank account whose file flag is set),
    // into a temporary file that PayInvoices renames. Clears PaymentFileName
    // first. False, after the message, when the file cannot be made: several
    // accounts, a missing bank-file folder, a non-euro or mixed currency, a
    // credit, a missing or foreign supplier, a missing country code, message
    // or message type, a payee IBAN or BIC that fails its check, a file that
    // cannot be written. True when the run may go on, also without a file.
    bool BuildPaymentFile();
    // The run: CheckDifferences, AssignVoucherNumbers, with a file
    // BuildPaymentFile, then the bookings. Anything refused before the
    // bookings books nothing. Returns 0 when every row was booked.
    int PayInvoices(bool withFile);
    // PayInvoices, with what it booked and wrote.
    PaymentRunOutcome Run(bool withFile);

    // Lowers the payable's key row to AVOIMENA, or, when nothing stays open,
    // moves it from OSTOVELK to OSTOMAKS dated MAKSUPAIVA and marks the order
    // paid. 0 when done; 1 when the payable is not in OSTOVELK (named in a
    // message) or a write failed.
    int UpdatePayableKeyRow(const DO3Ostolama& payment, TDB1AOstokeyt& payables, TDB1AOstotila& orders,
                            TDB1AOstokeyt& paid);
    // Sets the purchase order's state to 210 (paid). 0 when set or when no
    // order has the list number; 1 when the write failed.
    int MarkOrderPaid(std::int32_t list, TDB1AOstotila& orders);

    // The full path of the file of the last run that wrote one; empty otherwise.
    const QString& WrittenFile() const { return writtenFile_; }

    // The clock of the file's date and creation time; the current local time
    // unless a test sets it.
    std::function<QDateTime()> Clock;
    // Called before each booking with the number of payments booked so far;
    // a test makes a booking fail by returning true.
    std::function<bool(int)> FailBooking;

private:
    int BookPayment(DO3Ostolama& payment, TDB1AOstokeyt& payables, TDB1AOstotila& orders, TDB1AOstokeyt& paid,
                    int booked);
    void DiscardPendingFile();

    // The payments of the pending file, in file order: each must be booked,
    // and nothing else, or the file would pay what is not booked.
    struct FiledPayment {
        std::int32_t invoice = 0;
        std::int32_t voucher = 0;
        long long cents = 0;
    };
    std::vector<FiledPayment> filed_;

    TDB3Ostolama& table_;
    QString& paymentFileName_;
    TVEK3Database* database_;
    TVEK1Database* older_;
    QString pendingFile_;
    QString finalFile_;
    QString writtenFile_;
    int booked_ = 0;
};

} // namespace orvel
