/*
 * Builds sales documents from one made-up order and checks what reaches the form's labels, the
 * prepared pages and the finished PDF. The fixture fills the company settings and the order, and a
 * test changes those before it builds. Build recomputes the totals, hands the order to the form
 * and lays the document out; Print goes further, writing a PDF and reading its text back page by
 * page. Tests of placement look at labels and band heights straight after Build, while tests of
 * printed wording and scannable barcodes go through Print. Reading barcodes back needs a Print
 * first, because it opens the file that Print wrote.
 */
#include "core/iban_barcode.h"
#include "data/parties/party_objects.h"
#include "platform/print/outputs.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/footer_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <variant>

namespace orvel {
namespace {

// Day number counted from 30 December 1899, so 31 December 1899 is 1 and 1 January 1900 is 2. The
// order's dates are plain integers on this scale.
int Day(int year, int month, int day) {
    return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

// Warnings of the program's log while a test runs.
QStringList g_warnings;
// Qt takes a plain function pointer as message handler, which can capture nothing, so the messages
// go to a global list. Messages of other levels are dropped while this handler is installed.
void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

// GoogleTest constructs a new fixture for each test, so the changes a test makes to the order, for
// example clearing its rows or setting its flags, do not reach the next one.
class DocumentBlocksTest : public test::SalesPrintFixture {
protected:
    DocumentBlocksTest() {
        SettingsValues& s = Settings();
        s.CompanyName = QStringLiteral("Orvel Testi Oy");
        s.CompanyFax = QStringLiteral("09 123 457");
        s.CompanyEmail = QStringLiteral("myynti@orvel.test");
        s.CompanyDomicile = QStringLiteral("Helsinki");
        s.BankName1 = QStringLiteral("Testipankki");
        s.BankAccountNo1 = QStringLiteral("123456-785");
        s.BankIban1 = QStringLiteral("FI2112345600000785");
        s.BankBic1 = QStringLiteral("TESTFIHH");
        // The accounts use slots 1 and 3 and this constructor sets nothing in slot 2, so the tests
        // can tell a slot number from a printed row number. Both IBANs have to pass the
        // check-digit test, or no barcode would be built from them.
        s.BankName3 = QStringLiteral("Rahoituspankki");
        s.BankAccountNo3 = QStringLiteral("800017-10");
        s.BankIban3 = QStringLiteral("FI5780001700000010");
        s.BankBic3 = QStringLiteral("RAHAFIHH");
        s.InvoiceBankBarcode = true;

        order.Myyntilista = 7001;
        order.Laskunumero = 4321;
        order.Laskupaiva = Day(2026, 3, 2);
        // The due date is 14 days after the invoice date. It is printed on the giro form and is
        // also one of the inputs of the barcode digits.
        order.Nettopaiva = Day(2026, 3, 16);
        order.Laskuasnum = 1001;
        order.Laskunimi = QStringLiteral("Asiakas Oy");
        order.Laskuosasto = QStringLiteral("Ostot");
        order.Laskukatuos = QStringLiteral("Asiakaskatu 5");
        order.Laskupostios = QStringLiteral("33100 TAMPERE");
        order.Toimnimi = QStringLiteral("Asiakas Oy Varasto");
        order.Toimkatuos = QStringLiteral("Varastotie 9");
        order.Toimpostios = QStringLiteral("33400 TAMPERE");
        order.Valuutta = QStringLiteral("EUR");
        order.Key.Lasku = 4321;
        // The leading zeros are deliberate input: the printed reference drops them and is grouped
        // in fives from the right, so 0001234561 appears as 12 34561.
        SetKeyPankkiviite(order.Key, QStringLiteral("0001234561"));
        order.InvoicingCustomer = std::make_unique<DO3Asiakas>();
        order.InvoicingCustomer->PUHELIN = QStringLiteral("03 111 222");
        // The two customers have different countries and phone numbers, so a test can see which
        // party's data landed on which side of the address block.
        order.InvoicingCustomer->Address->MAA = QStringLiteral("SUOMI");
        order.DeliveryCustomer = std::make_unique<DO3Asiakas>();
        order.DeliveryCustomer->NIMI3 = QStringLiteral("Varasto 2");
        order.DeliveryCustomer->PUHELIN = QStringLiteral("03 333 444");
        order.DeliveryCustomer->Address->MAA = QStringLiteral("RUOTSI");
    }

    // Totals of the rows and a VAT breakdown of one rate.
    void Total() {
        // The sums start from zero because several tests build the same order more than once;
        // without the reset each build would add the rows again. The VAT slots are cleared below
        // for the same reason.
        order.Eialvyht = 0;
        order.Alvosuus = 0;
        for (const auto& row : order.Rows) {
            row->CalcRowTotals();
            order.Eialvyht += row->NetTotal;
            order.Alvosuus += row->VatTotal;
        }
        // Delivery charges enter only the grand total, not the net or VAT sums. Two rows of 2
        // pieces at 10.00 give 40.00 net and 9.60 VAT, so 49.60 without charges; a charge of 5
        // would make it 54.60.
        order.Tilausyht = order.Eialvyht + order.Alvosuus + order.Toimkulut;
        order.ClearVatSlots();
        order.SetHeaderVatRate(24);
        order.AddToHeaderVatSlot(order.Alvosuus, order.Eialvyht);
    }

    // Totals come first, because the layout prints the sums found on the order. Options of the
    // form itself, such as RtfLayout or ReminderMode, must be set before this call to affect the
    // layout.
    void Build(TUIQ3Myyntulo& form, int kind) {
        Total();
        form.SetOrder(&order);
        BuildSalesDocument(form, kind);
    }

    // The document as a PDF; its pages as text.
    QStringList Print(int kind) {
        TUIQ3Myyntulo form;
        Build(form, kind);
        const PreparedDocument document = form.Prepare();
        path = dir.filePath(QStringLiteral("document.pdf"));
        WritePdf(document, path);
        // With this environment variable naming a directory, a copy of the PDF is kept there under
        // the test's name, for looking at by eye. A test that prints several times leaves only its
        // last document.
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty()) {
            const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // QFile::copy does not overwrite an existing file, so the copy of an earlier run has
            // to go first.
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        // The digits are kept in the fixture because the form ends with this function, and tests
        // compare them with what is read back from the PDF.
        barcodeDigits = form.BankBarcodeDigits();
        return PdfPagesText(path);
    }

    // Pages are counted from 1 here, while the list returned by Print is indexed from 0. It reads
    // the PDF of the latest Print.
    QStringList ReadBarcodes(int page) { return ReadPdfBarcodes(path, page); }

    // Each row is 2 pieces at 10.00, which makes 20.00 net and 24.80 with VAT at 24 %. The
    // expected sums in the tests are multiples of these.
    void AddRows(int count) {
        for (int i = 1; i <= count; ++i) {
            AddRow(order, static_cast<std::int16_t>(i), QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')),
                   QStringLiteral("Tuote %1").arg(i), 2, 10.0);
        }
    }

    // The result is dereferenced at once, so the name must be that of a label on the form. The
    // reference belongs to the form and must not be used after it is gone.
    static const TextItem& Label(const TUIQ3Myyntulo& form, const char* name) {
        return *form.FindLabel(QString::fromLatin1(name));
    }

    // The form works on this order by pointer, so it has to outlive each form that a test builds.
    // Tests change it between builds to move from one case to the next.
    BC1Myyntila order;
    QTemporaryDir dir;
    QString path;
    QString barcodeDigits;
};

TEST_F(DocumentBlocksTest, AnInvoiceWithItsGiroFormCarriesTheBankBarcodeOfTheEInvoiceDigits) {
    Settings().InvoiceBaseLayout = 2;
    AddRows(2);
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains("LASKU"));
    EXPECT_TRUE(page.contains(QRegularExpression("Käyttäkää maksussa pankkiviitettä :\\s+12 34561")));
    // The company and its domicile in the footer, the giro form's bank lines.
    EXPECT_TRUE(page.contains(QRegularExpression("Kotipaikka :\\s+Helsinki")));
    EXPECT_TRUE(page.contains(QRegularExpression("FI21 1234 5600 0007 85\\s+TESTFIHH")));
    EXPECT_TRUE(page.contains(QRegularExpression("FI57 8000 1700 0000 10\\s+RAHAFIHH")));
    // The invoice number is padded to six digits on the giro form, so 4321 is expected as 004321.
    EXPECT_TRUE(page.contains(QRegularExpression("Laskunumero\\s+004321")));
    EXPECT_TRUE(page.contains(QRegularExpression("Laskun summa\\s+49\\.60 EUR")));
    EXPECT_TRUE(page.contains(QRegularExpression("Nettopäivä\\s+16\\.3\\.2026")));
    EXPECT_TRUE(page.contains(QRegularExpression("Myyntierittely :\\s+24\\.0% = 40\\.00")));
    EXPECT_TRUE(page.contains(QRegularExpression("Alverittely\\s+:\\s+24\\.0% = 9\\.60")));

    // The expected digits are built from the plain values and not taken from the form. They are
    // then compared twice: with what the form reports, and with what a reader finds in the PDF,
    // which also proves that the drawn bars can be decoded.
    const QString expected =
        BuildBankBarcode(QStringLiteral("FI2112345600000785"), order.Nettopaiva, QStringLiteral("0001234561"), 49.60);
    ASSERT_EQ(expected.size(), 54);
    EXPECT_EQ(barcodeDigits, expected);
    EXPECT_EQ(ReadBarcodes(1), QStringList{expected});
}

TEST_F(DocumentBlocksTest, APlainInvoiceCentresTheBankBarcodeOfItsAccountAndLeavesItOutAbroad) {
    AddRows(1);
    // A Finnish bank barcode begins with its version digit, here 4, followed by the 16 digits of
    // the IBAN without FI. FI21 1234 5600 0007 85 therefore gives 4 and 2112345600000785, enough
    // to tell which account was chosen.
    const QString account1 = QStringLiteral("42112345600000785");
    const QString account3 = QStringLiteral("45780001700000010");
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(form.BankBarcodeDigits().startsWith(account1));
        const BarcodeItem& barcode = *form.ImagePankkiviiva;
        EXPECT_TRUE(barcode.enabled);
        EXPECT_DOUBLE_EQ(barcode.geometry.width(), 100.0);
        EXPECT_DOUBLE_EQ(barcode.geometry.left(), (form.BandWidth() - 100.0) / 2);
        EXPECT_DOUBLE_EQ(barcode.geometry.bottom(), form.BandFooter->height) << "it ends with the band";
    }
    // The factoring account needs both the setting and the customer's flag. With only the setting,
    // account 1 stays in use.
    Settings().FactoringBankAccount = 3;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(form.BankBarcodeDigits().startsWith(account1)) << "not a factoring customer";
    }
    order.InvoicingCustomer->Flags.FactoringCustomer = true;
    double domesticHeight = 0;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(form.BankBarcodeDigits().startsWith(account3));
        domesticHeight = form.BandFooter->height;
    }
    // The customer is still flagged here, but 0 names no factoring account, so the choice falls
    // back to account 1.
    Settings().FactoringBankAccount = 0;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(form.BankBarcodeDigits().startsWith(account1));
    }
    // For this sales type the barcode is left out and its room is given back: the footer band must
    // be four line heights lower than the domestic one measured above. The choice of account does
    // not matter for that height.
    order.InvoicingCustomer->MYYNTYYPPI = 1;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_FALSE(form.ImagePankkiviiva->enabled);
        EXPECT_NEAR(form.BandFooter->height, domesticHeight - 4 * form.LineHeight, 1e-9);
    }
}

