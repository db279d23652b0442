/*
 * Books the supplier payments waiting in the caller's table and can first write them into a bank
 * file. PayInvoices drives the run: leftover files, the difference check, voucher numbers, the
 * file, then the bookings. BuildPaymentFile hands its result over in file_ and filed_, and a set
 * file_ turns the bookings into one transaction over the filed payments; otherwise the table's
 * rows are booked one by one. BookPayment turns a waiting row into a payment row, has
 * UpdatePayableKeyRow settle the payable and removes the waiting row. Int results are 0 for
 * success, and the first other value stops the bookings.
 */
#include "finance/payment_run.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/sepa_accounts.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "data/finance/outgoing_files.h"
#include "data/frames/older_table.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "data/session.h"
#include "finance/credit_transfer.h"
#include "finance/credit_transfer_checks.h"
#include "finance/credit_transfer_writer.h"
#include "finance/finance_logging.h"
#include "finance/payment_file_names.h"
#include "finance/supplier_payment_message.h"
#include "finance/xml_frame.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace orvel {

namespace {

constexpr int kVoucherSeries = 11;
const QString kFileRefused = QStringLiteral("Maksutiedostoa ei voida muodostaa\n");

void ShowText(const QString& text) {
    ShowErrorMessage(kTextOnly, text);
}

} // namespace

// Keeps references to the table and the file name, so both must outlive the run; the name is
// written back to the caller. The session is asked for a database only when none was given.
PaymentRun::PaymentRun(TDB3Ostolama& table, QString& paymentFileName, TVEK3Database* database, TVEK1Database* older)
    : table_(table), paymentFileName_(paymentFileName),
      database_(database != nullptr ? database : GetSession()->GetDatabase()),
      older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()) {}

PaymentRun::~PaymentRun() {
    DiscardPendingFile();
}

// Drops the file and its list of payments together, because the list describes that file alone.
// BuildPaymentFile calls it before starting, and PayInvoices when a run is given up.
void PaymentRun::DiscardPendingFile() {
    file_.reset();
    filed_.clear();
}

bool PaymentRun::CheckDifferences() {
    for (table_.VEKTable.First(); !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        if (table_.ReadInto(&row) != 0)
            continue;
        // Compared at two decimals, so 0.004 left by arithmetic passes while 0.01 stops the run.
        if (!IsZeroAt(row.EROTUS, 2)) {
            ShowText(QStringLiteral("Laskussa %1 on maksuerotusta").arg(row.OMALASKUNO));
            return false;
        }
    }
    return true;
}

bool PaymentRun::AssignVoucherNumbers() {
    TransactionGuard transaction(database_);
    if (!transaction.Begun())
        return false;
    int result = 0;
    for (table_.VEKTable.First(); result == 0 && !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        // Numbered rows are skipped, so a repeated run keeps their numbers and takes new ones only
        // for rows still at 0.
        if (table_.ReadInto(&row) != 0 || row.TOSITE != 0)
            continue;
        // Read again under the row's lock: another copy may have numbered it.
        result = table_.EditReadInto(&row);
        if (result != 0)
            break;
        if (row.TOSITE != 0) {
            table_.VEKTable.Cancel();
            continue;
        }
        std::int32_t number = 0;
        result = CDAO3Numesarj::TakeNextNumber(kVoucherSeries, number);
        if (result == 0) {
            row.TOSITE = number;
            result = table_.UpdateObject(&row, 0);
        }
        if (result != 0)
            table_.VEKTable.Cancel();
    }
    // A nonzero result undoes the whole transaction, so numbers stored on earlier rows go too.
    transaction.End(result);
    return result == 0;
}

