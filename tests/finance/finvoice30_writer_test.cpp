/*
 * Checks the Finvoice 3.0 message: its content through XPath, its form against the 3.0 schema, and
 * the refusal to write a file that the schema would reject. Tests start from a calculated fixture
 * invoice, change the order, its customer or the global settings, write the file and query the
 * bytes. Several tests write the same order more than once, so later steps build on the earlier
 * changes. Payment fields get the closest attention, because account, amount, reference and
 * barcode have to agree with each other. The end of the chain is covered too: a failed save, the
 * finishing step, and the order numbers that comment rows pass on to the rows after them.
 */
#include "finance/finvoice30_writer.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "finance/finvoice30_text_limits.h"
#include "finance/finvoice_envelope.h"
#include "finance/finvoice_output.h"
#include "finance/finvoice_values.h"
#include "finance/xml_frame.h"
#include "tests/finance/finvoice_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/support/qt_print.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::test {
namespace {

// Unlike the 1.3 fixture it leaves FinvoiceVersion alone, and the message comes out as version
// 3.0.
class Finvoice30Test : public ::testing::Test {
protected:
    void SetUp() override { SetFinvoiceCompany(documents.path()); }

    QStringList Texts(const QByteArray& bytes, const QString& path) const { return XPathTexts(bytes, path); }

    static QString Schema() { return QDir(StandardsDir()).filePath(QStringLiteral("Finvoice3.0.xsd")); }