// The giro's amount and reference and the barcode come from the invoice's
// payment rule, as the Finvoice file's do: the factoring account, and the
// reminder fee only where the document adds it.
TEST_F(DocumentBlocksTest, TheGiroAndTheBarcodeCarryTheInvoicesPayment) {
    Settings().InvoiceBaseLayout = 2;
    Settings().FactoringBankAccount = 3;
    order.InvoicingCustomer->Flags.FactoringCustomer = true;
    // The fee is on the order from the start, but AddReminderFee is not set until the second half.
    // The first print must therefore still ask for 49.60, on the giro form as well as in the
    // barcode.
    order.ReminderFee = 7.5;
    SetKeyPankkiviite(order.Key, QStringLiteral("100000000010"));
    AddRows(2);
    const QString account3 = QStringLiteral("FI5780001700000010");
    {
        const QStringList pages = Print(DocumentPrintKind::Invoice);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QRegularExpression("Laskun summa\\s+49\\.60 EUR"))) << "the fee is not added";
        EXPECT_TRUE(pages[0].contains(QRegularExpression("Käyttäkää maksussa pankkiviitettä :\\s+10 00000 00010")));
        EXPECT_EQ(barcodeDigits, BuildBankBarcode(account3, order.Nettopaiva, QStringLiteral("100000000010"), 49.60));
    }
    // Now the fee belongs to the sum: 49.60 + 7.50 = 57.10. The text and the barcode must change
    // together, or a payer who scans would pay another amount than one who types.
    order.AddReminderFee = 1;
    {
        const QStringList pages = Print(DocumentPrintKind::Invoice);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QRegularExpression("Laskun summa\\s+57\\.10 EUR")));
        EXPECT_EQ(barcodeDigits, BuildBankBarcode(account3, order.Nettopaiva, QStringLiteral("100000000010"), 57.10));
        EXPECT_EQ(ReadBarcodes(1), QStringList{barcodeDigits});
    }
}

