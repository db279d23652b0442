#include "finance/payment_run.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/sepa_accounts.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "data/frames/older_table.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "data/session.h"
#include "finance/credit_transfer.h"
#include "finance/credit_transfer_checks.h"
#include "finance/credit_transfer_writer.h"
#include "finance/finance_logging.h"
#include "finance/payment_file_names.h"
#include "finance/xml_frame.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace orvel {

namespace {

constexpr int kVoucherSeries = 11;
constexpr std::int16_t kPaidPurchaseState = 210;
const QString kFileRefused = QStringLiteral("Maksutiedostoa ei voida muodostaa\n");

// The settings of company bank account 1-4 (PANKKITILI 0-3).
struct CompanyBank {
    bool makesFiles = false;
    QString directory;
    QString serviceId;
    QString iban;
    QString bic;
};

std::optional<CompanyBank> CompanyBankOf(std::int32_t account) {
    const SettingsValues& s = Settings();
    switch (account) {
    case 0:
        return CompanyBank{s.BankMakePaymentFile1, s.BankFileDirectory1, s.BankPaymentServiceId1, s.BankIban1,
                           s.BankBic1};
    case 1:
        return CompanyBank{s.BankMakePaymentFile2, s.BankFileDirectory2, s.BankPaymentServiceId2, s.BankIban2,
                           s.BankBic2};
    case 2:
        return CompanyBank{s.BankMakePaymentFile3, s.BankFileDirectory3, s.BankPaymentServiceId3, s.BankIban3,
                           s.BankBic3};
    case 3:
        return CompanyBank{s.BankMakePaymentFile4, s.BankFileDirectory4, s.BankPaymentServiceId4, s.BankIban4,
                           s.BankBic4};
    default:
        return std::nullopt;
    }
}

// The supplier's own address (empty texts when it has none).
const DO3Sidososoite& SupplierAddress(const DO3Toimitta& supplier) {
    static const DO3Sidososoite kNoAddress;
    return supplier.Address ? *supplier.Address : kNoAddress;
}

void ShowText(const QString& text) {
    ShowErrorMessage(kTextOnly, text);
}

// The remittance of one transfer; an empty text when it is fine, else the
// reason the file cannot be made.
QString FillRemittance(CreditTransferTransactionInformation1& transfer, const DO3Ostolama& payment,
                       const QString& supplierName) {
    const QString first = payment.VIESTI1.trimmed();
    const QString second = payment.VIESTI2.trimmed();
    if (first.isEmpty())
        return QStringLiteral("Viestin puuttuu\n") + supplierName;
    switch (payment.VIESTITYYPPI) {
    case 1:
    case 7: {
        StructuredRemittanceInformation6& structured = *transfer.GetRmtInf()->GetStrd();
        CreditorReferenceInformation1& reference = *structured.GetCdtrRefInf();
        reference.CdtrRef = first;
        reference.GetCdtrRefTp()->Cd = QStringLiteral("SCOR");
        if (payment.VIESTITYYPPI == 7) {
            structured.AddtlRmtInf = second;
            if (second.isEmpty())
                return QStringLiteral("Veroviesti puuttuu\n") + supplierName;
        }
        return {};
    }
    case 2:
    case 5:
        transfer.GetRmtInf()->Ustrd = second.isEmpty() ? first : first + QLatin1Char(' ') + second;
        return {};
    default:
        return QStringLiteral("Viestin tyyppi puuttuu\n") + supplierName;
    }
}

} // namespace

PaymentRun::PaymentRun(TDB3Ostolama& table, QString& paymentFileName, TVEK3Database* database, TVEK1Database* older)
    : table_(table), paymentFileName_(paymentFileName),
      database_(database != nullptr ? database : GetSession()->GetDatabase()),
      older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()) {}

PaymentRun::~PaymentRun() {
    DiscardPendingFile();
}

void PaymentRun::DiscardPendingFile() {
    if (!pendingFile_.isEmpty() && QFile::exists(pendingFile_) && !QFile::remove(pendingFile_))
        qCWarning(lcFinance) << "payment file" << pendingFile_ << "could not be removed";
    pendingFile_.clear();
    finalFile_.clear();
    filed_.clear();
}