    TempDataDir documents;
    ScriptedPresenter messages;
};

// The invoices of the table, each made from the plain one.
struct InvoiceCase {
    const char* name;
    std::function<void(BC1Myyntila&)> build;
};

const InvoiceCase kInvoices[] = {
    {"plain",
     [](BC1Myyntila& o) {
         // 10 pieces at 1.25 with VAT code 1 and a rate of 240 tenths, that is 24 %.
         AddProductRow(o, "A-100", "Ruuvi M6", 10, 1.25, 1, 240);
         AddProductRow(o, "A-200", "Mutteri M6", 4, 0.5, 1, 240);
     }},
    {"credit note",
     [](BC1Myyntila& o) {
         // The kind in the key and the credit mark are separate values, and a credit note sets
         // both. The row's quantity is negative, so the total is too.
         o.Key.Laskulaji = 2;
         o.CreditNote = 1;
         AddProductRow(o, "A-100", "Ruuvi M6", -10, 1.25, 1, 240);
     }},
    {"interest invoice",
     [](BC1Myyntila& o) {
         o.Key.Laskulaji = 3;
         o.InterestInvoice = 1;
         AddProductRow(o, "KORKO", "Viivästyskorko lasku 99", 1, 12.34, 4, 0);
     }},
    {"another currency",
     [](BC1Myyntila& o) {
         o.Valuutta = QStringLiteral("SEK");
         o.Laskutuskurssi = 0.55;
         AddProductRow(o, "A-100", "Ruuvi M6", 3, 100, 1, 240);
     }},
    {"several VAT rates",
     [](BC1Myyntila& o) {
         // A single discount and a combined one are written as different elements, so both forms
         // go through the schema here.
         AddProductRow(o, "A-100", "Ruuvi M6", 10, 1.25, 1, 240).Alennus = QStringLiteral("7.5");
         AddProductRow(o, "K-1", "Kirja", 2, 20, 2, 140).Alennus = QStringLiteral("10+5");
         AddProductRow(o, "V-1", "Veroton palvelu", 1, 50, 3, 0);
     }},
    {"comment rows",
     [](BC1Myyntila& o) {
         // The text between the two marks becomes the order number of the rows below, while the
         // later comment has no marks and must leave that number alone.
         AddCommentRow(o, "TILAUSNUMERO 4455 TILAUSMERKKI Liisa");
         AddProductRow(o, "A-100", "Ruuvi M6", 1, 1, 1, 240);
         AddCommentRow(o, "Toimitettu kahdessa erässä");
         AddProductRow(o, "A-200", "Mutteri M6", 1, 1, 1, 240);
     }},
    {"texts that look like markup",
     [](BC1Myyntila& o) {
         // The sequence ]]> ends a CDATA section, so written unchanged it would break the XML in
         // CDATA mode. The tag, the ampersand and the quotes do the same job for plain text mode.
         AddProductRow(o, "X]]>1", "Kaapeli ]]> <tag> & \"lainaus\"", 1, 10, 1, 240);
         AddCommentRow(o, "Huom: ]]><Finvoice/>");
     }},
};

TEST_F(Finvoice30Test, EveryFixtureInvoiceValidatesAgainstTheSchema) {
    // Each invoice is written in both text modes, 14 files from seven cases.
    for (const bool cdata : {true, false}) {
        for (const InvoiceCase& c : kInvoices) {
            SCOPED_TRACE(testing::Message() << c.name << (cdata ? " with CDATA" : " as plain text"));
            auto order = FixtureInvoice();
            // The customer's flag switches CDATA off, hence the negation.
            order->InvoicingCustomer->Flags.NoCdataInEInvoice = !cdata;
            c.build(*order);
            Calculate(*order);
            const QByteArray bytes = WriteInvoiceFile(*order);
            // Stops this run early, since checking empty bytes against the schema would only add
            // confusing errors.
            ASSERT_FALSE(bytes.isEmpty());
            EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
            EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>")) << bytes.left(80).data();
        }
    }
    // Counted over all the files: an invoice that writes properly shows the user no message.
    EXPECT_EQ(messages.count(), 0);
}

// A plain invoice with two rows as most tests start from it.
std::unique_ptr<BC1Myyntila> PlainInvoice() {
    // Comes to 14.50 without VAT and 17.98 with it, the figures the payment tests below start
    // from. Totals are already calculated, so a test that adds rows has to calculate again.
    auto order = FixtureInvoice();
    AddProductRow(*order, QStringLiteral("A-100"), QStringLiteral("Ruuvi M6"), 10, 1.25, 1, 240);
    AddProductRow(*order, QStringLiteral("A-200"), QStringLiteral("Mutteri M6"), 4, 0.5, 1, 240);
    Calculate(*order);
    return order;
}

TEST_F(Finvoice30Test, ThePlainInvoiceCarriesItsNumbersTotalsAndPayment) {
    auto order = PlainInvoice();
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_TRUE(QFile::exists(QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml"))));
    EXPECT_EQ(Texts(bytes, "/Finvoice/@Version"), QStringList{"3.0"});
    EXPECT_EQ(Texts(bytes, "//InvoiceDetails/InvoiceNumber"), QStringList{"123"});
    EXPECT_EQ(Texts(bytes, "//InvoiceDetails/InvoiceTypeCode"), QStringList{"INV01"});
    EXPECT_EQ(Texts(bytes, "//InvoiceDetails/InvoiceDate"), QStringList{"20240305"});
    EXPECT_EQ(Texts(bytes, "//InvoiceDetails/InvoiceDate/@Format"), QStringList{"CCYYMMDD"});
    // 10 x 1.25 + 4 x 0.5 = 14.50, VAT 24 % 3.48
    EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatIncludedAmount"), QStringList{"17,98"});
    EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatAmount"), QStringList{"3,48"});
    EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatIncludedAmount/@AmountCurrencyIdentifier"), QStringList{"EUR"});
    EXPECT_EQ(Texts(bytes, "//VatSpecificationDetails/VatRatePercent"), QStringList{"24,0"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/ArticleName"), (QStringList{"Ruuvi M6", "Mutteri M6"}));
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowIdentifier"), (QStringList{"T-77", "T-77"}));
    // 1.25 plus 24 % VAT is 1.55.
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[1]/UnitPriceVatIncludedAmount"), QStringList{"1,55"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[1]/UnitPriceAmount/@UnitPriceUnitCode"), QStringList{"EUR/kpl"});
    // Accounts are listed in settings order, and one without a BIC is skipped.
    EXPECT_EQ(Texts(bytes, "//SellerAccountDetails/SellerAccountID"),
              (QStringList{"FI2112345600000785", "FI7944052020036082"}))
        << "the third account has no BIC";
    // The digit 4, the IBAN without its FI, 00001798 for 17.98 euros, three zeros, the reference
    // 1232 filled up to 20 digits, and the due date 19 March 2024 as 240319.
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode"),
              QStringList{"421123456000007850000179800000000000000000001232240319"});
    EXPECT_EQ(Texts(bytes, "//EpiRemittanceInfoIdentifier"), QStringList{"1232"}) << "leading zeros removed";
    EXPECT_EQ(Texts(bytes, "//EpiInstructedAmount"), QStringList{"17,98"});
    EXPECT_EQ(Texts(bytes, "//EpiInstructedAmount/@AmountCurrencyIdentifier"), QStringList{"EUR"});
    EXPECT_EQ(Texts(bytes, "//SellerContactPersonName"), QStringList{"Myyjä Maija"});
    EXPECT_EQ(Texts(bytes, "//PaymentStatusCode"), QStringList{"NOTPAID"});
    // In ISO-8859-15 the letter ä is the single byte E4, where UTF-8 would need two. The space
    // after the escape also ends it; a following hex digit would be read as part of it.
    EXPECT_TRUE(bytes.contains("<SellerContactPersonName>Myyj\xE4 Maija<")) << "one byte per letter";
}

// The kind of invoice and the state of payment in the head of the message.
TEST_F(Finvoice30Test, KindAndPaymentStatusFollowTheKeyAndState) {
    // Type and payment status come from separate fields, so the rows combine them. Kinds 1 and 4
    // write neither type code nor type text, while states 210 and 220 both count as paid and add
    // the method of payment.
    struct Case {
        std::int16_t kind;
        std::int16_t state;
        QStringList type;
        QStringList status;
    };
    const Case cases[] = {
        {0, 200, {"INV01", "LASKU"}, {"NOTPAID"}},
        {1, 220, {}, {"PAID", "Tilisiirto"}},
        {2, 200, {"INV02", "HYVITYSLASKU"}, {"NOTPAID"}},
        {3, 210, {"INV03", "KORKOLASKU"}, {"PAID", "Tilisiirto"}},
        {4, 200, {}, {"NOTPAID"}},
    };
    for (const Case& c : cases) {
        auto order = PlainInvoice();
        // Only the key is changed, not the credit or interest marks, which shows that the type
        // elements follow the key alone.
        order->Key.Laskulaji = c.kind;
        order->Tila = c.state;
        const QByteArray bytes = WriteInvoiceFile(*order);
        // A union query returns its matches in document order, code before text, whatever order
        // the query names them in.
        EXPECT_EQ(Texts(bytes, "//InvoiceTypeCode | //InvoiceTypeText"), c.type) << c.kind;
        EXPECT_EQ(Texts(bytes, "//PaymentStatusDetails/*"), c.status) << c.state;
    }
}

TEST_F(Finvoice30Test, PatientModeHidesTheSellerAndRowIdentifiersAndSwapsTheOrderReferences) {
    Settings().PatientMode = true;
    auto order = PlainInvoice();
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//SellerContactPersonName"), QStringList());
    EXPECT_EQ(Texts(bytes, "//RowIdentifier"), QStringList());
    // The order number T-77, which ordinary invoices repeat on each row, moves to
    // AgreementIdentifier here.
    EXPECT_EQ(Texts(bytes, "//OrderIdentifier"), QStringList{"Matti M"});
    EXPECT_EQ(Texts(bytes, "//AgreementIdentifier"), QStringList{"T-77"});
}

TEST_F(Finvoice30Test, AFactoringInvoiceNamesOnlyTheFactoringAccountAndItsTexts) {
    SettingsValues& s = Settings();
    // A number from 1 to 3 that selects the IBAN and BIC with the same number.
    s.FactoringBankAccount = 3; // an IBAN without a BIC
    s.FactoringTextLine1 = QStringLiteral("Saatava on siirretty ");
    // The four lines are joined without a separator and a blank one adds nothing. The expected
    // text therefore has one space before "Rahoitus", and that space belongs to the first line.
    s.FactoringTextLine2 = QStringLiteral("   ");
    s.FactoringTextLine3 = QStringLiteral("Rahoitus Oy:lle. ");
    // Makes the joined text longer than 512 characters. This text is cut to fit, whereas an
    // overlong comment row stops the file from being written.
    s.FactoringTextLine4 = QString(600, u'x');
    auto order = PlainInvoice();
    // The setting picks the account, but this customer flag decides whether it applies to the
    // invoice.
    order->InvoicingCustomer->Flags.FactoringCustomer = true;
    // The factoring account is named even without its BIC, which the schema
    // does not take: no file, and the field is named.
    try {
        // Caught by hand instead of with EXPECT_THROW, because the message text is what matters
        // here.
        WriteInvoiceFile(*order);
        ADD_FAILURE() << "a file without the factoring account's BIC was written";
    } catch (const FinvoiceFieldError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Verkkolaskua ei kirjoitettu: Pankkitilin BIC (SellerBic) on 0 merkkiä "
                                               "pitkä, sallittu pituus on 8-11 merkkiä"));
    }
    // The check comes before anything is saved, so no partial file is left for someone to send.
    EXPECT_FALSE(QFile::exists(QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml"))));
    // The same order can be written right away, since the writer reads the bank settings anew at
    // each write.
    s.BankBic3 = QStringLiteral("RAHAFIHH");
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
    EXPECT_EQ(Texts(bytes, "//SellerAccountDetails/SellerAccountID"), QStringList{"FI6680001400001061"});
    EXPECT_EQ(Texts(bytes, "//SellerAccountDetails/SellerBic"), QStringList{"RAHAFIHH"});
    const QStringList freeText = Texts(bytes, "//InvoiceFreeText");
    ASSERT_EQ(freeText.size(), 1);
    EXPECT_EQ(freeText[0].size(), 512);
    EXPECT_TRUE(freeText[0].startsWith("Saatava on siirretty Rahoitus Oy:lle. xxx"));
    EXPECT_EQ(Texts(bytes, "//EpiAccountID"), QStringList{"FI6680001400001061"});
    EXPECT_EQ(Texts(bytes, "//EpiBfiIdentifier"), QStringList{"RAHAFIHH"});
    // Barcode digits come from the factoring account as well: 4 followed by the IBAN without FI.
    EXPECT_TRUE(Texts(bytes, "//VirtualBankBarcode").value(0).startsWith("46680001400001061"));

    // The same invoice to a customer without factoring names every complete
    // account; the receiving account 1 without its BIC gives no valid file.
    s.BankBic2.clear();
    order->InvoicingCustomer->Flags.FactoringCustomer = false;
    const QByteArray ordinary = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(ordinary, "//SellerAccountDetails/SellerAccountID"),
              (QStringList{"FI2112345600000785", "FI6680001400001061"}));
    EXPECT_EQ(Texts(ordinary, "//InvoiceFreeText"), QStringList());
    // Without a BIC account 1 drops out of the seller's list, yet it remains the account to pay
    // to. The error therefore names EpiBfiIdentifier and not SellerBic.
    s.BankBic1.clear();
    try {
        WriteInvoiceFile(*order);
        ADD_FAILURE() << "a file without the receiving account's BIC was written";
    } catch (const FinvoiceFieldError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Verkkolaskua ei kirjoitettu: Pankkitilin BIC (EpiBfiIdentifier) on 0 "
                                               "merkkiä pitkä, sallittu pituus on 8-11 merkkiä"));
    }
}