// Nothing is paid on a credit note: it prints neither the bank barcode nor
// the line that asks for the reference, in either layout.
TEST_F(DocumentBlocksTest, ACreditNotePrintsNoBarcodeAndAsksForNoReference) {
    order.Key.Laskulaji = 2;
    order.CreditNote = 1;
    // The negative quantity gives -20.00 net and -4.80 VAT, so -24.80 in all.
    AddRow(order, 1, QStringLiteral("T001"), QStringLiteral("Palautus"), -2, 10.0);
    for (const int layout : {0, 2}) {
        SCOPED_TRACE(layout);
        Settings().InvoiceBaseLayout = static_cast<std::int16_t>(layout);
        const QStringList pages = Print(DocumentPrintKind::Invoice);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QRegularExpression("HYVITETÄÄN\\s+-24\\.80 EUR")));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Käyttäkää maksussa pankkiviitettä")));
        EXPECT_EQ(barcodeDigits, QString());
        EXPECT_TRUE(ReadBarcodes(1).isEmpty());
    }
    // Leaving out the barcode is the normal course for a credit note, so the user must not be
    // shown any message about it.
    EXPECT_EQ(presenter.count(), 0);
}

// A printer cuts what lies in the paper's margins: the bank barcode and its
// quiet zones lie on the printable area in every invoice layout.
TEST_F(DocumentBlocksTest, TheBankBarcodeWithItsQuietZonesStaysOnThePrintableArea) {
    AddRows(2);
    for (const int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        Settings().InvoiceBaseLayout = static_cast<std::int16_t>(layout);
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        const PreparedDocument document = form.Prepare();
        ASSERT_EQ(document.pages.size(), 1u);
        const PreparedPage& page = document.pages[0];
        const QSizeF paper = page.setup.PaperSize();
        int codes = 0;
        for (const PreparedOp& op : page.ops) {
            // The page's operations are a variant of several kinds, and get_if gives null for
            // those that are not barcodes. Codes without bars or narrower than 90 are passed over,
            // so only the wide bank barcode is measured.
            const auto* code = std::get_if<PreparedBarcode>(&op);
            if (code == nullptr || code->symbol.bars.isEmpty() || code->rect.width() < 90)
                continue;
            ++codes;
            EXPECT_LE(code->rect.bottom(), paper.height() - page.setup.bottomMargin + 1e-9);
            EXPECT_GE(code->rect.top(), page.setup.topMargin);
            // The rectangle covers the bars alone, so the quiet zone of 6.4 is added on both
            // sides. A code 100 wide thus needs 112.8 between the margins. The tiny tolerance
            // absorbs floating-point rounding.
            EXPECT_GE(code->rect.left() - 6.4, page.setup.leftMargin - 1e-9);
            EXPECT_LE(code->rect.right() + 6.4, paper.width() - page.setup.rightMargin + 1e-9);
        }
        // Without this count the test would pass even if no barcode had been found and nothing
        // measured.
        EXPECT_EQ(codes, 1);
    }
}

