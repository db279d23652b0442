/*
 * Checks the XML writer frame and the helpers that write elements and convert identifiers: the
 * order and layout of elements, CDATA, character sets, saving and broken input. TestWriter loads a
 * template in its constructor, the tests add elements below Root(), and Bytes() gives the output
 * without a file. Many tests look at the result twice: as exact bytes, and as the texts that
 * XPathTexts reads back through a parser. That way a text that is written oddly but reads
 * correctly is told apart from one that is damaged.
 */
#include "finance/finvoice_elements.h"
#include "finance/xml_frame.h"

#include "tests/finance/xml_check.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// The stylesheet instruction has to survive loading and saving. The line break inside the root is
// white space that must not upset the layout of one element per line.
const QByteArray kLatinTemplate = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
                                  "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\n"
                                  "<Finvoice Version=\"3.0\">\n</Finvoice>\n";
// Has no line break after the declaration, while the output is expected to have one. The default
// namespace is why the UTF-8 test selects by local-name().
const QByteArray kUtf8Template = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document xmlns=\"urn:test\"/>";

// A writer as the real ones are made: template in the constructor, one save.
class TestWriter : public TVEK4XMLFrame {
public:
    // The character set chooses the template as well, so the encoding named in the declaration is
    // the one the output is written in.
    explicit TestWriter(XmlOutputCharset charset = XmlOutputCharset::Iso885915) : TVEK4XMLFrame(charset) {
        VekObjModel->LoadMemory(charset == XmlOutputCharset::Iso885915 ? kLatinTemplate : kUtf8Template);
    }
    XmlElement Root() { return VekObjModel->DocumentElement(); }
    QByteArray Bytes() {
        // Formatting is switched on here so that the bytes equal those of a saved file; the saving
        // test compares the two.
        VekObjModel->SetFormattedOutput(true);
        return VekObjModel->SaveToMemory();
    }
    void Save(const QString& path) { SaveDocument(path); }
};

