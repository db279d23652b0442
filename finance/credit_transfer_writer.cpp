/*
 * Turns the component tree of one payment message into XML elements and saves them. The
 * constructor sets up the document and keeps the message element in message_, under which
 * WriteGrpHdr and WritePmtInf hang their blocks. From there each method creates the wrapper
 * element of a component that is set and hands it down as the parent, until a leaf method writes
 * the text. The header block has to be written before the payment blocks, as the schema puts it
 * first, and SaveTrimmed comes last. Nothing here validates the message: values are formatted as
 * they are given.
 */
#include "finance/credit_transfer_writer.h"

#include "core/date_helpers.h"
#include "core/sepa_accounts.h"
#include "finance/credit_transfer.h"
#include "finance/finance_logging.h"

#include <QSaveFile>

#include <cmath>
#include <cstdlib>

namespace orvel {

namespace {

// Shared by party names and address lines, so a change here moves both limits.
constexpr int kNameLength = 70;
constexpr int kRemittanceLength = 140;

// A text element, only when the text is not empty after cleaning.
void WriteSepaText(XmlElement parent, const QString& name, const QString& text, int maxLength = 0) {
    // Cleaning comes before the empty test, so a text of nothing but blanks or tabs also leaves no
    // element behind. A maxLength of 0 means no cut.
    const QString clean = CreditTransferText(text, maxLength);
    if (clean.isEmpty())
        return;
    parent.CreateChildElement(name).CreateChildText(clean);
}

// Skips the cleaning and the empty test of WriteSepaText. Callers pass only texts formatted here
// from numbers and dates; free text from a user belongs in WriteSepaText.
void WriteAlways(XmlElement parent, const QString& name, const QString& text) {
    parent.CreateChildElement(name).CreateChildText(text);
}

} // namespace

QString CreditTransferNamespace() {
    return QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.02");
}

long long CreditTransferCents(double amount) {
    // Infinity and NaN have no whole number of cents, and the result of llround would be
    // unspecified for them, so they count as 0.
    if (!std::isfinite(amount))
        return 0;
    // Halves go away from zero in both directions: 0.125 gives 13 cents and -0.125 gives -13.
    return std::llround(amount * 100.0);
}

// Works from whole cents, so that rounding is finished before the amount is split: 1234.5 becomes
// 123450 cents, then 1234 and 50. A rounding that carries over, such as 0.999, comes out as
// "1.00".
QString CreditTransferAmount(double amount) {
    const long long cents = CreditTransferCents(amount);
    const long long whole = std::llabs(cents) / 100;
    const long long part = std::llabs(cents) % 100;
    // The sign is written separately because the whole part can be 0: -5 cents splits into 0 and 5
    // and must give "-0.05". It is taken from the rounded cents, so -0.004 becomes "0.00" without
    // a sign. The cents are padded to two digits.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(part, 2, 10, QLatin1Char('0'));
}

QString CreditTransferTimestamp(const QDateTime& local) {
    // The offset is in seconds, east of UTC positive. The sign is read from it before abs, and the
    // hours and minutes are split from the absolute value: -12600 gives 210 minutes and so
    // "-03:30".
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString CreditTransferText(const QString& text, int maxLength) {
    QString clean = text;
    // Each control character is replaced by one blank and inner blanks are not merged, so a CR LF
    // inside a text leaves two blanks.
    for (QChar& c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    // Trimmed before the cut, so that leading blanks do not use up the allowed length.
    clean = clean.trimmed();
    // A cut can fall just after a blank, hence the second trim: "Matti Virtanen" cut to 6 is
    // "Matti " and ends up as "Matti".
    if (maxLength > 0 && clean.size() > maxLength)
        clean = clean.left(maxLength).trimmed();
    return clean;
}

TUIX4Sepatilisiirto::TUIX4Sepatilisiirto() : TVEK4XMLFrame(XmlOutputCharset::Utf8) {
    // The same string serves as the default namespace and as the first half of the schemaLocation
    // pair, which must be equal for a validator to find the schema.
    const QByteArray ns = CreditTransferNamespace().toUtf8();
    VekObjModel->LoadMemory("<?xml version='1.0' encoding='UTF-8' ?><Document xmlns=\"" + ns +
                            "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns +
                            " pain.001.001.02.xsd\"/>");
    message_ = VekObjModel->DocumentElement().CreateChildElement(QStringLiteral("pain.001.001.02"));
}

// The transaction count and control sum are copied from the header, not worked out from the
// blocks, so the caller must have them right before this call.
void TUIX4Sepatilisiirto::WriteGrpHdr(const GroupHeader1& header) {
    XmlElement element = message_.CreateChildElement(QStringLiteral("GrpHdr"));
    WriteSepaText(element, QStringLiteral("MsgId"), header.MsgId);
    WriteAlways(element, QStringLiteral("CreDtTm"), CreditTransferTimestamp(header.CreDtTm));
    WriteAlways(element, QStringLiteral("NbOfTxs"), QString::number(header.NbOfTxs));
    WriteAlways(element, QStringLiteral("CtrlSum"), CreditTransferAmount(header.CtrlSum));
    WriteSepaText(element, QStringLiteral("Grpg"), header.Grpg);
    if (const PartyIdentification8* party = header.InitgPty())
        WriteParty(element.CreateChildElement(QStringLiteral("InitgPty")), *party);
}

// The write order is the element order of the schema, so a new element has to be put in at its own
// place and not at the end. Components that are not set are left out together with their wrapper
// element.
void TUIX4Sepatilisiirto::WritePmtInf(const PaymentInstructionInformation1& block) {
    XmlElement element = message_.CreateChildElement(QStringLiteral("PmtInf"));
    WriteSepaText(element, QStringLiteral("PmtInfId"), block.PmtInfId);
    WriteSepaText(element, QStringLiteral("PmtMtd"), block.PmtMtd);
    if (const PaymentTypeInformation1* type = block.PmtTpInf())
        WritePmtTpInf(element.CreateChildElement(QStringLiteral("PmtTpInf")), *type);
    // The date is held as a day number and converted to a calendar date for the ISO form.
    WriteAlways(element, QStringLiteral("ReqdExctnDt"),
                DayNumberToDate(block.ReqdExctnDt).toString(QStringLiteral("yyyy-MM-dd")));
    if (const PartyIdentification8* debtor = block.Dbtr())
        WriteParty(element.CreateChildElement(QStringLiteral("Dbtr")), *debtor);
    if (const CashAccount7* account = block.DbtrAcct())
        WriteAccount(element.CreateChildElement(QStringLiteral("DbtrAcct")), *account);
    if (const BranchAndFinancialInstitutionIdentification3* agent = block.DbtrAgt())
        WriteAgent(element.CreateChildElement(QStringLiteral("DbtrAgt")), *agent);
    WriteSepaText(element, QStringLiteral("ChrgBr"), block.ChrgBr);
    // The transaction is dereferenced without a test, so every index below the count must yield
    // one.
    for (int i = 0; i < block.CdtTrfTxInfCount(); ++i)
        WriteCdtTrfTxInf(element.CreateChildElement(QStringLiteral("CdtTrfTxInf")), *block.GetCdtTrfTxInf(i));
}

// The caller has already created the CdtTrfTxInf element and passes it as parent. A component that
// is set gets its wrapper even if all its texts turn out empty; only a null component leaves
// nothing.
void TUIX4Sepatilisiirto::WriteCdtTrfTxInf(XmlElement parent,
                                           const CreditTransferTransactionInformation1& transaction) {
    if (const PaymentIdentification1* id = transaction.PmtId())
        WritePmtId(parent.CreateChildElement(QStringLiteral("PmtId")), *id);
    if (const PaymentTypeInformation1* type = transaction.PmtTpInf())
        WritePmtTpInf(parent.CreateChildElement(QStringLiteral("PmtTpInf")), *type);
    if (const AmountType2Choice* amount = transaction.Amt())
        WriteAmt(parent.CreateChildElement(QStringLiteral("Amt")), *amount);
    if (const BranchAndFinancialInstitutionIdentification3* agent = transaction.CdtrAgt())
        WriteAgent(parent.CreateChildElement(QStringLiteral("CdtrAgt")), *agent);
    if (const PartyIdentification8* creditor = transaction.Cdtr())
        WriteParty(parent.CreateChildElement(QStringLiteral("Cdtr")), *creditor);
    if (const CashAccount7* account = transaction.CdtrAcct())
        WriteAccount(parent.CreateChildElement(QStringLiteral("CdtrAcct")), *account);
    if (const RemittanceInformation1* remittance = transaction.RmtInf())
        WriteRmtInf(parent.CreateChildElement(QStringLiteral("RmtInf")), *remittance);
}

void TUIX4Sepatilisiirto::WritePmtId(XmlElement parent, const PaymentIdentification1& id) {
    WriteSepaText(parent, QStringLiteral("EndToEndId"), id.EndToEndId);
}

void TUIX4Sepatilisiirto::WritePmtTpInf(XmlElement parent, const PaymentTypeInformation1& type) {
    WriteSepaText(parent, QStringLiteral("InstrPrty"), type.InstrPrty);
    if (const ServiceLevel2Choice* level = type.SvcLvl())
        WriteSvcLvl(parent.CreateChildElement(QStringLiteral("SvcLvl")), *level);
}

void TUIX4Sepatilisiirto::WriteSvcLvl(XmlElement parent, const ServiceLevel2Choice& level) {
    WriteSepaText(parent, QStringLiteral("Cd"), level.Cd);
}

// The amount is written even when it is zero, as "0.00", and the currency goes into the Ccy
// attribute instead of an element of its own.
void TUIX4Sepatilisiirto::WriteAmt(XmlElement parent, const AmountType2Choice& amount) {
    XmlElement element = parent.CreateChildElement(QStringLiteral("InstdAmt"));
    element.SetAttribute(QStringLiteral("Ccy"), CreditTransferText(amount.Ccy));
    element.CreateChildText(CreditTransferAmount(amount.InstdAmt));
}

void TUIX4Sepatilisiirto::WriteAgent(XmlElement parent, const BranchAndFinancialInstitutionIdentification3& agent) {
    if (const FinancialInstitutionIdentification5Choice* institution = agent.FinInstnId())
        WriteFinInstnId(parent.CreateChildElement(QStringLiteral("FinInstnId")), *institution);
}

void TUIX4Sepatilisiirto::WriteFinInstnId(XmlElement parent,
                                          const FinancialInstitutionIdentification5Choice& institution) {
    WriteSepaText(parent, QStringLiteral("BIC"), ElectronicBic(institution.BIC));
}

// Serves the initiating party, the debtor and the creditor alike, so a change here shows in all
// three places.
void TUIX4Sepatilisiirto::WriteParty(XmlElement parent, const PartyIdentification8& party) {
    WriteSepaText(parent, QStringLiteral("Nm"), party.Nm, kNameLength);
    if (const PostalAddress1* address = party.PstlAdr())
        WritePstlAdr(parent.CreateChildElement(QStringLiteral("PstlAdr")), *address);
    if (const Party2Choice* id = party.Id())
        WritePartyId(parent.CreateChildElement(QStringLiteral("Id")), *id);
}

// Each line that is not empty gets its own AdrLine element; empty ones drop out and the next line
// takes their place.
void TUIX4Sepatilisiirto::WritePstlAdr(XmlElement parent, const PostalAddress1& address) {
    for (const QString& line : address.AdrLine)
        WriteSepaText(parent, QStringLiteral("AdrLine"), line, kNameLength);
    WriteSepaText(parent, QStringLiteral("Ctry"), address.Ctry);
}

void TUIX4Sepatilisiirto::WritePartyId(XmlElement parent, const Party2Choice& id) {
    if (const OrganisationIdentification2* organisation = id.OrgId())
        WriteOrgId(parent.CreateChildElement(QStringLiteral("OrgId")), *organisation);
}

void TUIX4Sepatilisiirto::WriteOrgId(XmlElement parent, const OrganisationIdentification2& organisation) {
    WriteSepaText(parent, QStringLiteral("BkPtyId"), organisation.BkPtyId);
}

void TUIX4Sepatilisiirto::WriteAccount(XmlElement parent, const CashAccount7& account) {
    if (const AccountIdentification3Choice* id = account.Id())
        WriteAccountId(parent.CreateChildElement(QStringLiteral("Id")), *id);
    WriteSepaText(parent, QStringLiteral("Ccy"), account.Ccy);
}

void TUIX4Sepatilisiirto::WriteAccountId(XmlElement parent, const AccountIdentification3Choice& id) {
    WriteSepaText(parent, QStringLiteral("IBAN"), ElectronicIban(id.IBAN));
}

// Free text and a structured reference are independent here: if both are set, both are written,
// Ustrd first.
void TUIX4Sepatilisiirto::WriteRmtInf(XmlElement parent, const RemittanceInformation1& remittance) {
    WriteSepaText(parent, QStringLiteral("Ustrd"), remittance.Ustrd, kRemittanceLength);
    if (const StructuredRemittanceInformation6* structured = remittance.Strd())
        WriteStrd(parent.CreateChildElement(QStringLiteral("Strd")), *structured);
}

void TUIX4Sepatilisiirto::WriteStrd(XmlElement parent, const StructuredRemittanceInformation6& structured) {
    if (const CreditorReferenceInformation1* reference = structured.CdtrRefInf())
        WriteCdtrRefInf(parent.CreateChildElement(QStringLiteral("CdtrRefInf")), *reference);
    WriteSepaText(parent, QStringLiteral("AddtlRmtInf"), structured.AddtlRmtInf, kRemittanceLength);
}

// The reference is passed without a maximum length, unlike the remittance texts, so it is never
// shortened.
void TUIX4Sepatilisiirto::WriteCdtrRefInf(XmlElement parent, const CreditorReferenceInformation1& reference) {
    if (const CreditorReferenceType1* type = reference.CdtrRefTp())
        WriteCdtrRefTp(parent.CreateChildElement(QStringLiteral("CdtrRefTp")), *type);
    WriteSepaText(parent, QStringLiteral("CdtrRef"), reference.CdtrRef);
}

void TUIX4Sepatilisiirto::WriteCdtrRefTp(XmlElement parent, const CreditorReferenceType1& type) {
    WriteSepaText(parent, QStringLiteral("Cd"), type.Cd);
}

// Formatted output puts the elements on lines of their own, and trimming then removes the indent
// and any CR before CR LF is added. For example "<a>\n  <b/>\n" splits into three parts, the empty
// last one is not counted, and the result is "<a>\r\n<b/>\r\n". The formatting switch stays on in
// the document afterwards.
QByteArray TUIX4Sepatilisiirto::TrimmedBytes() {
    VekObjModel->SetFormattedOutput(true);
    const QByteArray indented = VekObjModel->SaveToMemory();
    QByteArray trimmed;
    trimmed.reserve(indented.size());
    const QList<QByteArray> lines = indented.split('\n');
    // The output ends with a line feed, which leaves an empty last line.
    const qsizetype count = !lines.isEmpty() && lines.last().trimmed().isEmpty() ? lines.size() - 1 : lines.size();
    for (qsizetype i = 0; i < count; ++i)
        trimmed += lines[i].trimmed() + "\r\n";
    return trimmed;
}

void TUIX4Sepatilisiirto::SaveTrimmed(const QString& fileName) {
    OutputPath = fileName;
    // The bytes are built before the file is opened, so an error while building them leaves the
    // disk untouched.
    const QByteArray trimmed = TrimmedBytes();
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and puts it under the real name only in commit. If
    // opening, writing or committing fails, the tests stop there, and an existing file of that
    // name keeps its content. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(trimmed) != trimmed.size() || !file.commit()) {
        qCWarning(lcFinance).noquote() << "cannot write" << fileName << file.errorString();
        throw XmlFileError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(fileName, file.errorString()));
    }
}

} // namespace orvel
