/*
 * Fills a SEPA credit transfer message from company settings, payment rows and suppliers.
 * StartSupplierPaymentMessage has to run first, because AddSupplierTransfer builds each block's id
 * from the header's message id. AddSupplierTransfer then adds one block holding one transfer and
 * finishes with its remittance, whose problem text it returns. It doesn't call
 * SupplierPaymentProblem, so a caller that wants the supplier checked does that separately.
 * Nothing is written to disk here.
 */
#include "finance/supplier_payment_message.h"

#include "core/sepa_accounts.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "data/parties/party_objects.h"
#include "data/purchases/payment_tables.h"
#include "finance/credit_transfer_writer.h"
#include "finance/payment_file_names.h"

#include <cmath>

namespace orvel {

std::optional<CompanyBank> CompanyBankOf(std::int32_t account) {
    const SettingsValues& s = Settings();
    // Accounts count from 0 and the settings from 1, so account 2 reads BankIban3. Other numbers
    // give nullopt, not a bank with empty fields.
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

const DO3Sidososoite& SupplierAddress(const DO3Toimitta& supplier) {
    // Static, because the function returns a reference that must outlive the call. Suppliers
    // without an address share this one object.
    static const DO3Sidososoite kNoAddress;
    return supplier.Address ? *supplier.Address : kNoAddress;
}

QString SupplierPaymentProblem(const DO3Toimitta& supplier) {
    // The checks run in a fixed order and the first that fails gives the message, so a supplier
    // with several problems shows them one at a time.
    if (supplier.OSTOTYYPPI != 0 && supplier.OSTOTYYPPI != 1)
        return QStringLiteral("Maksuja ulkomaan toimittajille");
    if (SupplierAddress(supplier).MAAKOODI.trimmed().isEmpty())
        return QStringLiteral("Maakoodi puuttuu toimittajalta ") + supplier.NIMI;
    if (!IsSepaIban(supplier.IBAN))
        return QStringLiteral("Virheellinen IBAN-tilinumero toimittajalla ") + supplier.NIMI;
    if (!IsValidBic(supplier.SWIFT))
        return QStringLiteral("Virheellinen BIC-tunnus toimittajalla ") + supplier.NIMI;
    return {};
}

namespace {

// The remittance of one transfer; an empty text when it is fine, else the
// reason the file cannot be made.
QString FillRemittance(CreditTransferTransactionInformation1& transfer, const DO3Ostolama& payment,
                       const QString& supplierName) {
    const QString first = payment.VIESTI1.trimmed();
    const QString second = payment.VIESTI2.trimmed();
    // The first message text is required whatever the type, so this comes before the switch. Both
    // texts are trimmed, and one of blanks alone counts as missing.
    if (first.isEmpty())
        return QStringLiteral("Viestin puuttuu\n") + supplierName;
    switch (payment.VIESTITYYPPI) {
    // Both types send the first text as a creditor reference with the code SCOR. Type 7 also
    // carries the second text as additional information and is refused without it; type 1 ignores
    // the second text.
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
        // The texts "Lasku 12" and "toukokuu" become "Lasku 12 toukokuu"; without a second text no
        // trailing blank is added.
        transfer.GetRmtInf()->Ustrd = second.isEmpty() ? first : first + QLatin1Char(' ') + second;
        return {};
    default:
        return QStringLiteral("Viestin tyyppi puuttuu\n") + supplierName;
    }
}

} // namespace

GroupHeader1& StartSupplierPaymentMessage(Pain00100102& message, const QDateTime& now, std::int32_t fileNumber) {
    const SettingsValues& settings = Settings();
    GroupHeader1& header = *message.GetGrpHdr();
    // The id depends on the day and the file number alone, so two messages of one day need
    // different numbers to be told apart.
    header.MsgId = PaymentMessageId(now.date(), fileNumber);
    header.CreDtTm = now;
    header.Grpg = QStringLiteral("MIXD");
    PartyIdentification8& initiator = *header.GetInitgPty();
    initiator.Nm = settings.CompanyName;
    initiator.GetPstlAdr()->AdrLine[0] = settings.CompanyStreet;
    initiator.GetPstlAdr()->AdrLine[1] = settings.CompanyPostal;
    initiator.GetPstlAdr()->Ctry = QStringLiteral("FI");
    return header;
}

QString AddSupplierTransfer(Pain00100102& message, int index, const DO3Ostolama& row, const DO3Toimitta& supplier,
                            const CompanyBank& bank) {
    const SettingsValues& settings = Settings();
    PaymentInstructionInformation1& block = *message.AddPmtInf();
    // A message id of "M" and index 2 give "M-2". The index must differ for each block of a
    // message to keep these ids unique.
    block.PmtInfId = message.GetGrpHdr()->MsgId + QStringLiteral("-%1").arg(index);
    block.PmtMtd = QStringLiteral("TRF");
    block.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
    block.GetPmtTpInf()->GetSvcLvl()->Cd = QStringLiteral("SEPA");
    block.ReqdExctnDt = row.MAKSUPAIVA;
    block.GetDbtr()->Nm = settings.CompanyName;
    block.GetDbtr()->GetPstlAdr()->Ctry = QStringLiteral("FI");
    block.GetDbtr()->GetId()->GetOrgId()->BkPtyId = bank.serviceId;
    block.GetDbtrAcct()->GetId()->IBAN = bank.iban;
    block.GetDbtrAcct()->Ccy = QStringLiteral("EUR");
    block.GetDbtrAgt()->GetFinInstnId()->BIC = bank.bic;
    block.ChrgBr = QStringLiteral("SLEV");
    CreditTransferTransactionInformation1& transfer = *block.AddCdtTrfTxInf();
    transfer.GetPmtId()->EndToEndId = QStringLiteral("NOTPROVIDED");
    transfer.GetPmtTpInf()->InstrPrty = QStringLiteral("NORM");
    // The sign is dropped, so a row of -125.50 is sent as 125.50. The amount goes out in the row's
    // own currency, while the debtor account above is always marked EUR.
    transfer.GetAmt()->InstdAmt = std::abs(row.MAKSETTU);
    transfer.GetAmt()->Ccy = row.LASKUVALTUNNUS;
    transfer.GetCdtrAgt()->GetFinInstnId()->BIC = supplier.SWIFT;
    // The two name fields are joined with nothing between them before being fitted to 70
    // characters; trimming comes last, so blanks at the ends don't reach the message.
    transfer.GetCdtr()->Nm = FitToLength(supplier.NIMI + supplier.NIMI2, 70).trimmed();
    transfer.GetCdtr()->GetPstlAdr()->AdrLine[0] = SupplierAddress(supplier).LAHIOSOITE;
    transfer.GetCdtr()->GetPstlAdr()->AdrLine[1] = SupplierAddress(supplier).POSTIOSOITE;
    transfer.GetCdtr()->GetPstlAdr()->Ctry = SupplierAddress(supplier).MAAKOODI;
    transfer.GetCdtrAcct()->GetId()->IBAN = supplier.IBAN;
    // The block was added to the message before this step, so when a reason comes back the message
    // already contains it and shouldn't be sent.
    return FillRemittance(transfer, row, supplier.NIMI);
}

} // namespace orvel