TEST_F(DocumentBlocksTest, AnIbanThatFailsItsCheckPrintsTheInvoiceWithoutABarcode) {
    // The last digit is 6 where the valid IBAN has 5, which breaks the modulo 97 check. The
    // invoice must still print with its giro form, but with no barcode and with a message to the
    // user.
    Settings().BankIban1 = QStringLiteral("FI2112345600000786");
    Settings().InvoiceBaseLayout = 2;
    AddRows(1);
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Laskun summa"));
    EXPECT_TRUE(barcodeDigits.isEmpty());
    EXPECT_TRUE(ReadBarcodes(1).isEmpty());
    EXPECT_GE(presenter.count(), 1) << "the IBAN check says why";
}

TEST_F(DocumentBlocksTest, AnInvoiceOfSeveralPagesPrintsTotalsAndGiroFormOnTheLastPageOnly) {
    Settings().InvoiceBaseLayout = 2;
    // Fifteen rows are enough to need a second page with the giro layout. They come to 300.00 net
    // and 72.00 VAT, which is the 372.00 expected on the last page.
    AddRows(15);
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_GE(pages.size(), 2);
    const int last = static_cast<int>(pages.size()) - 1;
    for (int page = 0; page < last; ++page) {
        SCOPED_TRACE(page + 1);
        // This mark tells the reader that the document continues, so it must stand on each page
        // but the last.
        EXPECT_TRUE(pages[page].contains("./.."));
        EXPECT_FALSE(pages[page].contains("MAKSETTAVA"));
        EXPECT_FALSE(pages[page].contains("Laskun summa"));
        EXPECT_FALSE(pages[page].contains("Alverittely"));
    }
    EXPECT_TRUE(ReadBarcodes(1).isEmpty());
    EXPECT_FALSE(pages[last].contains("./.."));
    EXPECT_TRUE(pages[last].contains(QRegularExpression("MAKSETTAVA\\s+372\\.00 EUR")));
    EXPECT_TRUE(pages[last].contains("Laskun summa"));
    EXPECT_EQ(ReadBarcodes(last + 1).size(), 1);
}

