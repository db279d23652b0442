/*
 * Checks the SOAP envelope that goes in front of a Finvoice invoice: its contents, its time stamp,
 * and the joining of the two files. SetUp puts an invoice file on disk and fills in the order,
 * customer and settings; WriteEnvelope then makes the envelope file, and FinishEInvoiceFiles joins
 * the invoice to it. Results are judged as raw bytes, through XPath or against XML schemas.
 * Settings() is shared state, so SetUp sets the sender's address, operator and target directory
 * again for each fixture test.
 */
#include "finance/finvoice_envelope.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_records.h"
#include "tests/finance/xml_check.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// depend on the content assert that it is not empty.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. ASSERT_TRUE needs a void function and leaves only this helper: the
// calling test is marked as failed but runs on. The bytes are on disk at return, because QFile
// closes in its destructor.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A Finvoice file as a writer leaves it before finishing: indented, LF line
// ends, a few letters as the character references some writers use, one of
// them split over two lines.
const QByteArray kFinvoice =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\n"
    "<Finvoice Version=\"3.0\">\n"
    "  <BuyerPartyDetails>\n"
    "    <BuyerOrganisationName>&#196;&#228;nekosken &#214;ljy &#197;s</BuyerOrganisationName>\n"
    "    <BuyerStreetName>\xC5kerv&#228;gen &#229;&#246;&#228;&#228;</BuyerStreetName>\n"
    "    <BuyerTownName>Kemi&#2\n"
    "28;</BuyerTownName>\n"
    "  </BuyerPartyDetails>\n"
    "</Finvoice>\n";

class EnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The invoice date, not the time of writing, gives the 20240305 in the file name, the
        // MessageId and the header id.
        order.Laskupaiva = DateToDayNumber(QDate(2024, 3, 5));
        // Both numbers go into the header id without padding, 20240305 + 123 + 4567 =
        // 202403051234567, while the file name and the MessageId pad the invoice number to 000123.
        order.Laskunumero = 123;
        order.Laskuasnum = 4567;
        // The blanks inside and around these values are deliberate: the envelope must hold them
        // without any, so this one has to come out as FI2112345600000785.
        customer.IBAN = QStringLiteral(" FI21 1234 5600 0007 85 ");
        customer.SWIFT = QStringLiteral("NDEA FIHH");
        Settings().EInvoiceAddress = QStringLiteral("0037 1234 5678");
        Settings().EInvoiceOperator = QStringLiteral("OKOY FIHH");
        Settings().FinvoiceDirectory = envelopes.path();
        finvoicePath = documents.filePath(QStringLiteral("Lasku_000123.xml"));
        WriteBytes(finvoicePath, kFinvoice);
    }

    // Header, body and save run in this order on one writer, and OutputPath is read only after the
    // save. The time is a parameter so that tests can expect an exact time stamp.
    QString WriteEnvelope(const QDateTime& now) {
        TUIX4FinvoiceSoap writer;
        writer.WriteHeader(order, customer, now);
        writer.WriteBody(order);
        writer.SaveToFile(order);
        return writer.OutputPath;
    }

    // The envelope's own document: the finished file up to its closing tag.
    static QByteArray EnvelopePart(const QByteArray& finished) {
        // A finished file is two XML documents in a row, each with its own declaration, which a
        // parser rejects as one. The tag's length is added to keep the closing tag in the cut.
        const QByteArray end = "</SOAP-ENV:Envelope>";
        return finished.left(finished.indexOf(end) + end.size());
    }

    TempDataDir documents, envelopes;
    QString finvoicePath;
    COB1Myyntila order;
    DO3Asiakas customer;
    // One time on each side of the daylight saving change: Helsinki is at +02 in January and +03
    // in July.
    const QDateTime winter{QDate(2024, 1, 15), QTime(9, 30, 5), QTimeZone("Europe/Helsinki")};
    const QDateTime summer{QDate(2024, 7, 15), QTime(9, 30, 5), QTimeZone("Europe/Helsinki")};
};

TEST_F(EnvelopeTest, TheEnvelopeNamesTheInvoiceAndItsParties) {
    const QString path = WriteEnvelope(winter);
    EXPECT_EQ(path, QDir(envelopes.path()).filePath(QStringLiteral("20240305_000123.xml")));
    const QByteArray bytes = ReadBytes(path);
    // Matching on local-name() finds elements whatever their namespace prefix, so the queries need
    // no prefix bindings.
    const auto texts = [&](const char* localName) {
        return XPathTexts(bytes, QStringLiteral("//*[local-name()='%1']").arg(QLatin1String(localName)));
    };
    // Texts come in document order: the sender and its operator, then the receiver and its
    // operator. The roles below must pair up with them one by one.
    EXPECT_EQ(texts("PartyId"), (QStringList{"003712345678", "OKOYFIHH", "FI2112345600000785", "NDEAFIHH"}));
    EXPECT_EQ(texts("Role"), (QStringList{"Sender", "Intermediator", "Receiver", "Intermediator"}));
    EXPECT_EQ(texts("MessageId"), QStringList{"20240305-000123"});
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//*[local-name()='Reference']/@*[local-name()='href']")),
              QStringList{"20240305-000123"});
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//*[local-name()='MessageHeader']/@*[local-name()='id']")),
              QStringList{"202403051234567"});
    EXPECT_EQ(texts("Timestamp"), QStringList{"2024-01-15T09:30:05+02"});
    EXPECT_EQ(texts("CPAId"), QStringList{"yoursandmycpa"});
    // One empty string means the element is there without text; a missing element would give an
    // empty list.
    EXPECT_EQ(texts("RefToMessageId"), QStringList{""});
}

