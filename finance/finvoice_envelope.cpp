/*
 * Builds the routing envelope of an e-invoice and joins it to the saved invoice file. The envelope
 * class adds a header and a body to an empty SOAP root and saves it under a name made from the
 * invoice's date and number; WriteHeader must run before WriteBody, as SOAP wants the header
 * first. FinishEInvoiceFiles then works on the saved files as lines of bytes and not as XML,
 * because the joined file holds two root elements one after the other. File errors are logged and
 * thrown as XmlFileError, except a failed delete at the end.
 */
#include "finance/finvoice_envelope.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_records.h"
#include "finance/finance_logging.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdlib>

namespace orvel {

namespace {

constexpr char kMessageHeaderSchema[] = "http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd";
constexpr char kFinvoiceSchemaLocation[] = "http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoice.xsd";

QByteArray EnvelopeTemplate() {
    return QByteArrayLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
                             " xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:eb=\"") +
           kMessageHeaderSchema + QByteArrayLiteral("\"/>");
}

QString InvoiceDateText(const COB1Myyntila& order) {
    return DayNumberToDate(order.Laskupaiva).toString(QStringLiteral("yyyyMMdd"));
}

// Six digits are a minimum, not a limit: 123 gives "000123", while 1234567 stays whole.
QString InvoiceNumberText(const COB1Myyntila& order) {
    return QString::asprintf("%06ld", static_cast<long>(order.Laskunumero));
}

// Used both for eb:MessageId in the header and for the manifest's xlink:href in the body. The two
// must be equal for the manifest to point at this message, so both take it from here.
QString MessageId(const COB1Myyntila& order) {
    return InvoiceDateText(order) + QLatin1Char('-') + InvoiceNumberText(order);
}

void WriteParty(XmlElement header, const QString& side, const QString& partyId, const QString& role) {
    XmlElement party = header.CreateChildElement(side);
    party.CreateChildElement(QStringLiteral("eb:PartyId")).CreateChildText(RemoveSpaces(partyId));
    party.CreateChildElement(QStringLiteral("eb:Role")).CreateChildText(role);
}

void WriteText(XmlElement parent, const QString& name, const QString& text) {
    parent.CreateChildElement(name).CreateChildText(text);
}

struct LetterReference {
    QByteArray reference;
    char letter;
};

// The same bytes in ISO-8859-1 and ISO-8859-15.
const LetterReference kLetters[] = {
    {"&#228;", '\xE4'}, {"&#246;", '\xF6'}, {"&#229;", '\xE5'},
    {"&#196;", '\xC4'}, {"&#214;", '\xD6'}, {"&#197;", '\xC5'},
};

QList<QByteArray> ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcFinance).noquote() << "cannot read" << path << file.errorString();
        throw XmlFileError(QStringLiteral("Tiedostoa %1 ei voi lukea: %2").arg(path, file.errorString()));
    }
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece; that last piece goes and the CRs
    // are chopped, leaving "a" and "b". An empty file gives no lines. Just one empty piece is
    // removed, so a blank line at the end of the file survives.
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    // WriteLines adds CR LF to each line, so a CR kept here would be doubled.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

void WriteLines(const QString& path, const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure leaves
    // the earlier file as it was. That matters because both callers overwrite a file they have
    // just read.
    QSaveFile file(path);
    // The order of the tests counts: commit is reached only after the file was opened and every
    // byte was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFinance).noquote() << "cannot write" << path << file.errorString();
        throw XmlFileError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
    }
}

QByteArray WithLetters(QByteArray line) {
    // Each pass works on the result of the one before. References other than these six stay in the
    // line as they are.
    for (const LetterReference& letter : kLetters)
        line = ReplaceCharacterReference(std::move(line), letter.reference, letter.letter);
    return line;
}

// Leading and trailing blanks and control characters removed.
QByteArray Trimmed(const QByteArray& line) {
    qsizetype start = 0;
    qsizetype end = line.size();
    // The cast is needed where char is signed: the byte E4 would then be negative, count as less
    // than a blank and be trimmed off the end of a line. A line of blanks only comes out empty.
    while (start < end && static_cast<unsigned char>(line.at(start)) <= ' ')
        ++start;
    while (end > start && static_cast<unsigned char>(line.at(end - 1)) <= ' ')
        --end;
    return line.mid(start, end - start);
}

} // namespace

// The charset given here agrees with the bytes in kLetters, so the envelope and the invoice lines
// joined to it share one encoding.
TUIX4FinvoiceSoap::TUIX4FinvoiceSoap() : TVEK4XMLFrame(XmlOutputCharset::Iso885915) {
    VekObjModel->LoadMemory(EnvelopeTemplate());
}