TEST_F(Finvoice30Test, AReminderAddsItsChargeEverywhereTheBuyerPays) {
    SettingsValues& s = Settings();
    s.ReminderText1Line1 = QStringLiteral("Ensimmäinen muistutus. ");
    s.ReminderText2Line1 = QStringLiteral("Toinen muistutus. ");
    s.ReminderText2Line2 = QStringLiteral("Maksakaa heti.");
    auto order = PlainInvoice();
    order->AddReminderFee = 1;
    order->ReminderFee = 5;
    // The same order is written three times and has to give 22,98 each time, so writing must not
    // add the fee to the order itself.
    for (const int textSet : {0, 1, 2}) {
        const QByteArray bytes = WriteInvoiceFile(*order, textSet);
        EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
        // 17.98 plus the fee of 5.00. The fee carries no VAT, so the total without VAT rises by
        // the same 5.00, from 14.50 to 19.50.
        EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatIncludedAmount"), QStringList{"22,98"});
        EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatExcludedAmount"), QStringList{"19,50"});
        EXPECT_EQ(Texts(bytes, "//EpiInstructedAmount"), QStringList{"22,98"});
        // Eight digits from position 17 hold the amount, six for euros and two for cents.
        EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode").value(0).mid(17, 8), "00002298");
        EXPECT_EQ(Texts(bytes, "//ChargeDetails[ReasonText='Huomautusmaksu']/Amount"), QStringList{"5,00"});
        // Indexed by the text set. Set 2 has no texts in these settings, yet its element is still
        // written, empty; trailing spaces are kept as entered.
        const QStringList expected[] = {{"Ensimmäinen muistutus. "}, {"Toinen muistutus. Maksakaa heti."}, {""}};
        EXPECT_EQ(Texts(bytes, "//InvoiceFreeText"), expected[textSet]) << textSet;
    }
}