// The UTC offset in force when the envelope is written, not a fixed one.
TEST(EnvelopeTimestampTest, TheOffsetFollowsTheLocalTime) {
    struct Case {
        QDateTime time;
        QString text;
    };
    const QTimeZone helsinki("Europe/Helsinki");
    // Whole-hour offsets are written without minutes, as +02 or -04, but Kolkata keeps its half
    // hour as +05:30. The clock time stays local: 23:59:59 on 15 July is not moved to another zone
    // or date.
    const Case cases[] = {
        {QDateTime(QDate(2024, 1, 15), QTime(9, 30, 5), helsinki), QStringLiteral("2024-01-15T09:30:05+02")},
        {QDateTime(QDate(2024, 7, 15), QTime(23, 59, 59), helsinki), QStringLiteral("2024-07-15T23:59:59+03")},
        {QDateTime(QDate(2024, 7, 15), QTime(8, 0), QTimeZone("UTC")), QStringLiteral("2024-07-15T08:00:00+00")},
        {QDateTime(QDate(2024, 7, 15), QTime(8, 0), QTimeZone("America/New_York")),
         QStringLiteral("2024-07-15T08:00:00-04")},
        {QDateTime(QDate(2024, 7, 15), QTime(8, 0), QTimeZone("Asia/Kolkata")),
         QStringLiteral("2024-07-15T08:00:00+05:30")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnvelopeTimestamp(c.time), c.text);
}

TEST_F(EnvelopeTest, TheFinishedFileHoldsTheEnvelopeAndThenTheInvoice) {
    const QString path = WriteEnvelope(summer);
    FinishEInvoiceFiles(finvoicePath, path);

    EXPECT_FALSE(QFileInfo::exists(finvoicePath)) << "no Lasku_ file is left";
    const QByteArray bytes = ReadBytes(path);
    ASSERT_TRUE(bytes.endsWith("</Finvoice>\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // The text after the last LF is an empty piece, not a line. It is taken off first, since it
    // would fail the CR check in the loop.
    ASSERT_TRUE(lines.takeLast().isEmpty());
    for (const QByteArray& line : lines) {
        // Splitting removed the LF, so a correct line still ends with its CR.
        EXPECT_TRUE(line.endsWith('\r')) << "every line ends with CR LF: " << line.toStdString();
        EXPECT_FALSE(line.startsWith(' ')) << "every line is trimmed: " << line.toStdString();
    }
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<SOAP-ENV:Envelope"));
    // The invoice keeps its own XML declaration and stylesheet line after the envelope's closing
    // tag.
    EXPECT_TRUE(bytes.contains("</SOAP-ENV:Envelope>\r\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                               "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n<Finvoice"));
    EXPECT_TRUE(bytes.contains("<eb:Timestamp>2024-07-15T09:30:05+03</eb:Timestamp>\r\n"));
    // Each reference becomes the single ISO-8859-15 byte with the same number: &#196; is 0xC4 and
    // &#228; is 0xE4.
    EXPECT_TRUE(bytes.contains("<BuyerOrganisationName>\xC4\xE4nekosken \xD6ljy \xC5s</BuyerOrganisationName>\r\n"));
    // The first letter was already a raw 0xC5 byte in the input and must pass through unchanged
    // beside the replaced references.
    EXPECT_TRUE(bytes.contains("<BuyerStreetName>\xC5kerv\xE4gen \xE5\xF6\xE4\xE4</BuyerStreetName>\r\n"));
    EXPECT_TRUE(bytes.contains("<BuyerTownName>Kemi&#2\r\n28;</BuyerTownName>\r\n"))
        << "a reference split over two lines stays";
}

// The envelope as the Finvoice guidelines write it, checked against the SOAP
// 1.1 schema and the ebXML header schema of the Finvoice transport. That
// schema was made from a sample and spells a few things otherwise than the
// guidelines' frame, which this envelope follows: it has no id on the message
// header, the manifest's attributes without the eb: prefix, eb:Schema in
// upper case, and a time stamp offset with minutes. The check reads those in
// the schema's spelling; every other name, order, count and value is the
// schema's to judge.
TEST_F(EnvelopeTest, TheEnvelopeValidatesAgainstTheSoapAndEbxmlSchemas) {
    const QString path = WriteEnvelope(summer);
    FinishEInvoiceFiles(finvoicePath, path);
    QByteArray envelope = EnvelopePart(ReadBytes(path));
    ASSERT_FALSE(envelope.isEmpty());

    // The SOAP check runs on the envelope exactly as written, before the spelling changes below.
    EXPECT_EQ(SchemaErrors(StandardsDir() + QStringLiteral("/soap-envelope-1.1.xsd"), envelope), QStringList());

    // The header schema refers to the SOAP and XLink attributes without
    // importing them; libxml2 needs the imports.
    TempDataDir schemas;
    const QString xlink = schemas.filePath(QStringLiteral("xlink.xsd"));
    WriteBytes(xlink, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
                      " targetNamespace=\"http://www.w3.org/1999/xlink\">"
                      "<xs:attribute name=\"href\" type=\"xs:anyURI\"/></xs:schema>");
    const QString soap = StandardsDir() + QStringLiteral("/soap-envelope-1.1.xsd");
    QByteArray header = ReadBytes(StandardsDir() + QStringLiteral("/SOAPEBML.xsd"));
    ASSERT_FALSE(header.isEmpty());
    // XML Schema wants imports ahead of the declarations, so they go in before the first element.
    const qsizetype firstElement = header.indexOf("<xs:element");
    header.insert(firstElement, "<xs:import namespace=\"http://schemas.xmlsoap.org/soap/envelope/\" schemaLocation=\"" +
                                    QFile::encodeName(soap) +
                                    "\"/><xs:import namespace=\"http://www.w3.org/1999/xlink\"" + " schemaLocation=\"" +
                                    QFile::encodeName(xlink) + "\"/>");
    const QString headerPath = schemas.filePath(QStringLiteral("ebxml.xsd"));
    WriteBytes(headerPath, header);
    // A small schema with a namespace of its own imports the other two, so a single run checks the
    // SOAP frame and the ebXML header inside it.
    const QString both = schemas.filePath(QStringLiteral("envelope.xsd"));
    WriteBytes(both, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:orvel:check\">"
                     "<xs:import namespace=\"http://schemas.xmlsoap.org/soap/envelope/\" schemaLocation=\"" +
                         QFile::encodeName(soap) +
                         "\"/><xs:import namespace=\"http://www.oasis-open.org/committees/ebxml-msg/schema/"
                         "msg-header-2_0.xsd\" schemaLocation=\"" +
                         QFile::encodeName(headerPath) + "\"/></xs:schema>");

    // This has to come before the general eb:id replacement, which would rename the attribute and
    // leave nothing here to match. The value is the date, 123 and 4567 from SetUp.
    envelope.replace(" eb:id=\"20240305"
                     "1234567\"",
                     "");
    envelope.replace("eb:id=", "id=");
    envelope.replace("eb:version=", "version=");
    envelope.replace("eb:location=", "location=");
    envelope.replace("<eb:schema ", "<eb:Schema ");
    // Tied to the summer time used above; a winter envelope has +02 and would not be changed.
    envelope.replace("+03</eb:Timestamp>", "+03:00</eb:Timestamp>");
    EXPECT_EQ(SchemaErrors(both, envelope), QStringList()) << envelope.toStdString();
}

TEST_F(EnvelopeTest, WithoutAnEnvelopeOnlyTheLettersChange) {
    // With an empty envelope path the invoice is finished in place, under its own name.
    FinishEInvoiceFiles(finvoicePath, QString());
    const QByteArray bytes = ReadBytes(finvoicePath);
    // Works on a copy of the input. The split reference matches none of the six patterns and
    // stays, with only its line break changed.
    QByteArray expected = kFinvoice;
    expected.replace("&#196;", "\xC4").replace("&#228;", "\xE4").replace("&#214;", "\xD6");
    expected.replace("&#197;", "\xC5").replace("&#229;", "\xE5").replace("&#246;", "\xF6");
    // The input has no CR, so each LF becomes exactly one CR LF.
    expected.replace("\n", "\r\n");
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.contains("\r\n    <BuyerStreetName>")) << "the lines keep their indentation";
}

TEST_F(EnvelopeTest, AFileThatCannotBeReadIsAnError) {
    EXPECT_THROW(FinishEInvoiceFiles(documents.filePath(QStringLiteral("Lasku_999999.xml")), QString()), XmlFileError);
    // This subdirectory is never created, so the envelope has nowhere to go. The setting must
    // change before WriteEnvelope is called.
    Settings().FinvoiceDirectory = envelopes.filePath(QStringLiteral("puuttuu"));
    EXPECT_THROW(WriteEnvelope(winter), XmlFileError);
    EXPECT_TRUE(QFileInfo::exists(finvoicePath)) << "the invoice stays when the envelope fails";
}

TEST(ReplaceCharacterReferenceTest, EveryOccurrenceInTheLine) {
    EXPECT_EQ(ReplaceCharacterReference("&#228;&#228;x&#228;", "&#228;", '\xE4'), QByteArray("\xE4\xE4x\xE4"));
    // An escaped ampersand followed by #228; is plain text, not a reference: "&amp;#228;" does not
    // contain "&#228;" and stays as it is.
    EXPECT_EQ(ReplaceCharacterReference("&amp;#228;", "&#228;", '\xE4'), QByteArray("&amp;#228;"));
    EXPECT_EQ(ReplaceCharacterReference("", "&#228;", '\xE4'), QByteArray());
}

} // namespace
} // namespace orvel::test