bool PaymentRun::BuildPaymentFile() {
    paymentFileName_.clear();
    DiscardPendingFile();
    const SettingsValues& settings = Settings();
    // With no account flagged for files the answer is still true: file_ stays empty and
    // PayInvoices books row by row.
    if (!settings.BankMakePaymentFile1 && !settings.BankMakePaymentFile2 && !settings.BankMakePaymentFile3 &&
        !settings.BankMakePaymentFile4)
        return true;

    bool ok = true;
    // The first pass only settles the company account, from the first readable row, so that the
    // folder can be checked before a file number is asked for.
    std::optional<std::int32_t> account;
    for (table_.VEKTable.First(); !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        if (table_.ReadInto(&row) != 0)
            continue;
        if (!account) {
            account = row.PANKKITILI;
        } else if (row.PANKKITILI != *account) {
            ShowErrorMessage(kErrorOneBankAccountOnly);
            ok = false;
        }
    }
    const std::optional<CompanyBank> bank = account ? CompanyBankOf(*account) : std::nullopt;
    // No readable row, an account without bank data or one that makes no files all end here
    // without a file; only differing accounts make the answer false.
    if (!ok || !bank || !bank->makesFiles)
        return ok;
    // An empty folder would put the file wherever the program happens to run.
    if (bank->directory.trimmed().isEmpty()) {
        // Rows count accounts from 0 and the text from 1, so account 0 is named as 1.
        ShowText(kFileRefused + QStringLiteral("Pankkitilin %1 maksutiedostojen hakemisto puuttuu").arg(*account + 1));
        return false;
    }

    // Read once, so that the group header's time and the date in the file name agree even when the
    // run passes midnight.
    const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
    const std::int32_t fileNumber = database_->NewPaymentFileNumber();
    Pain00100102 message;
    // The header is a reference into the message, so the count and sum set after the loop reach
    // the written file.
    GroupHeader1& header = StartSupplierPaymentMessage(message, now, fileNumber);
    int count = 0;
    Cents total = 0;
    QString currency;
    for (table_.VEKTable.First(); ok && !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        // Stricter than the first pass: every row has to be in the file, so an unreadable one or
        // one with invoice number 0 refuses it.
        if (table_.ReadInto(&row) != 0 || row.OMALASKUNO == 0) {
            ShowText(QStringLiteral("Virhe luettaessa maksutietoja"));
            ok = false;
            break;
        }
        // Checked again, because the table may have changed since the first pass, or a row skipped
        // there can now be read.
        if (row.PANKKITILI != *account) {
            ShowErrorMessage(kErrorOneBankAccountOnly);
            ok = false;
            break;
        }
        if (currency.isEmpty())
            currency = row.LASKUVALTUNNUS;
        if (row.LASKUVALTUNNUS != currency) {
            ShowText(kFileRefused + QStringLiteral("Maksuja useammassa valuuttassa"));
            ok = false;
            break;
        }
        // Payments are held as negative amounts, -100.50 for 100.50 to pay, so a positive one is a
        // credit. The 0.001 margin lets rounding noise around zero through.
        if (row.MAKSETTU > 0.001) {
            ShowText(kFileRefused + QStringLiteral("Hyvityslaskuja ei voi maksattaa"));
            ok = false;
            break;
        }
        const std::unique_ptr<DO3Toimitta> supplier = CDAO3Toimitta::FindById(row.TOIMITTAID, 0, database_);
        if (!supplier) {
            ShowErrorMessage(kErrorSupplierNotFound, row.TOIMITTANIMI1);
            ok = false;
            break;
        }
        const QString supplierProblem = SupplierPaymentProblem(*supplier);
        if (!supplierProblem.isEmpty()) {
            ShowText(kFileRefused + supplierProblem);
            ok = false;
            break;
        }

        ++count;
        total += ToCents(std::abs(row.MAKSETTU));
        // Invoice, voucher and cents identify the payment when PayInvoices looks it up again,
        // which is why the voucher numbers have to be given before the file is built.
        filed_.push_back({row.OMALASKUNO, row.TOSITE, CreditTransferCents(std::abs(row.MAKSETTU))});
        const QString remittanceProblem = AddSupplierTransfer(message, count, row, *supplier, *bank);
        if (!remittanceProblem.isEmpty()) {
            ShowText(kFileRefused + remittanceProblem);
            ok = false;
        }
    }
    if (!ok || count == 0)
        return ok;
    // A file is due: it carries euros only.
    if (currency != QLatin1String("EUR")) {
        ShowText(kFileRefused + QStringLiteral("Maksuja voi maksattaa tiedostolla vain euroina"));
        return false;
    }
    // Set before the check below, which needs the finished message; only the first problem it
    // finds is shown.
    header.NbOfTxs = count;
    header.CtrlSum = ToEuros(total);
    const QStringList problems = CreditTransferProblems(message);
    if (!problems.isEmpty()) {
        ShowText(kFileRefused + problems.first());
        return false;
    }
    const QString name = PaymentFileBaseName(now.date(), fileNumber);
    const QString path = QDir(bank->directory).filePath(name + PaymentFileExtension());
    // Written whole under a temporary name that the bank never takes; it gets
    // its own name only after the bookings committed.
    auto file = std::make_unique<OutgoingFile>(database_);
    QByteArray bytes;
    try {
        bytes = message.SaveToMemory();
    } catch (const XmlFileError& error) {
        ShowText(error.text());
        return false;
    }
    if (!file->Write(path, bytes)) {
        qCWarning(lcFinance).noquote() << "payment file" << path << "not written:" << file->ErrorString();
        ShowText(QStringLiteral("Laskumaksutiedostoa ei voitu taltioida"));
        return false;
    }
    // The list is moved out while DiscardPendingFile empties the members, then put back beside the
    // new file. file_ and the file name are set only here, after the write succeeded, so an
    // earlier return leaves neither behind.
    std::vector<FiledPayment> filed = std::move(filed_);
    DiscardPendingFile();
    filed_ = std::move(filed);
    file_ = std::move(file);
    paymentFileName_ = name;
    return true;
}