// The account, amount and reference the buyer pays with are those of the
// printed invoice: a fee the document does not add is not paid, a credit note
// asks for no payment and so has no barcode.
TEST_F(Finvoice30Test, ThePaymentFieldsFollowTheInvoicesPaymentRule) {
    auto order = PlainInvoice();
    order->ReminderFee = 5; // kept on the order, but this document does not add it
    QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatIncludedAmount"), QStringList{"17,98"});
    EXPECT_EQ(Texts(bytes, "//InvoiceTotalVatExcludedAmount"), QStringList{"14,50"});
    EXPECT_EQ(Texts(bytes, "//EpiInstructedAmount"), QStringList{"17,98"});
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode"),
              QStringList{"421123456000007850000179800000000000000000001232240319"});

    // A 12-digit reference. The payment element shows it as it is, while the barcode fills it with
    // zeros on the left to 20 digits from position 28.
    SetKeyPankkiviite(order->Key, QStringLiteral("100000000010"));
    bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//EpiRemittanceInfoIdentifier"), QStringList{"100000000010"});
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode").value(0).mid(28, 20), "00000000100000000010");

    Settings().FactoringBankAccount = 2;
    // The new reference and the factoring account stay on the order for the steps that follow.
    order->InvoicingCustomer->Flags.FactoringCustomer = true;
    bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//EpiAccountID"), QStringList{"FI7944052020036082"});
    EXPECT_TRUE(Texts(bytes, "//VirtualBankBarcode").value(0).startsWith("47944052020036082"));

    order->Key.Laskulaji = 2;
    order->CreditNote = 1;
    // The total is turned negative directly and without calculating again, so the rows still hold
    // positive quantities.
    order->Tilausyht = -order->Tilausyht;
    bytes = WriteInvoiceFile(*order);
    // An empty element, which the schema accepts. That differs from reference mode 6, where the
    // element is missing altogether.
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode"), QStringList{""});
    EXPECT_EQ(Texts(bytes, "//EpiInstructedAmount"), QStringList{"-17,98"});
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Finvoice30Test, ReferenceModeSixWritesNoBarcodeAndNoRemittanceReference) {
    Settings().ReferenceMode = 6;
    auto order = PlainInvoice();
    const QByteArray bytes = WriteInvoiceFile(*order);
    // An empty list means no element at all. The same mode in 1.3 still writes both barcode and
    // reference.
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode"), QStringList());
    EXPECT_EQ(Texts(bytes, "//EpiRemittanceInfoIdentifier"), QStringList());
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
}