bool PaymentRun::CheckDifferences() {
    for (table_.VEKTable.First(); !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        if (table_.ReadInto(&row) != 0)
            continue;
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
    transaction.End(result);
    return result == 0;
}

bool PaymentRun::BuildPaymentFile() {
    paymentFileName_.clear();
    DiscardPendingFile();
    const SettingsValues& settings = Settings();
    if (!settings.BankMakePaymentFile1 && !settings.BankMakePaymentFile2 && !settings.BankMakePaymentFile3 &&
        !settings.BankMakePaymentFile4)
        return true;

    bool ok = true;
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
    if (!ok || !bank || !bank->makesFiles)
        return ok;
    // An empty folder would put the file wherever the program happens to run.
    if (bank->directory.trimmed().isEmpty()) {
        ShowText(kFileRefused + QStringLiteral("Pankkitilin %1 maksutiedostojen hakemisto puuttuu").arg(*account + 1));
        return false;
    }

    const QDateTime now = Clock ? Clock() : QDateTime::currentDateTime();
    const std::int32_t fileNumber = database_->NewPaymentFileNumber();
    Pain00100102 message;
    GroupHeader1& header = *message.GetGrpHdr();
    header.MsgId = PaymentMessageId(now.date(), fileNumber);
    header.CreDtTm = now;
    header.Grpg = QStringLiteral("MIXD");
    PartyIdentification8& initiator = *header.GetInitgPty();
    initiator.Nm = settings.CompanyName;
    initiator.GetPstlAdr()->AdrLine[0] = settings.CompanyStreet;
    initiator.GetPstlAdr()->AdrLine[1] = settings.CompanyPostal;
    initiator.GetPstlAdr()->Ctry = QStringLiteral("FI");

    int count = 0;
    double total = 0;
    QString currency;
    for (table_.VEKTable.First(); ok && !table_.VEKTable.Eof(); table_.VEKTable.Next()) {
        DO3Ostolama row;
        if (table_.ReadInto(&row) != 0 || row.OMALASKUNO == 0) {
            ShowText(QStringLiteral("Virhe luettaessa maksutietoja"));
            ok = false;
            break;
        }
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
        if (supplier->OSTOTYYPPI != 0 && supplier->OSTOTYYPPI != 1) {
            ShowText(kFileRefused + QStringLiteral("Maksuja ulkomaan toimittajille"));
            ok = false;
        }
        if (SupplierAddress(*supplier).MAAKOODI.trimmed().isEmpty()) {
            ShowText(kFileRefused + QStringLiteral("Maakoodi puuttuu toimittajalta ") + supplier->NIMI);
            ok = false;
        }
        if (!ok)
            break;
        // A payee account that fails its check would be paid to nobody, or
        // to somebody else.
        if (!IsSepaIban(supplier->IBAN)) {
            ShowText(kFileRefused + QStringLiteral("Virheellinen IBAN-tilinumero toimittajalla ") + supplier->NIMI);
            ok = false;
            break;
        }
        if (!IsValidBic(supplier->SWIFT)) {
            ShowText(kFileRefused + QStringLiteral("Virheellinen BIC-tunnus toimittajalla ") + supplier->NIMI);
            ok = false;
            break;
        }

        ++count;
        total += std::abs(row.MAKSETTU);
        filed_.push_back({row.OMALASKUNO, row.TOSITE, CreditTransferCents(std::abs(row.MAKSETTU))});
        PaymentInstructionInformation1& block = *message.AddPmtInf();
        block.PmtInfId = header.MsgId + QStringLiteral("-%1").arg(count);
        block.PmtMtd = QStringLiteral("TRF");
        block.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
        block.GetPmtTpInf()->GetSvcLvl()->Cd = QStringLiteral("SEPA");
        block.ReqdExctnDt = row.MAKSUPAIVA;
        block.GetDbtr()->Nm = settings.CompanyName;
        block.GetDbtr()->GetPstlAdr()->Ctry = QStringLiteral("FI");
        block.GetDbtr()->GetId()->GetOrgId()->BkPtyId = bank->serviceId;
        block.GetDbtrAcct()->GetId()->IBAN = bank->iban;
        block.GetDbtrAcct()->Ccy = QStringLiteral("EUR");
        block.GetDbtrAgt()->GetFinInstnId()->BIC = bank->bic;
        block.ChrgBr = QStringLiteral("SLEV");
        CreditTransferTransactionInformation1& transfer = *block.AddCdtTrfTxInf();
        transfer.GetPmtId()->EndToEndId = QStringLiteral("NOTPROVIDED");
        transfer.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
        transfer.GetAmt()->InstdAmt = std::abs(row.MAKSETTU);
        transfer.GetAmt()->Ccy = row.LASKUVALTUNNUS;
        transfer.GetCdtrAgt()->GetFinInstnId()->BIC = supplier->SWIFT;
        transfer.GetCdtr()->Nm = FitToLength(supplier->NIMI + supplier->NIMI2, 70).trimmed();
        transfer.GetCdtr()->GetPstlAdr()->AdrLine[0] = SupplierAddress(*supplier).LAHIOSOITE;
        transfer.GetCdtr()->GetPstlAdr()->AdrLine[1] = SupplierAddress(*supplier).POSTIOSOITE;
        transfer.GetCdtr()->GetPstlAdr()->Ctry = SupplierAddress(*supplier).MAAKOODI;
        transfer.GetCdtrAcct()->GetId()->IBAN = supplier->IBAN;
        const QString remittanceProblem = FillRemittance(transfer, row, supplier->NIMI);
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
    header.NbOfTxs = count;
    header.CtrlSum = std::abs(total);
    const QStringList problems = CreditTransferProblems(message);
    if (!problems.isEmpty()) {
        ShowText(kFileRefused + problems.first());
        return false;
    }
    const QString name = PaymentFileBaseName(now.date(), fileNumber);
    const QString path = QDir(bank->directory).filePath(name + PaymentFileExtension());
    // The bank takes only files named .XM: the temporary one is never taken.
    const QString temporary = path + QStringLiteral(".tmp");
    try {
        message.SaveToFile(temporary);
    } catch (const XmlFileError& error) {
        qCWarning(lcFinance).noquote() << "payment file not written:" << error.text();
        QFile::remove(temporary);
        ShowText(QStringLiteral("Laskumaksutiedostoa ei voitu taltioida"));
        return false;
    }
    std::vector<FiledPayment> filed = std::move(filed_);
    DiscardPendingFile();
    filed_ = std::move(filed);
    pendingFile_ = temporary;
    finalFile_ = path;
    paymentFileName_ = name;
    return true;
}

int PaymentRun::MarkOrderPaid(std::int32_t list, TDB1AOstotila& orders) {
    if (!orders.GotoId(list))
        return 0;
    COB1Ostotila order;
    int result = orders.EditReadInto(&order);
    if (result == 0) {
        order.Tila = kPaidPurchaseState;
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
    if (!IsZeroAt(payment.AVOIMENA, 2)) {
        key.Laskusumma = payment.AVOIMENA;
        return payables.UpdateObject(&key, 0);
    }
    key.Tilapaiva = payment.MAKSUPAIVA;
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
    if (result == 0)
        result = table_.DeleteRecord();
    if (result != 0)
        table_.VEKTable.Cancel();
    return result;
}

int PaymentRun::PayInvoices(bool withFile) {
    writtenFile_.clear();
    booked_ = 0;
    if (!CheckDifferences() || !AssignVoucherNumbers() || (withFile && !BuildPaymentFile())) {
        DiscardPendingFile();
        return 1;
    }
    const bool oneTransaction = !pendingFile_.isEmpty();
    TDB1AOstokeyt payables(older_, true, QStringLiteral("OSTOVELK"));
    TDB1AOstokeyt paid(older_, true, QStringLiteral("OSTOMAKS"));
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
        run->End(result);
        if (result != 0) {
            DiscardPendingFile();
            paymentFileName_.clear();
        } else if (QFile::rename(pendingFile_, finalFile_)) {
            writtenFile_ = finalFile_;
            pendingFile_.clear();
        } else {
            // The payments are booked: the file must reach the bank, so it
            // stays where it is and is named.
            ShowText(QStringLiteral("Maksutiedostoa %1 ei voitu nimetä tiedostoksi %2").arg(pendingFile_, finalFile_));
            writtenFile_ = pendingFile_;
            pendingFile_.clear();
            result = 1;
        }
    }
    // A file run's bookings stand only when its file was written.
    booked_ = oneTransaction && writtenFile_.isEmpty() ? 0 : booked;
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