int PaymentRun::MarkOrderPaid(std::int32_t list, TDB1AOstotila& orders) {
    if (!orders.GotoId(list))
        return 0;
    COB1Ostotila order;
    int result = orders.EditReadInto(&order);
    if (result == 0) {
        order.Tila = PurchaseState::kPaid;
        result = orders.UpdateObject(&order, 0);
    }
    if (result != 0)
        ShowText(QStringLiteral("Ostotilauksen %1 tilaa ei voitu merkitä maksetuksi").arg(list));
    return result;
}

int PaymentRun::UpdatePayableKeyRow(const DO3Ostolama& payment, TDB1AOstokeyt& payables, TDB1AOstotila& orders,
                                    TDB1AOstokeyt& paid) {
    if (!payables.LocateInt(QStringLiteral("Sisainenlasku"), payment.OMALASKUNO)) {
        ShowText(QStringLiteral("Ostolaskua %1 ei löydy maksamattomista laskuista").arg(payment.OMALASKUNO));
        return 1;
    }
    COB1Ostokeyt key;
    int result = payables.EditReadInto(&key);
    if (result != 0)
        return result;
    // A part payment keeps the key row: 100 invoiced with 40 left open lowers Laskusumma to 40. An
    // open amount of 0.004 counts as paid and moves the row on.
    if (!IsZeroAt(payment.AVOIMENA, 2)) {
        key.Laskusumma = payment.AVOIMENA;
        return payables.UpdateObject(&key, 0);
    }
    key.Tilapaiva = payment.MAKSUPAIVA;
    // Copied to the paid table before the delete, so a failed append leaves the payable where it
    // was. Cancel then closes the edit on the source row, whatever the append gave.
    result = paid.AppendObject(&key);
    payables.VEKTable->Cancel();
    if (result != 0)
        return result;
    // A key row left behind in OSTOVELK would be offered for payment again.
    result = payables.DeleteRecord();
    if (result != 0)
        return result;
    return MarkOrderPaid(payment.OSTOLISTA, orders);
}