void TUIX4FinvoiceSoap::WriteHeader(const COB1Myyntila& order, const DO3Sidosdet& invoicingCustomer,
                                    const QDateTime& now) {
    XmlElement header = VekObjModel->DocumentElement().CreateChildElement(QStringLiteral("SOAP-ENV:Header"));
    XmlElement message = header.CreateChildElement(QStringLiteral("eb:MessageHeader"));
    message.SetAttribute(QStringLiteral("xmlns:eb"), QString::fromLatin1(kMessageHeaderSchema));
    message.SetAttribute(QStringLiteral("SOAP-ENV:mustUnderstand"), QStringLiteral("1"));
    // Unlike MessageId, this id has no separators and no padding: the date, then invoice number
    // 123 and customer number 45, end in "12345".
    message.SetAttribute(QStringLiteral("eb:id"), InvoiceDateText(order) + QString::number(order.Laskunumero) +
                                                      QString::number(order.Laskuasnum));
    const CompanySettings& company = Settings();
    // Each side is written as two elements of the same name, told apart by their role: the party
    // itself first, then its intermediary.
    WriteParty(message, QStringLiteral("eb:From"), company.EInvoiceAddress, QStringLiteral("Sender"));
    WriteParty(message, QStringLiteral("eb:From"), company.EInvoiceOperator, QStringLiteral("Intermediator"));
    WriteParty(message, QStringLiteral("eb:To"), invoicingCustomer.IBAN, QStringLiteral("Receiver"));
    WriteParty(message, QStringLiteral("eb:To"), invoicingCustomer.SWIFT, QStringLiteral("Intermediator"));
    // These four texts are constants; the invoice has no influence on them.
    WriteText(message, QStringLiteral("eb:CPAId"), QStringLiteral("yoursandmycpa"));
    WriteText(message, QStringLiteral("eb:ConversationId"), QStringLiteral("nnnnn"));
    WriteText(message, QStringLiteral("eb:Service"), QStringLiteral("Routing"));
    WriteText(message, QStringLiteral("eb:Action"), QStringLiteral("ProcessInvoice"));
    XmlElement data = message.CreateChildElement(QStringLiteral("eb:MessageData"));
    WriteText(data, QStringLiteral("eb:MessageId"), MessageId(order));
    WriteText(data, QStringLiteral("eb:Timestamp"), EnvelopeTimestamp(now));
    data.CreateChildElement(QStringLiteral("eb:RefToMessageId"));
}

void TUIX4FinvoiceSoap::WriteBody(const COB1Myyntila& order) {
    XmlElement body = VekObjModel->DocumentElement().CreateChildElement(QStringLiteral("SOAP-ENV:Body"));
    XmlElement manifest = body.CreateChildElement(QStringLiteral("eb:Manifest"));
    manifest.SetAttribute(QStringLiteral("eb:id"), QStringLiteral("Manifest"));
    manifest.SetAttribute(QStringLiteral("eb:version"), QStringLiteral("2.0"));
    XmlElement reference = manifest.CreateChildElement(QStringLiteral("eb:Reference"));
    reference.SetAttribute(QStringLiteral("eb:id"), QStringLiteral("Finvoice"));
    reference.SetAttribute(QStringLiteral("xlink:href"), MessageId(order));
    XmlElement schema = reference.CreateChildElement(QStringLiteral("eb:schema"));
    schema.SetAttribute(QStringLiteral("eb:location"), QString::fromLatin1(kFinvoiceSchemaLocation));
    schema.SetAttribute(QStringLiteral("eb:version"), QStringLiteral("2.0"));
}

void TUIX4FinvoiceSoap::SaveToFile(const COB1Myyntila& order) {
    const QString name = InvoiceDateText(order) + QLatin1Char('_') + InvoiceNumberText(order) + QStringLiteral(".xml");
    SaveDocument(QDir(Settings().FinvoiceDirectory).filePath(name));
}

QString EnvelopeTimestamp(const QDateTime& local) {
    // The offset comes in seconds. The sign is taken from it separately and the arithmetic uses
    // its absolute value: 7200 gives "+02", -12600 gives 210 minutes and so "-03:30", and -1800
    // keeps its sign as "-00:30".
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    QString text = local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    text += QString::asprintf("%c%02d", offset < 0 ? '-' : '+', minutes / 60);
    if (minutes % 60 != 0)
        text += QString::asprintf(":%02d", minutes % 60);
    return text;
}

QByteArray ReplaceCharacterReference(QByteArray line, const QByteArray& reference, char letter) {
    // The line shrinks at each replacement, and the search goes on just after the byte put in. In
    // "a&#228;&#228;" the first hit is at 1 and the second is then found at 2. The reference must
    // not be empty, or the loop would keep inserting bytes without end.
    for (qsizetype at = line.indexOf(reference); at >= 0; at = line.indexOf(reference, at + 1))
        line.replace(at, reference.size(), QByteArray(1, letter));
    return line;
}

void FinishEInvoiceFiles(const QString& finvoicePath, const QString& envelopePath) {
    QList<QByteArray> invoice = ReadLines(finvoicePath);
    // Only the invoice's lines get their references replaced; the envelope's lines are joined as
    // they were saved, apart from the trimming.
    for (QByteArray& line : invoice)
        line = WithLetters(std::move(line));
    if (envelopePath.isEmpty()) {
        WriteLines(finvoicePath, invoice);
        return;
    }
    QList<QByteArray> joined = ReadLines(envelopePath);
    joined += invoice;
    for (QByteArray& line : joined)
        line = Trimmed(line);
    // The joined file is written before the invoice file is removed. If the write throws, the
    // invoice is still there and the step can be run again.
    WriteLines(envelopePath, joined);
    if (!QFile::remove(finvoicePath))
        qCWarning(lcFinance).noquote() << "finished e-invoice" << envelopePath << "left" << finvoicePath << "behind";
}

} // namespace orvel