TEST_F(DocumentBlocksTest, TheAddressBlocksKeepThePhoneLineAndPrintCountriesOnlyAbroad) {
    AddRows(1);
    {
        // A domestic invoice: invoicing address on the left, no countries and
        // no phones.
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_FALSE(Label(form, "HTKeVasenmaa").enabled);
        EXPECT_FALSE(Label(form, "HTKeOikeamaa").enabled);
        EXPECT_FALSE(Label(form, "HTKeVasenpuh").enabled);
        EXPECT_FALSE(Label(form, "HTKeOikeapuh").enabled);
        EXPECT_EQ(Label(form, "HTKeVasennimi").text, "Asiakas Oy");
        EXPECT_EQ(Label(form, "HTKeOikeatoimipiste").text, "Varasto 2");
    }
    // This invoice type turns the country lines on, even though the parties and their addresses
    // are unchanged. Phones stay off, since they do not depend on the country but on the kind of
    // document.
    order.Key.Laskutyyppi = 1;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(Label(form, "HTKeVasenmaa").enabled);
        EXPECT_EQ(Label(form, "HTKeVasenmaa").text, "SUOMI");
        EXPECT_EQ(Label(form, "HTKeOikeamaa").text, "RUOTSI");
        EXPECT_FALSE(Label(form, "HTKeVasenpuh").enabled);
    }
    order.Key.Laskutyyppi = 0;
    {
        // A delivery note: the delivery party (with an office) on the left,
        // the invoicing customer (without) on the right; both phones on one
        // line.
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::DeliveryNote);
        EXPECT_EQ(Label(form, "HTKeVasennimi").text, "Asiakas Oy Varasto");
        EXPECT_TRUE(Label(form, "HTKeVasentoimipiste").enabled);
        EXPECT_FALSE(Label(form, "HTKeOikeatoimipiste").enabled);
        const TextItem& left = Label(form, "HTKeVasenpuh");
        const TextItem& right = Label(form, "HTKeOikeapuh");
        EXPECT_TRUE(left.enabled);
        EXPECT_EQ(left.text, "03 333 444");
        EXPECT_EQ(right.text, "03 111 222");
        EXPECT_DOUBLE_EQ(left.geometry.top(), right.geometry.top());
        // The number must begin to the right of where its caption begins.
        EXPECT_GT(left.geometry.left(), Label(form, "HOtsVasenpuh").geometry.left());
    }
}