// The barcode is always 54 digits or empty: an amount past its range is
// written as zeros, an IBAN that fails its check gives an empty element.
TEST_F(Finvoice30Test, TheBarcodeIsFiftyFourDigitsOrEmpty) {
    auto order = PlainInvoice();
    // Needs seven euro digits where the barcode has six, so the largest amount it can show is
    // 999999.99. The field keeps its eight zeros and the code its length.
    order->Tilausyht = 1234567.89;
    QString barcode = Texts(WriteInvoiceFile(*order), "//VirtualBankBarcode").value(0);
    EXPECT_EQ(barcode.size(), 54);
    EXPECT_EQ(barcode.mid(17, 8), "00000000");

    // The last digit is changed from 5 to 6, so the IBAN keeps its length but no longer matches
    // its check digits.
    Settings().BankIban1 = QStringLiteral("FI2112345600000786");
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode"), QStringList{""});
    // One message in total for the two writes above.
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(Finvoice30Test, CommentRowsNameTheOrderOfTheRowsAfterThem) {
    auto order = FixtureInvoice();
    AddProductRow(*order, "A-1", "Ensimmäinen", 1, 1, 1, 240);
    // The double spaces are deliberate: the number is trimmed to 4455, while RowFreeText has to
    // keep the comment exactly as typed.
    AddCommentRow(*order, "TILAUSNUMERO  4455  TILAUSMERKKI Liisa");
    AddProductRow(*order, "A-2", "Toinen", 1, 1, 1, 240);
    AddCommentRow(*order, "Välikommentti");
    AddProductRow(*order, "A-3", "Kolmas", 1, 1, 1, 240);
    // An opening mark without its closing mark clears the running number instead of keeping 4455,
    // so the last row gets an empty RowIdentifier.
    AddCommentRow(*order, "TILAUSNUMERO 99 ilman merkkiä");
    AddProductRow(*order, "A-4", "Neljäs", 1, 1, 1, 240);
    Calculate(*order);
    const QByteArray bytes = WriteInvoiceFile(*order);
    // Comment rows have no RowIdentifier, so the four values belong to the four product rows. The
    // comment without marks leaves 4455 in force.
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowIdentifier"), (QStringList{"T-77", "4455", "4455", ""}));
    EXPECT_EQ(
        Texts(bytes, "//InvoiceRow/RowFreeText"),
        (QStringList{"TILAUSNUMERO  4455  TILAUSMERKKI Liisa", "Välikommentti", "TILAUSNUMERO 99 ilman merkkiä"}));
    // Selects whatever else stands beside RowFreeText in a row with such a text; here that must be
    // nothing.
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[RowFreeText]/*[not(self::RowFreeText)]"), QStringList())
        << "a comment row holds its text alone";
    EXPECT_EQ(order->Rows[1]->EInvoiceText, "4455") << "the comment row itself takes the new number";
}

TEST_F(Finvoice30Test, RowsCarryDiscountsVatTextsAndDeliveryNotes) {
    auto order = FixtureInvoice();
    order->Lahnumero = 3300;
    order->Lahetepaiva = DateToDayNumber(QDate(2024, 2, 28));
    // One percentage goes straight into RowDiscountPercent, while the "10+2.5" of the next row is
    // split into a RowProgressiveDiscountDetails for each part.
    AddProductRow(*order, "A-1", "Yksi ale", 1, 10, 1, 240).Alennus = QStringLiteral("12.5");
    AddProductRow(*order, "A-2", "Kaksi alea", 1, 10, 1, 240).Alennus = QStringLiteral("10+2.5");
    BC1Myynrivi& exempt = AddProductRow(*order, "A-3", "Veroton", 1, 10, 3, 0);
    exempt.Product.Viivakoodi = QStringLiteral("6412345678901");
    // VAT code 9 isn't among the fixture's codes, so this row gets neither a code nor a VAT text.
    // Code 4 on the next row does exist and has a text, but its VATCODE is empty.
    AddProductRow(*order, "A-4", "Ei koodia", 1, 10, 9, 240);
    AddProductRow(*order, "A-5", "Ei alv-koodia", 1, 10, 4, 0);
    // A row is left out only when group, code and name are all empty. The fixture gives rows a
    // group, so it has to be cleared as well.
    BC1Myynrivi& blank = AddProductRow(*order, "", "", 1, 10, 1, 240);
    blank.Ryhma.clear();
    Calculate(*order);
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/ArticleIdentifier"), (QStringList{"A-1", "A-2", "A-3", "A-4", "A-5"}))
        << "a row without group, code and name is left out";
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[1]/RowDiscountPercent"), QStringList{"12,5"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[2]/RowProgressiveDiscountDetails/RowDiscountPercent"),
              (QStringList{"10", "2,5"}));
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[3]/RowFreeText"), QStringList{"Veroton myynti"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[3]/BuyerArticleIdentifier"), QStringList{"6412345678901"});
    // Three values for five rows: the query skips rows without the element, so positions in this
    // list don't match row numbers.
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowVatCode"), (QStringList{"S", "S", "Z"}))
        << "a missing VAT code and an empty VATCODE give none";
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[5]/RowFreeText"), QStringList{"Ei alv:n alainen"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowVatRatePercent"), (QStringList{"24,0", "24,0", "0,0", "24,0", "0,0"}));
    EXPECT_EQ(Texts(bytes, "//InvoiceRow[1]/RowIdentifierDate"), QStringList{"20240228"});
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowDeliveryIdentifier").size(), 5);
}

// Lets a test compare an element with an amount taken from the order, where the figure comes from
// Calculate and isn't worked out by hand.
QString FinvoiceAmountText(double amount) {
    return FinvoiceAmount(amount);
}

TEST_F(Finvoice30Test, HeaderDiscountsChargesAndTheExtraFieldsAreWritten) {
    // Has to be on before Calculate, which works out the rounding amount.
    Settings().UseCentRounding = true;
    auto order = FixtureInvoice();
    order->InvoicingCustomer->LASKUAL1PROS = 10;
    order->InvoicingCustomer->LASKUAL2PROS = 2.5;
    order->InvoicingCustomer->TOIMTUNNISTE = QStringLiteral("TOIM-9");
    order->Toimkulut = 12.4;
    order->Kassapaiva = DateToDayNumber(QDate(2024, 3, 12));
    order->FinvoiceTexts.BuyerReferenceIdentifier = QStringLiteral("Viite 77");
    order->FinvoiceTexts.AccountDimensionText = QStringLiteral("4000");
    order->FinvoiceTexts.ClassificationCode = QStringLiteral("SE");
    order->FinvoiceTexts.ClassificationText = QStringLiteral("Sähkö");
    order->FinvoiceTexts.TenderReference = QStringLiteral("Tarjous 5");
    AddProductRow(*order, "A-1", "Rivi", 3, 33.34, 1, 240);
    Calculate(*order);
    // A guard for the test's own data: if these figures happened to need no rounding, the second
    // ChargeDetails checked below would not exist.
    ASSERT_FALSE(IsZeroAt(order->Pennipyor, 2));
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
    EXPECT_EQ(Texts(bytes, "//DiscountDetails/FreeText"), (QStringList{"Laskualennus", "Lisälaskualennus"}));
    // Header discounts have two decimals, the cash discount below has one, and row discounts drop
    // zeros that aren't needed. Each element has its own number format.
    EXPECT_EQ(Texts(bytes, "//DiscountDetails/Percent"), (QStringList{"10,00", "2,50"}));
    EXPECT_EQ(Texts(bytes, "//DiscountDetails[1]/Amount"), QStringList{FinvoiceAmountText(order->Alennus1)});
    EXPECT_EQ(Texts(bytes, "//ChargeDetails/ReasonText"), (QStringList{"Toimituskulu", "Senttipyör."}));
    EXPECT_EQ(Texts(bytes, "//ChargeDetails[1]/VatRatePercent"), QStringList{"24,0"});
    EXPECT_EQ(Texts(bytes, "//ChargeDetails[2]/VatRatePercent"), QStringList()) << "cent rounding has no rate";
    EXPECT_EQ(Texts(bytes, "//CashDiscountPercent"), QStringList{"2,0"});
    EXPECT_EQ(Texts(bytes, "//CashDiscountDate"), QStringList{"20240312"});
    EXPECT_EQ(Texts(bytes, "//BuyersSellerIdentifier"), QStringList{"TOIM-9"});
    EXPECT_EQ(Texts(bytes, "//InvoiceClassification/*"), (QStringList{"SE", "Sähkö"}));
    EXPECT_EQ(Texts(bytes, "//BuyerReferenceIdentifier"), QStringList{"Viite 77"});
    EXPECT_EQ(Texts(bytes, "//AccountDimensionText"), QStringList{"4000"});
    EXPECT_EQ(Texts(bytes, "//TenderReference"), QStringList{"Tarjous 5"});
}

TEST_F(Finvoice30Test, NamesAndDatesAtTheirLimits) {
    // One character past what the payment part takes. There the name is cut to 35, while the
    // trading name keeps all 36.
    Settings().InvoicingName = QString(36, u'N');
    auto order = PlainInvoice();
    // Day number 0 stands for 30 December 1899. The date isn't treated as missing, so the element
    // is written with that day.
    order->Toimpaiva = 0;
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//EpiNameAddressDetails"), QStringList{QString(35, u'N')});
    EXPECT_EQ(Texts(bytes, "//SellerOrganisationTradingName"), QStringList{QString(36, u'N')});
    EXPECT_EQ(Texts(bytes, "//DeliveryDate"), QStringList{"18991230"});

    // A trading name equal to the company name would say nothing new and is left out.
    Settings().InvoicingName = Settings().CompanyName;
    EXPECT_EQ(Texts(WriteInvoiceFile(*order), "//SellerOrganisationTradingName"), QStringList());
}

// A file the schema would refuse is not written; the message names the field,
// its length and the lengths the schema takes. Control characters are left
// out before a text is measured.
TEST_F(Finvoice30Test, AFileItsSchemaWouldRefuseIsNotWrittenAndNamesTheField) {
    const QString path = QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml"));
    // The middle part shared by the expected messages; the measured length goes before it and the
    // permitted range after it.
    const QString lengths = QStringLiteral(" merkkiä pitkä, sallittu pituus on ");
    // Limits are tested from both sides where a field has a minimum. The buyer's name takes 2 to
    // 70 characters and the delivery name 2 to 35, so one rule can't serve both.
    struct Case {
        const char* what;
        std::function<void(BC1Myyntila&)> spoil;
        QString message; // empty: written and valid
    };
    const Case cases[] = {
        {"control characters only", [](BC1Myyntila& o) { o.Laskunimi = QStringLiteral("\x01\x02\x1f"); },
         QStringLiteral("Laskutusasiakkaan nimi (BuyerOrganisationName) on 0") + lengths +
             QStringLiteral("2-70 merkkiä")},
        {"one character", [](BC1Myyntila& o) { o.Laskunimi = QString(QChar(1)) + QStringLiteral("A"); },
         QStringLiteral("Laskutusasiakkaan nimi (BuyerOrganisationName) on 1") + lengths +
             QStringLiteral("2-70 merkkiä")},
        {"two characters", [](BC1Myyntila& o) { o.Laskunimi = QStringLiteral("AB"); }, QString()},
        {"seventy characters", [](BC1Myyntila& o) { o.Laskunimi = QString(70, u'Ä'); }, QString()},
        {"seventy-one characters", [](BC1Myyntila& o) { o.Laskunimi = QString(71, u'Ä'); },
         QStringLiteral("Laskutusasiakkaan nimi (BuyerOrganisationName) on 71") + lengths +
             QStringLiteral("2-70 merkkiä")},
        {"a long delivery name", [](BC1Myyntila& o) { o.Toimnimi = QString(36, u'x'); },
         QStringLiteral("Toimitusasiakkaan nimi (DeliveryOrganisationName) on 36") + lengths +
             QStringLiteral("2-35 merkkiä")},
        {"a long product name",
         [](BC1Myyntila& o) { AddProductRow(o, QStringLiteral("P-1"), QString(101, u'p'), 1, 1, 1, 240); },
         QStringLiteral("Tuotenimi (ArticleName) on 101") + lengths + QStringLiteral("0-100 merkkiä")},
        {"a long comment row", [](BC1Myyntila& o) { AddCommentRow(o, QString(513, u'k')); },
         QStringLiteral("Rivin teksti (RowFreeText) on 513") + lengths + QStringLiteral("0-512 merkkiä")},
        {"a long payment term", [](BC1Myyntila& o) { o.Mkehtoteksti = QString(71, u'm'); },
         QStringLiteral("Maksuehto (PaymentTermsFreeText) on 71") + lengths + QStringLiteral("0-70 merkkiä")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A valid case leaves its file behind, and the check at the end of the next refused case
        // would then find that one.
        QFile::remove(path);
        auto order = PlainInvoice();
        // Spoiling comes before calculating because some cases add a row.
        c.spoil(*order);
        Calculate(*order);
        if (c.message.isEmpty()) {
            EXPECT_EQ(SchemaErrors(Schema(), WriteInvoiceFile(*order)), QStringList());
            continue;
        }
        try {
            WriteInvoiceFile(*order);
            ADD_FAILURE() << "written";
        } catch (const FinvoiceFieldError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("Verkkolaskua ei kirjoitettu: ") + c.message);
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Texts that look like markup reach the reader unchanged, whether as CDATA or
// as escaped text, and can neither end a section nor add an element.
TEST_F(Finvoice30Test, MarkupInTextsStaysText) {
    // Besides one plain end mark the name closes with extra brackets before the last one, which a
    // split at the wrong place would lose or double.
    const QString name = QStringLiteral("Kaapeli ]]> <tag> & ]]]]>");
    for (const bool cdata : {true, false}) {
        auto order = FixtureInvoice();
        order->InvoicingCustomer->Flags.NoCdataInEInvoice = !cdata;
        AddProductRow(*order, "X]]>1", name, 1, 10, 1, 240);
        AddCommentRow(*order, QStringLiteral("]]><InvoiceRow/>"));
        Calculate(*order);
        const QByteArray bytes = WriteInvoiceFile(*order);
        EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
        // A parser joins neighbouring CDATA sections into one text, so however the writer splits
        // them the original name has to come back.
        EXPECT_EQ(Texts(bytes, "//ArticleName"), QStringList{name});
        EXPECT_EQ(Texts(bytes, "//ArticleIdentifier"), QStringList{"X]]>1"});
        EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowFreeText"), QStringList{"]]><InvoiceRow/>"});
        // The product and the comment. A third row would mean that the tag in the comment had
        // become an element.
        EXPECT_EQ(Texts(bytes, "//InvoiceRow").size(), 2);
        // Makes sure the flag really chose the mode, or both passes could be testing the same one.
        EXPECT_EQ(bytes.contains("<![CDATA["), cdata);
    }
}

TEST_F(Finvoice30Test, AFileThatCannotBeWrittenNamesItsPath) {
    // A directory that is never created, so building the message works and saving is what fails.
    Settings().DocumentDirectory = QDir(documents.path()).filePath(QStringLiteral("puuttuu"));
    auto order = PlainInvoice();
    TUIX4Finvoice30 writer;
    // The writer looks up VAT codes through this function, so it is set before the sections are
    // written.
    writer.ReadVatCode = FixtureVatCodes();
    WriteFinvoiceSections(writer, *order, 0);
    EXPECT_THROW(writer.SaveToFile(order->Laskunumero), XmlFileError);
    // The path is kept even when saving fails, so that an error message can name it.
    EXPECT_EQ(writer.OutputPath, QDir(Settings().DocumentDirectory).filePath(QStringLiteral("Lasku_000123.xml")));
}

// The file as the finishing step leaves it for a customer without an
// intermediary: still valid, its letters single bytes, lines ended by CR LF.
TEST_F(Finvoice30Test, TheFinishedFileStaysValid) {
    auto order = PlainInvoice();
    const QString path = WriteFinvoiceMessage(*order, 0, FixtureVatCodes());
    // The empty second argument stands for a customer without an intermediary.
    FinishEInvoiceFiles(path, QString());
    QFile file(path);
    // Opened without the text flag, which could turn CR LF into LF on reading and hide the line
    // ends checked below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
    EXPECT_TRUE(bytes.contains("<SellerContactPersonName>Myyj\xE4 Maija</SellerContactPersonName>\r\n"));
}

TEST(FinvoiceRowOrderNumbersTest, TheRunningNumberFollowsTheOrderComments) {
    // A comment row and the number that the product row after it must get. The number is the
    // trimmed text between the two marks. With one mark missing or the marks in reverse order it
    // becomes empty, and without marks it stays at the order's own T-77.
    struct Case {
        QString comment;
        QString number;
    };
    const Case cases[] = {
        {"TILAUSNUMERO 12 TILAUSMERKKI x", "12"},
        {"Tilaus TILAUSNUMERO   A-5   TILAUSMERKKI", "A-5"},
        {"TILAUSNUMERO 12", ""},
        {"TILAUSMERKKI x TILAUSNUMERO 12", ""},
        {"tilausnumero 12 tilausmerkki", "T-77"}, // the marks are upper case
        {"Tavallinen kommentti", "T-77"},
    };
    for (const Case& c : cases) {
        auto order = FixtureInvoice();
        AddCommentRow(*order, c.comment);
        AddProductRow(*order, "A", "B", 1, 1, 1, 240);
        // Called directly on an order that is neither calculated nor written, so the numbering
        // depends on the order of the rows alone.
        SetRowOrderNumbers(*order);
        EXPECT_EQ(order->Rows[1]->EInvoiceText, c.number) << c.comment.toStdString();
    }
}

} // namespace
} // namespace orvel::test