TEST(XmlFrameTest, ChildrenKeepTheOrderOfTheCallsOneElementPerLine) {
    TestWriter writer;
    XmlElement party = writer.Root().CreateChildElement(QStringLiteral("SellerPartyDetails"));
    WriteTextElement(party, QStringLiteral("SellerPartyIdentifier"), QStringLiteral("1234567-8"));
    XmlElement name = WriteTextElement(party, QStringLiteral("SellerOrganisationName"), QStringLiteral("Oy Ab"));
    name.SetAttribute(QStringLiteral("Kind"), QStringLiteral("first"));
    // Setting an attribute that is already there replaces its value, so the element carries one
    // Kind with "second".
    name.SetAttribute(QStringLiteral("Kind"), QStringLiteral("second"));
    WriteTextElement(party, QStringLiteral("SellerOrganisationTaxCode"), QString());
    writer.Root().CreateChildElement(QStringLiteral("InvoiceDetails"));

    const QByteArray bytes = writer.Bytes();
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/Finvoice/*/*")), (QStringList{"1234567-8", "Oy Ab", ""}));
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//SellerOrganisationName/@Kind")), QStringList{"second"});
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//SellerOrganisationTaxCode")), QStringList{""})
        << "an empty text still gives the element";

    const QList<QByteArray> lines = bytes.split('\n');
    // An element given an empty text is written with a start and an end tag, one that never got a
    // text as <InvoiceDetails/>. The empty last item is what split() returns after the final line
    // break.
    const QList<QByteArray> expected = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
        "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>",
        "<Finvoice Version=\"3.0\">",
        "<SellerPartyDetails>",
        "<SellerPartyIdentifier>1234567-8</SellerPartyIdentifier>",
        "<SellerOrganisationName Kind=\"second\">Oy Ab</SellerOrganisationName>",
        "<SellerOrganisationTaxCode></SellerOrganisationTaxCode>",
        "</SellerPartyDetails>",
        "<InvoiceDetails/>",
        "</Finvoice>",
        "",
    };
    // Must stop the test on a mismatch, because the loop uses the index of one list in the other.
    ASSERT_EQ(lines.size(), expected.size()) << bytes.toStdString();
    // Trimming leaves the indentation out of the comparison; only the division into lines is
    // fixed.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].trimmed(), expected[i]) << "line " << i;
}

// Whatever a product name holds, it reads back as the same text and adds no
// element to the message.
TEST(XmlFrameTest, CDataSectionsCannotBeClosedByTheirText) {
    struct Case {
        QString text;
        QByteArray written; // empty: not checked
    };
    // A CDATA section ends at the first "]]>", so the text is divided between "]]" and ">":
    // "a]]>b" becomes one section with a]] and a second with >b. A parser joins the two again. The
    // null string still gives a section, only an empty one.
    const Case cases[] = {
        {QStringLiteral("Ruuvi ]]> <tag>&amp;"), "<![CDATA[Ruuvi ]]]]><![CDATA[> <tag>&amp;]]>"},
        {QStringLiteral("]]>"), "<![CDATA[]]]]><![CDATA[>]]>"},
        {QStringLiteral("a]]>b]]>c"), "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>c]]>"},
        {QStringLiteral("]]]>>"), ""},
        {QStringLiteral("Äänekoski 5 € – Łódź"), ""},
        {QString(), "<ArticleName><![CDATA[]]></ArticleName>"},
        {QStringLiteral("rivi 1\nrivi 2"), ""},
    };
    for (const Case& c : cases) {
        TestWriter writer;
        XmlElement row = writer.Root().CreateChildElement(QStringLiteral("InvoiceRow"));
        row.CreateChildElement(QStringLiteral("ArticleName")).CreateChildCDataSection(c.text);
        const QByteArray bytes = writer.Bytes();
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//ArticleName")), QStringList{c.text});
        // Text such as <tag> must stay text: if it broke out of its section, InvoiceRow would have
        // more than the one child.
        EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/Finvoice/InvoiceRow/*")).size(), 1) << "no element added";
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(bytes.contains(c.written));
        }
    }
}

TEST(XmlFrameTest, ControlCharactersAreLeftOut) {
    TestWriter writer;
    // The literal is in two parts because a hex escape takes every hex digit that follows: "\x01b"
    // would be one character. The tab stays, since XML 1.0 allows it, while U+0001 and U+001F are
    // not allowed and drop out.
    WriteTextElement(writer.Root(), QStringLiteral("Text"),
                     QStringLiteral("a\x01"
                                    "b\tc"));
    writer.Root().CreateChildElement(QStringLiteral("Data")).CreateChildCDataSection(QStringLiteral("x\x1fy"));
    const QByteArray bytes = writer.Bytes();
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/Finvoice/*")), (QStringList{"ab\tc", "xy"})) << bytes.toStdString();
}

TEST(XmlFrameTest, Iso885915OutputWritesItsLettersAsBytes) {
    TestWriter writer;
    WriteTextElement(writer.Root(), QStringLiteral("Name"), QStringLiteral("ÄäÖöÅå € Š"));
    // The sign ¤ has no place in ISO-8859-15, where byte A4 is the euro sign. Written as a bare A4
    // it would read back as €, so it has to become the reference &#164;.
    WriteTextElement(writer.Root(), QStringLiteral("Other"), QStringLiteral("¤ – Ł"));
    const QByteArray bytes = writer.Bytes();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"));
    EXPECT_TRUE(bytes.contains("<Name>\xC4\xE4\xD6\xF6\xC5\xE5 \xA4 \xA6</Name>")) << bytes.toStdString();
    // Characters outside the set are written as character references.
    EXPECT_TRUE(bytes.contains("<Other>&#164; &#8211; &#321;</Other>")) << bytes.toStdString();
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/Finvoice/*")), (QStringList{"ÄäÖöÅå € Š", "¤ – Ł"}));
}

// Texts longer than one conversion chunk, with letters of two and three bytes
// in UTF-8 falling on every boundary, and a character of four bytes.
TEST(XmlFrameTest, LongTextsAndCharactersBeyondTheBasicPlaneConvert) {
    TestWriter writer;
    QString longText;
    // One round is 2 + 3 + 1 = 6 bytes in UTF-8 and 3 bytes in ISO-8859-15, so the text is 180000
    // bytes before conversion and 90000 after. A letter cut in two at a chunk boundary would break
    // the repeated pattern checked below.
    for (int i = 0; i < 30000; ++i)
        longText += QStringLiteral("ä€x");
    WriteTextElement(writer.Root(), QStringLiteral("Long"), longText);
    // QString holds this character as two surrogates. They have to be joined into one reference,
    // &#128512; for U+1F600, as a surrogate on its own is not a character in XML.
    WriteTextElement(writer.Root(), QStringLiteral("Face"), QStringLiteral("a\U0001F600b"));
    const QByteArray bytes = writer.Bytes();
    EXPECT_TRUE(bytes.contains("<Face>a&#128512;b</Face>"));
    EXPECT_TRUE(bytes.contains(QByteArray("\xE4\xA4x").repeated(30000)));
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("/Finvoice/*")),
              (QStringList{longText, QStringLiteral("a\U0001F600b")}));
}

TEST(XmlFrameTest, Utf8OutputHasNoByteOrderMark) {
    TestWriter writer(XmlOutputCharset::Utf8);
    writer.Root().CreateChildElement(QStringLiteral("Nm")).CreateChildText(QStringLiteral("Äijä € – Łódź"));
    const QByteArray bytes = writer.Bytes();
    // The output must begin with the declaration itself, so a byte order mark ahead of it would
    // fail here.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(QStringLiteral("Äijä € – Łódź").toUtf8()));
    // Matching by local name finds the element whether or not it has taken the namespace of the
    // template; a plain //Nm finds only elements without one.
    EXPECT_EQ(XPathTexts(bytes, QStringLiteral("//*[local-name()='Nm']")), QStringList{"Äijä € – Łódź"});
}

TEST(XmlFrameTest, ElementShapes) {
    TestWriter writer;
    XmlElement root = writer.Root();
    WriteDateElement(root, QStringLiteral("InvoiceDate"), QStringLiteral("20240315"));
    // The amount is written as the text it is given, decimal comma included; the helper adds the
    // currency attribute.
    WriteAmountElement(root, QStringLiteral("InvoiceTotalVatIncludedAmount"), QStringLiteral("EUR"),
                       QStringLiteral("124,00"));
    // Spaces are taken out at both ends and between the groups of digits, so the element holds the
    // IBAN in one piece.
    WriteIbanElement(root, QStringLiteral("SellerAccountID"), QStringLiteral(" FI21 1234 5600 0007 85 "));
    WriteBicElement(root, QStringLiteral("SellerBic"), QStringLiteral("NDEAFIHH"));
    const QByteArray bytes = writer.Bytes();
    EXPECT_TRUE(bytes.contains("<InvoiceDate Format=\"CCYYMMDD\">20240315</InvoiceDate>"));
    EXPECT_TRUE(bytes.contains("<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">124,00<"));
    EXPECT_TRUE(bytes.contains("<SellerAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785<"));
    EXPECT_TRUE(bytes.contains("<SellerBic IdentificationSchemeName=\"BIC\">NDEAFIHH<"));
}

TEST(XmlFrameTest, IdentifierConverters) {
    struct Case {
        QString input, party, tax, unit;
    };
    // A Finnish identifier is recognised in three forms and turned into each of them. FI12345678
    // gives 1234567-8 with the dash before the last digit, stays as it is for the tax code, and
    // gives 0037 followed by the eight digits for the unit. An identifier of another country, here
    // SE, passes through all three unchanged.
    const Case cases[] = {
        {QStringLiteral("1234567-8"), QStringLiteral("1234567-8"), QStringLiteral("FI12345678"),
         QStringLiteral("003712345678")},
        {QStringLiteral("FI12345678"), QStringLiteral("1234567-8"), QStringLiteral("FI12345678"),
         QStringLiteral("003712345678")},
        {QStringLiteral("003712345678"), QStringLiteral("1234567-8"), QStringLiteral("FI12345678"),
         QStringLiteral("003712345678")},
        // Only the one character after the dash is kept.
        {QStringLiteral("1234567-89"), QStringLiteral("1234567-89"), QStringLiteral("FI12345678"),
         QStringLiteral("003712345678")},
        {QStringLiteral("SE556677889901"), QStringLiteral("SE556677889901"), QStringLiteral("SE556677889901"),
         QStringLiteral("SE556677889901")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPartyIdentifier(c.input), c.party) << c.input.toStdString();
        EXPECT_EQ(ToTaxCode(c.input), c.tax) << c.input.toStdString();
        EXPECT_EQ(ToOrganisationUnitNumber(c.input), c.unit) << c.input.toStdString();
    }
}

TEST(XmlFrameTest, SavingAndNotSaving) {
    TempDataDir dir;
    {
        // The inner block ends the life of this writer before the folder is looked at, so a write
        // from its destructor would be noticed.
        TestWriter unsaved;
        unsaved.Root().CreateChildElement(QStringLiteral("Row"));
        EXPECT_EQ(unsaved.OutputPath, QString());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a writer freed without saving writes nothing";

    TestWriter writer;
    writer.Root().CreateChildElement(QStringLiteral("Row"));
    const QString path = dir.filePath(QStringLiteral("Lasku_000001.xml"));
    writer.Save(path);
    EXPECT_EQ(writer.OutputPath, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read without text conversion, so this also fails if saving changed the line
    // breaks.
    EXPECT_EQ(file.readAll(), writer.Bytes());

    TestWriter failing;
    const QString missing = dir.filePath(QStringLiteral("ei/ole/Lasku_000002.xml"));
    // Written as try and catch because the text of the error is checked too: it has to name the
    // path that failed.
    try {
        failing.Save(missing);
        ADD_FAILURE() << "no error for a missing directory";
    } catch (const XmlFileError& error) {
        EXPECT_TRUE(error.text().contains(missing)) << error.text().toStdString();
    }
    // OutputPath is set even when the save fails, so a path in it does not prove that a file was
    // written.
    EXPECT_EQ(failing.OutputPath, missing) << "the path the save tried";
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(XmlFrameTest, ABrokenTemplateIsRefused) {
    XmlObjectModel model(XmlOutputCharset::Utf8);
    // The tag <b> is never closed, so the text is not well-formed. The model stays usable after
    // the exception and behaves as if nothing had been loaded.
    EXPECT_THROW(model.LoadMemory("<a><b></a>"), XmlFileError);
    EXPECT_TRUE(model.DocumentElement().IsNull());
    // Creating a child of a null element gives another null element, so a chain of calls on an
    // empty model does nothing instead of crashing.
    EXPECT_TRUE(model.DocumentElement().CreateChildElement(QStringLiteral("Row")).IsNull());
    EXPECT_EQ(model.SaveToMemory(), QByteArray()) << "nothing loaded, nothing to write";
}

TEST(XmlFrameTest, EncodableCharacters) {
    EXPECT_TRUE(IsEncodable(U'ä', XmlOutputCharset::Iso885915));
    EXPECT_TRUE(IsEncodable(U'€', XmlOutputCharset::Iso885915));
    // False for ISO-8859-15 are the characters that the output test above sees written as
    // references, ¤ and Ł among them. UTF-8 can hold Ł directly.
    EXPECT_FALSE(IsEncodable(U'¤', XmlOutputCharset::Iso885915));
    EXPECT_FALSE(IsEncodable(U'Ł', XmlOutputCharset::Iso885915));
    EXPECT_TRUE(IsEncodable(U'Ł', XmlOutputCharset::Utf8));
}

} // namespace
} // namespace orvel::test