int PaymentRun::BookPayment(DO3Ostolama& payment, TDB1AOstokeyt& payables, TDB1AOstotila& orders, TDB1AOstokeyt& paid,
                            int booked) {
    if (FailBooking && FailBooking(booked))
        return 1;
    // The row is read again under its lock: a row another copy has booked
    // meanwhile is gone or locked, and this booking fails instead of paying
    // the invoice a second time.
    if (table_.EditReadInto(&payment) != 0)
        return 1;
    payment.KPKAUSI = static_cast<std::int16_t>(DayNumberToDate(payment.MAKSUPAIVA).year());
    payment.SIIRTOTIED = paymentFileName_.trimmed();
    payment.FimAmounts = 0;
    // The waiting payment is a DO3Ostosuor: written as it is.
    TDB3Ostosuor payments(database_, true);
    int result = payments.AppendObject(&payment);
    if (result == 0)
        result = UpdatePayableKeyRow(payment, payables, orders, paid);
    // The waiting row is deleted last, after the payment and key rows are written. On any failure
    // its edit is cancelled, and the caller ends the transaction with the same result.
    if (result == 0)
        result = table_.DeleteRecord();
    if (result != 0)
        table_.VEKTable.Cancel();
    return result;
}

int PaymentRun::PayInvoices(bool withFile) {
    // Reset first, so a run refused early does not report the file or the count of the one before.
    writtenFile_.clear();
    booked_ = 0;
    // What a run killed after its commit left goes out first, and what a
    // run killed before it left goes away.
    const QStringList unfinished = FinishOutgoingBankFiles(database_);
    if (!unfinished.isEmpty())
        ShowText(unfinished.join(QLatin1Char('\n')));
    // The order matters: a posting difference refuses the run before voucher numbers are taken,
    // and the numbers have to exist before the file's payments are listed.
    if (!CheckDifferences() || !AssignVoucherNumbers() || (withFile && !BuildPaymentFile())) {
        DiscardPendingFile();
        return 1;
    }
    // Decided by the file, not by withFile: a run that asked for one but had none due books row by
    // row.
    const bool oneTransaction = file_ != nullptr;
    TDB1AOstokeyt payables(older_, true, PurchaseStageTableName(PurchaseState::kPayable));
    TDB1AOstokeyt paid(older_, true, PurchaseStageTableName(PurchaseState::kPaid));
    TDB1AOstotila orders(older_, true);

    std::unique_ptr<TransactionGuard> run;
    if (oneTransaction) {
        run = std::make_unique<TransactionGuard>(database_);
        if (!run->Begun()) {
            DiscardPendingFile();
            paymentFileName_.clear();
            return 1;
        }
    }
    int result = 0;
    int booked = 0;
    std::int32_t failedInvoice = 0;
    try {
        // A file run books exactly the payments of its file: one that another
        // copy booked meanwhile, or that was changed, fails the run.
        for (const FiledPayment& filed : filed_) {
            DO3Ostolama payment;
            // The lookup goes by invoice and voucher, and the amount must still match in cents: a
            // payment filed at 100.50 and since changed to 90.00 counts as not found.
            const bool found =
                table_.LocateValues(QStringLiteral("OMALASKUNO;TOSITE"), {filed.invoice, filed.voucher}, 2) &&
                table_.ReadInto(&payment) == 0 && CreditTransferCents(std::abs(payment.MAKSETTU)) == filed.cents;
            result = found ? BookPayment(payment, payables, orders, paid, booked) : 1;
            if (!found)
                ShowText(QStringLiteral("Laskun %1 maksu ei ole enää maksettavana").arg(filed.invoice));
            if (result != 0) {
                failedInvoice = filed.invoice;
                break;
            }
            ++booked;
        }
        // Starts over at the first row each time, since a booked row is deleted and the table
        // shrinks until it is empty. A failure has to break out, or the same row would come up
        // again without end.
        for (table_.VEKTable.First(); !oneTransaction && !table_.VEKTable.Eof(); table_.VEKTable.First()) {
            DO3Ostolama payment;
            if (table_.ReadInto(&payment) != 0 || payment.OMALASKUNO == 0) {
                ShowText(QStringLiteral("Virhe luettaessa maksutietoja"));
                result = 1;
                break;
            }
            if (oneTransaction) {
                result = BookPayment(payment, payables, orders, paid, booked);
            } else {
                TransactionGuard transaction(database_);
                // Each payment commits by itself, so those booked before a failure stay booked. A
                // transaction that did not begin counts as a failed booking.
                result = transaction.Begun() ? BookPayment(payment, payables, orders, paid, booked) : 1;
                transaction.End(result);
            }
            if (result != 0) {
                failedInvoice = payment.OMALASKUNO;
                break;
            }
            ++booked;
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        result = 1;
    }
    if (oneTransaction) {
        bool committed = false;
        bool uncertain = false;
        try {
            // The file's record commits with the bookings, so a copy killed
            // before the file is named leaves it to be named at the next start.
            if (result == 0)
                file_->RecordPending();
            run->End(result);
            committed = result == 0;
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            // A commit that failed on its way may have committed all the same:
            // the file stays for the next run or start, which finds its record
            // or not.
            uncertain = result == 0;
            result = 1;
        }
        if (committed)
            OutgoingFileCommitted();
        if (!committed) {
            // LetGo goes before DiscardPendingFile, which destroys the object and here must leave
            // the temporary file in place.
            if (uncertain)
                file_->LetGo();
            DiscardPendingFile();
            paymentFileName_.clear();
        } else if (file_->Finish()) {
            writtenFile_ = file_->Path();
            file_.reset();
        } else {
            // The payments are booked: the file must reach the bank. It
            // stays recorded, and the next run or start names it.
            ShowText(QStringLiteral("Maksutiedostoa %1 ei voitu nimetä tiedostoksi %2")
                         .arg(file_->TemporaryPath(), file_->Path()));
            writtenFile_ = file_->TemporaryPath();
            file_->LetGo();
            file_.reset();
            // Reported as a failure although the bookings stand; as booked_ is then above 0, the
            // summary still names the temporary file.
            result = 1;
        }
    }
    // A file run's bookings stand only when its file was written.
    booked_ = oneTransaction && writtenFile_.isEmpty() ? 0 : booked;
    // Rows with invoice number 0 are refused before they are booked, so 0 can mean that there is
    // no invoice to name.
    if (failedInvoice != 0)
        ShowText(oneTransaction ? QStringLiteral("Laskun %1 maksua ei voitu kirjata.\nMaksuja ei kirjattu eikä "
                                                 "maksutiedostoa muodostettu.")
                                      .arg(failedInvoice)
                                : QStringLiteral("Laskun %1 maksua ei voitu kirjata.").arg(failedInvoice));
    return result;
}

PaymentRunOutcome PaymentRun::Run(bool withFile) {
    PaymentRunOutcome outcome;
    outcome.result = PayInvoices(withFile);
    outcome.booked = booked_;
    outcome.file = writtenFile_;
    return outcome;
}

QString PaymentRunSummary(const PaymentRunOutcome& outcome, bool withFile) {
    if (outcome.booked == 0 && outcome.result != 0)
        return {};
    QString text = outcome.booked == 0   ? QStringLiteral("Maksuja ei kirjattu.")
                   : outcome.booked == 1 ? QStringLiteral("Kirjattiin 1 maksu.")
                                         : QStringLiteral("Kirjattiin %1 maksua.").arg(outcome.booked);
    if (!outcome.file.isEmpty())
        return text + QStringLiteral("\nMaksutiedosto: ") + QDir::toNativeSeparators(outcome.file);
    text += QStringLiteral("\nMaksutiedostoa ei muodostettu.");
    if (withFile && outcome.booked > 0)
        text += QStringLiteral("\nTiedosto muodostetaan euromääräisistä maksuista pankkitililtä, jolle on valittu "
                               "\"Muod. laskunmaksutied.\" (Asetukset > Yritystiedot).");
    return text;
}

} // namespace orvel