TEST_F(DocumentBlocksTest, TheCompanyHeaderPutsFaxBesideThePhoneAndAnRtfLayoutJoinsCaptionAndValue) {
    AddRows(1);
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        const TextItem& phone = Label(form, "HYKePuhelin");
        const TextItem& fax = Label(form, "HOtFax");
        EXPECT_DOUBLE_EQ(fax.geometry.top(), phone.geometry.top()) << "no home page: fax on the phone's line";
        // The fax caption is compared with the measured end of the phone number and not just its
        // start, so the two texts cannot overlap on the shared line.
        EXPECT_GT(fax.geometry.left(), phone.geometry.left() + TextWidthMm(phone.font, phone.text));
        EXPECT_FALSE(Label(form, "HYKeWWW").enabled);
        const TextItem& email = Label(form, "HOtEmail");
        EXPECT_TRUE(email.enabled);
        EXPECT_DOUBLE_EQ(email.geometry.left(), 0.0);
        EXPECT_DOUBLE_EQ(email.geometry.top(), 4 * form.LineHeight);
    }
    {
        TUIQ3Myyntulo form;
        // In this layout the caption label carries the value as well and the separate value label
        // is switched off, otherwise the number would appear twice.
        form.RtfLayout = true;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_EQ(Label(form, "HOtpuh").text, "Puhelin : 09 123 456");
        EXPECT_FALSE(Label(form, "HYKePuhelin").enabled);
    }
}

TEST_F(DocumentBlocksTest, TotalsPrintChargesWithTheirRateAndNoBreakdownWithoutVat) {
    AddRows(1);
    order.Toimkulut = 5;
    order.Alvpros = 24;
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        // The amount is padded to eight characters, hence the four leading spaces before 5.00.
        EXPECT_EQ(Label(form, "FTKeToimkulu").text, "    5.00 Sis. alv % 24.0");
        EXPECT_TRUE(Label(form, "FTKeToimkulu").enabled);
        EXPECT_FALSE(Label(form, "FOtsLasklisa").enabled);
        EXPECT_TRUE(Label(form, "FOtsAlverit").enabled);
    }
    order.Rows.clear();
    // The last argument is a VAT rate of 0. The delivery charge is still on the order, but Total
    // sums VAT from the rows only, so Alvosuus becomes exactly 0 and the whole breakdown must
    // disappear.
    AddRow(order, 1, "V1", "Veroton", 1, 10, 0);
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::Invoice);
        ASSERT_DOUBLE_EQ(order.Alvosuus, 0.0);
        for (const char* name : {"FOtsMyynerit", "FTKeMyynerit", "FOtsAlverit", "FTKeAlverit", "FOtsVeroton",
                                 "FTKeVeroton", "FOtsAlvosuus", "FTKeAlvosuus"})
            EXPECT_FALSE(Label(form, name).enabled) << name;
    }
}

TEST_F(DocumentBlocksTest, TheBankBlockListsConfiguredAccountsAndAbroadOnlyTheirIbanAndBic) {
    AddRows(1);
    TUIQ3Myyntulo form;
    Build(form, DocumentPrintKind::Invoice);
    // The returned value is the number of accounts placed. The unused slot 2 leaves no gap, so
    // account 3 takes the second row, at 12 line heights when the block is placed with 10.
    EXPECT_EQ(PlaceBankBlock(form, 10), 2) << "accounts 1 and 3";
    EXPECT_EQ(Label(form, "FYKePankki2").enabled, false);
    EXPECT_EQ(Label(form, "FYKePankki3").text, "Rahoituspankki");
    EXPECT_DOUBLE_EQ(Label(form, "FYKePankki3").geometry.top(), 12 * form.LineHeight) << "the second row";
    EXPECT_TRUE(Label(form, "FYKeTili1").enabled);
    EXPECT_EQ(Label(form, "FYKeIBAN3").text, "FI57 8000 1700 0000 10");
    // Only the form's own copy of the key is changed, and the block is placed again on the same
    // form. The second call must therefore also switch off labels that the first one had enabled.
    form.KeyCopy.Laskutyyppi = 1;
    EXPECT_EQ(PlaceBankBlock(form, 10), 2);
    EXPECT_FALSE(Label(form, "FYKePankki1").enabled);
    EXPECT_FALSE(Label(form, "FYKeTili3").enabled);
    EXPECT_TRUE(Label(form, "FYKeIBAN1").enabled);
    EXPECT_TRUE(Label(form, "FYKeBIC3").enabled);
}

TEST_F(DocumentBlocksTest, TextGroupsChooseTheirFontAndTheReminderChoiceTwoPrintsNone) {
    AddRows(1);
    Settings().DeliveryNoteText = true;
    Settings().DeliveryNoteTextLine1 = QStringLiteral("Tarkista toimitus heti.");
    // One line of 61 characters is too long for the normal font and moves the whole group to the
    // small one, including the short first line. Clearing it further down brings the normal font
    // back.
    Settings().DeliveryNoteTextLine5 = QString(61, QLatin1Char('x'));
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::DeliveryNote);
        EXPECT_EQ(Label(form, "FTeksti1").font, form.SmallFont);
        EXPECT_EQ(Label(form, "FTeksti5").font, form.SmallFont);
        EXPECT_DOUBLE_EQ(Label(form, "FTeksti5").geometry.top(), 2 * form.LineHeight) << "empty lines take no room";
    }
    Settings().DeliveryNoteTextLine5.clear();
    {
        TUIQ3Myyntulo form;
        Build(form, DocumentPrintKind::DeliveryNote);
        EXPECT_EQ(Label(form, "FTeksti1").font, form.NormalFont);
    }
    Settings().ReminderText1Line1 = QStringLiteral("Muistutus 1");
    Settings().ReminderText2Line1 = QStringLiteral("Muistutus 2");
    // The choice counts from 0 while the texts count from 1: 0 prints text 1, 1 prints text 2, and
    // 2 prints no text though the heading still says it is a reminder.
    for (int choice : {0, 1, 2}) {
        TUIQ3Myyntulo form;
        form.ReminderMode = true;
        form.ReminderText = choice;
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_EQ(Label(form, "HOtLomake").text, "MUISTUTUSLASKU");
        EXPECT_EQ(Label(form, "FMuistutus1").enabled, choice != 2) << choice;
        if (choice != 2) {
            EXPECT_EQ(Label(form, "FMuistutus1").text, choice == 0 ? "Muistutus 1" : "Muistutus 2");
        }
    }
}

TEST_F(DocumentBlocksTest, AnInvoiceWithACashDiscountDatePrintsTheCashDayTextAndTheDiscountOnItsGiro) {
    Settings().InvoiceBaseLayout = 2;
    Settings().InvoiceText = true;
    Settings().InvoiceTextLine1 = QStringLiteral("Kiitos tilauksestanne!");
    Settings().PrintCashDayExtraText = true;
    // The first placeholder takes the cash date and the second the sum to pay. There is no space
    // before the second one because the inserted amount brings its own.
    Settings().CashDayExtraText = QStringLiteral("Maksettaessa viimeistään %1 maksetaan%2");
    order.Kassapaiva = Day(2026, 3, 9);
    order.PaymentTerms = std::make_unique<DO3Maksehto>();
    // Two per cent of 49.60 is 0.992, rounded to 0.99, which leaves 48.61 to pay by the cash date.
    // In the VAT breakdown the discount is taken from the net sum: 2 % of 40.00 is 0.80.
    order.PaymentTerms->KASSAPROS = 2;
    AddRows(2);
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_FALSE(pages.isEmpty());
    // The last page is used because totals and giro form print there, so the test does not depend
    // on how many pages the extra texts cause.
    const QString& page = pages.last();
    EXPECT_TRUE(page.contains("Kiitos tilauksestanne!"));
    EXPECT_TRUE(page.contains("Maksettaessa viimeistään 9.3.2026 maksetaan 48.61 EUR"));
    EXPECT_TRUE(page.contains(QRegularExpression("Kassa-alennus\\s+0\\.99 EUR")));
    EXPECT_TRUE(page.contains(QRegularExpression("Kassapäivä\\s+9\\.3\\.2026")));
    EXPECT_TRUE(page.contains(QRegularExpression("24\\.0% = 40\\.00 \\( Kassa-alennus 24\\.0% = 0\\.80\\)")));
    EXPECT_EQ(ReadBarcodes(static_cast<int>(pages.size())).size(), 1);
}

TEST_F(DocumentBlocksTest, AMissingOrBrokenLogoPrintsTheDocumentWithoutIt) {
    AddRows(1);
    const QString file = dir.filePath(QStringLiteral("Logo.bmp"));
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    {
        TUIQ3Myyntulo form;
        form.LoadLogo(file);
        EXPECT_FALSE(form.Image("ImageLogo")->enabled);
        EXPECT_TRUE(g_warnings.isEmpty()) << "a missing logo is no fault";
    }
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The content starts with the two letters of a bitmap signature but has no valid header after
    // them, so the file exists and still cannot be read as an image.
    broken.write("BM this is not a bitmap");
    broken.close();
    {
        TUIQ3Myyntulo form;
        form.LoadLogo(file);
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_FALSE(form.Image("ImageLogo")->enabled);
        EXPECT_EQ(form.Prepare().PageCount(), 1);
    }
    qInstallMessageHandler(previous);
    // Exactly one warning is expected over both halves: none for the absent file and one, naming
    // the file, for the unreadable one.
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains("Logo.bmp"));
}

TEST_F(DocumentBlocksTest, ALogoWithASizeMovesTheCompanyNameRightOfIt) {
    AddRows(1);
    const QString file = dir.filePath(QStringLiteral("Logo.bmp"));
    // The picture has the same 2:1 proportions as the configured size of 40 by 20, so it can fill
    // that rectangle without being distorted or fitted.
    QImage picture(80, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(file, "BMP"));
    Settings().LogoWidth = 40;
    Settings().LogoHeight = 20;
    {
        TUIQ3Myyntulo form;
        form.LoadLogo(file);
        Build(form, DocumentPrintKind::Invoice);
        const ImageItem& logo = *form.Image("ImageLogo");
        EXPECT_TRUE(logo.enabled);
        EXPECT_EQ(logo.geometry, QRectF(0, 0, 40, 20));
        // The name starts after the logo's width of 40 plus a gap of 1.
        EXPECT_DOUBLE_EQ(Label(form, "HYKeYritys").geometry.left(), 41.0);
    }
    // With one of the two sizes at 0 the logo is still enabled, but the company name stays at the
    // left edge.
    Settings().LogoHeight = 0;
    {
        TUIQ3Myyntulo form;
        form.LoadLogo(file);
        Build(form, DocumentPrintKind::Invoice);
        EXPECT_TRUE(form.Image("ImageLogo")->enabled);
        EXPECT_DOUBLE_EQ(Label(form, "HYKeYritys").geometry.left(), 0.0) << "without both sizes nothing moves";
    }
}

} // namespace
} // namespace orvel
