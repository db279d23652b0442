/*
 * Checks the printed offer from its data to its pages: a sample offer is laid out, written as a
 * PDF and read back as text, in which the tests look for captions, amounts and page marks. The
 * fixture fills the settings and one customer, a test adds rows and layout records, and Print then
 * totals, prepares and writes. Settings and layout records must be in place before Print, because
 * that is where the form is made ready. The last two tests go through the controller instead, one
 * to a file and one through replaced preview and printer sinks.
 */
#include "core/date_helpers.h"
#include "data/parties/party_objects.h"
#include "data/sales/offer_objects.h"
#include "platform/print/outputs.h"
#include "platform/print/preview/print_preview.h"
#include "printing/documentform/print_output.h"
#include "printing/offers/offer_print_controller.h"
#include "printing/offers/offer_print_form.h"
#include "registers/print_layouts_applier.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace orvel {
namespace {

// Google Test builds a new fixture for each TEST_F, so the rows and the temporary directory of one
// test do not reach the next.
class OfferPrintTest : public test::SalesPrintFixture {
protected:
    OfferPrintTest() {
        Settings().OfferLayout = DocumentPrintLayout{};
        Settings().OfferBankAccount = true;
        Settings().BankName1 = QStringLiteral("Testipankki");
        Settings().BankAccountNo1 = QStringLiteral("123456-789");
        Settings().BankIban1 = QStringLiteral("FI2112345600000785");
        Settings().BankBic1 = QStringLiteral("NDEAFIHH");
        Settings().CompanyName = QStringLiteral("Orvel Testi Oy");
        Settings().CompanyVatNo = QStringLiteral("FI12345678");
        Settings().ElectronicPrinter.clear();
        // dir is a member and so exists before the constructor body runs. Electronic copies land
        // in it and are removed together with it.
        Settings().DocumentDirectory = dir.path();
        vat24.ALVTUNNUS = 1;
        vat24.ALVPROS = 24.0;
        vat24.ALVKUVAUS = QStringLiteral("Alv 24 %");

        offer.TARJOUSNO = QStringLiteral("1234");
        offer.TARJOUSPAIVA = DateToDayNumber(QDate(2024, 1, 15));
        offer.TOIMPAIVA = DateToDayNumber(QDate(2024, 2, 1)); // ISO week 5
        DO3Asiakas* customer = DO3Asiakas::EnsureRef(offer.Customer);
        // RecordId is the key that SeedPartyLayout uses to tie a layout to this customer, while
        // ASIAKASNO is the number printed on the offer. They differ, 77 against 5001, so that one
        // taken for the other would show.
        customer->RecordId = 77;
        customer->ASIAKASNO = 5001;
        customer->NIMI = QStringLiteral("Asiakas Oy");
        customer->Address->LAHIOSOITE = QStringLiteral("Asiakaskatu 5");
        customer->Address->POSTIOSOITE = QStringLiteral("33100 TAMPERE");
        DO3Sidoshenk* contact = DO3Sidoshenk::EnsureRef(offer.Contact);
        contact->NIMI = QStringLiteral("Maija Meikäläinen");
        contact->PUHELIN = QStringLiteral("040 765 4321");
        contact->EMAIL = QStringLiteral("maija@example.com");
    }

    // The price is without tax: 2 pieces at 10 give 20.00 net and 4.80 VAT. The offer's totals are
    // not touched here, so rows can be added freely until Print calls CalcTotals.
    void AddProduct(const QString& number, const QString& name, double quantity, double price) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->SetGroupCode(QStringLiteral("10"));
        row->TUOTETUNNUS = number;
        row->TUOTENIMI = name;
        row->YKSIKKO = QStringLiteral("kpl");
        row->MAARA = quantity;
        row->HINTA = price;
        DO3Alvkoodi::AssignRef(row->VatCode, &vat24);
        offer.Rows.Add(std::move(row));
    }
    // A comment row has no quantity, price or VAT code and so adds nothing to the totals.
    void AddComment(const QString& text) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->IsComment = true;
        row->TEKSTI = text;
        offer.Rows.Add(std::move(row));
    }

    // The offer laid out and written as a PDF; its pages as text.
    QStringList Print(TUIQ3Tarjoustulo& form) {
        // Totals are worked out on every call, before the form gets the offer, so a test may
        // change the offer between two prints and the second one still shows matching sums.
        offer.CalcTotals();
        form.SetOffer(&offer);
        const PreparedDocument document = form.Prepare();
        path = dir.filePath(QStringLiteral("offer.pdf"));
        WritePdf(document, path);
        // When ORVEL_PRINT_OUTPUT names a directory, the PDF is also kept there under the test's
        // name for viewing. A test that prints twice leaves its last PDF.
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty()) {
            const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // QFile::copy does not overwrite an existing file, so the one from an earlier run has
            // to go first.
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        return PdfPagesText(path);
    }
    // For tests that need only the text. Those that measure bands pass their own form, which is
    // still alive after printing.
    QStringList Print() {
        TUIQ3Tarjoustulo form;
        return Print(form);
    }

    QTemporaryDir dir;
    QString path;
    // Declared before offer and therefore destroyed after it, because the rows in offer were
    // assigned the address of this VAT code.
    DO3Alvkoodi vat24;
    DO3Tarjous offer;
};

// Sixty product rows and two comments are more than one page holds, which brings out the page
// marks and the "./.." that stands in for the totals.
TEST_F(OfferPrintTest, ATwoPageOfferHoldsEveryPartAndItsTotalsOnTheLastPage) {
    AddComment(QStringLiteral("Tarjoamme seuraavaa:"));
    for (int i = 1; i <= 60; ++i)
        AddProduct(QStringLiteral("P-%1").arg(i), QStringLiteral("Tuote numero %1").arg(i), 2, 10);
    AddComment(QStringLiteral("Loppukommentti"));
    const QStringList pages = Print();
    // Stops the test here on a wrong count, because the checks below index both pages.
    ASSERT_EQ(pages.size(), 2);
    const QString all = pages.join(QLatin1Char('\n'));

    // Some texts are not printed as they were set: the IBAN is split into groups of four, and the
    // delivery day 1.2.2024 becomes year and week, 2405.
    for (const char* text : {"Orvel Testi Oy",
                             "Testikatu 1",
                             "00100 HELSINKI",
                             "TARJOUS",
                             "Tarjousnumero",
                             "1234",
                             "15.1.2024",
                             "Asiakas :",
                             "Asiakas Oy",
                             "Asiakaskatu 5",
                             "33100 TAMPERE",
                             "Vastaanottaja :",
                             "Maija Meikäläinen",
                             "040 765 4321",
                             "maija@example.com",
                             "Toimitusvko",
                             "2405",
                             "Asiakasno",
                             "5001",
                             "Tarjoamme seuraavaa:",
                             "Loppukommentti",
                             "Testipankki",
                             "FI21 1234 5600 0007 85",
                             "NDEAFIHH"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // The space after the number keeps "Tuote numero 1" from being found inside "Tuote numero 10".
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("Tuote numero %1 ").arg(i))) << i;
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Sivu 1 / 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Sivu 2 / 2")));
    // The totals stand on the last page; the first carries "./.." in their place.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("./..")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("TARJOUS YHTEENSÄ")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Yhteensä alv.")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("TARJOUS YHTEENSÄ")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1488.00"))); // 60 x 2 x 10 x 1.24
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Yhteensä ei alv.")));
    // The net sum 60 x 2 x 10; the 288.00 below is 24 % of it, and together they make 1488.00.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1200.00")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("288.00")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("./..")));
}

// Prints once without a layout as the baseline, then again with one whose rows carry ids the offer
// form has no use for.
TEST_F(OfferPrintTest, LayoutRowsWithoutMeaningForTheFormChangeNothing) {
    AddProduct(QStringLiteral("P-1"), QStringLiteral("Tuote"), 1, 10);
    const QStringList plain = Print();

    const std::int32_t layout = SeedLayout(PrintFormType::Offer, 3);
    for (const int id : {35, 36, 450, 999})
        SeedField(layout, id, 0, 40, 40, QStringLiteral("Ei käytössä"));
    // Seeding a layout does not select it; FormNo 3 picks the one seeded with number 3. Without
    // this line the comparison would hold for the wrong reason.
    Settings().OfferLayout.FormNo = 3;
    // Compares the whole text of all pages, so a printed "Ei käytössä" or a moved line of text
    // would fail it.
    EXPECT_EQ(Print(), plain);
}

TEST_F(OfferPrintTest, TheCustomersOwnLayoutBeatsTheDefaultOneAndPrintsTheVatNumberWhenItsRowSaysSo) {
    AddProduct(QStringLiteral("P-1"), QStringLiteral("Tuote"), 1, 10);
    const std::int32_t defaultLayout = SeedLayout(PrintFormType::Offer, 3);
    // A marker title in the default layout: if it shows up on the page, the wrong layout was used.
    SeedField(defaultLayout, 12, 1, 0, 0, QStringLiteral("OLETUSLOMAKE"));
    const std::int32_t own = SeedLayout(PrintFormType::Offer, 4);
    // This row brings out the "Y-tunnus :" caption with CompanyVatNo, and the next one puts "Puh.
    // " in front of the phone number.
    SeedField(own, 416, 2);
    SeedField(own, 405, 1, 0, 0, QStringLiteral("Puh. "));
    // 77 is the customer's RecordId. FormNo below still names the default layout 3, so both could
    // apply and the customer's own has to win.
    SeedPartyLayout(77, PrintFormType::Offer, own);
    Settings().OfferLayout.FormNo = 3;

    const QString page = Print().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Y-tunnus :")));
    EXPECT_TRUE(page.contains(QStringLiteral("FI12345678")));
    EXPECT_FALSE(page.contains(QStringLiteral("1234567-8")));
    EXPECT_TRUE(page.contains(QStringLiteral("Puh. 09 123 456")));
    EXPECT_FALSE(page.contains(QStringLiteral("OLETUSLOMAKE")));
    EXPECT_TRUE(page.contains(QStringLiteral("TARJOUS")));
}

TEST_F(OfferPrintTest, AnOpeningTextMakesTheHeaderTallerByItsLinesAndThree) {
    AddProduct(QStringLiteral("P-1"), QStringLiteral("Tuote"), 1, 10);
    TUIQ3Tarjoustulo without;
    Print(without);
    // Measured before the opening text is set, as the offer is shared by both prints.
    const double plainHeight = without.BandHeader->height;
    offer.GetOpeningText()->MUISTIO = QStringLiteral("Kiitos tiedustelustanne.\r\nTarjoamme seuraavaa:");
    TUIQ3Tarjoustulo with;
    const QString page = Print(with).join(QLatin1Char('\n'));
    // Two lines of text and three more line heights make 5. The line break in the text is CR LF
    // and must count as one break.
    EXPECT_NEAR(with.BandHeader->height - plainHeight, 5 * with.LineHeight, 1e-9);
    EXPECT_TRUE(page.contains(QStringLiteral("Kiitos tiedustelustanne.")));
    EXPECT_TRUE(page.contains(QStringLiteral("Tarjoamme seuraavaa:")));
}

TEST_F(OfferPrintTest, AnOfferWithoutCustomerNumberOrVatPrintsTheirCaptionsOnly) {
    // Zero stands for no customer number: the caption stays and the place of the number is left
    // empty.
    offer.Customer->ASIAKASNO = 0;
    auto row = std::make_unique<DO3Myyntirivi>();
    row->TUOTETUNNUS = QStringLiteral("P-0");
    row->TUOTENIMI = QStringLiteral("Veroton");
    row->MAARA = 1;
    row->HINTA = 50;
    DO3Alvkoodi free;
    free.ALVTUNNUS = 4;
    free.ALVKUVAUS = QStringLiteral("Veroton myynti");
    DO3Alvkoodi::AssignRef(row->VatCode, &free);
    offer.Rows.Add(std::move(row));
    // The VAT code's text of VAT-free rows prints where a layout shows it.
    const std::int32_t layout = SeedLayout(PrintFormType::Offer, 2);
    SeedField(layout, 212, 1);
    Settings().OfferLayout.FormNo = 2;
    const QString page = Print().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Asiakasno")));
    EXPECT_FALSE(page.contains(QStringLiteral("5001")));
    // This caption is not a part of "Yhteensä ei alv.", so the net sum's caption cannot make the
    // check fail.
    EXPECT_FALSE(page.contains(QStringLiteral("Yhteensä alv.")));
    // A VAT-free row names its VAT code instead of the VAT columns.
    EXPECT_TRUE(page.contains(QStringLiteral("Veroton myynti")));
    EXPECT_TRUE(page.contains(QStringLiteral("TARJOUS YHTEENSÄ")));
}

// The week is the ISO week behind a two-digit year: 20.1.2005 lies in week 3 and gives "0503",
// with both parts padded to two digits. Day number 0 means no date and gives an empty text.
TEST(OfferPrintNames, DeliveryWeekAndFileName) {
    EXPECT_EQ(OfferDeliveryWeek(DateToDayNumber(QDate(2024, 2, 1))), "2405");
    EXPECT_EQ(OfferDeliveryWeek(DateToDayNumber(QDate(2005, 1, 20))), "0503");
    EXPECT_EQ(OfferDeliveryWeek(0), "");
    EXPECT_EQ(OfferFileBaseName(QStringLiteral(" 1234 ")), "Tarjous_1234");
    // Each dot and slash becomes an underscore of its own: six from "../../" after the one that
    // follows the prefix, so no path can get into the name.
    EXPECT_EQ(OfferFileBaseName(QStringLiteral("../../etc/x")), "Tarjous_______etc_x");
    EXPECT_EQ(OfferFileBaseName(QStringLiteral("A:B*C?")), "Tarjous_A_B_C_");
}

TEST_F(OfferPrintTest, TheElectronicCopyIsAPdfNamedByTheTrimmedNumberInsideTheDocumentDirectory) {
    offer.TARJOUSNO = QStringLiteral(" 77/A ");
    AddProduct(QStringLiteral("P-1"), QStringLiteral("Tuote"), 1, 10);
    // The controller gets the offer as const, so the totals are worked out here, as Print does for
    // the other tests.
    offer.CalcTotals();
    const DO3Tarjous& printed = offer;
    CUIQ3Tarjoustulo controller(nullptr, false, &printed);
    controller.Print(kOfferPrintKind, 2);
    EXPECT_EQ(controller.ExportPath(), dir.filePath(QStringLiteral("Tarjous_77_A.pdf")));
    ASSERT_TRUE(QFile::exists(controller.ExportPath()));
    // The title takes the trimmed number with its slash, which only the file name has to replace.
    EXPECT_EQ(PdfInfo(controller.ExportPath(), QStringLiteral("Title")), "Tarjous 77/A");
}

// Two copies are asked for. The one printed from the preview counts as the first, so the
// controller sends just one more to the printer, marked "KOPIO".
TEST_F(OfferPrintTest, APrintFromThePreviewAddsTheRemainingCopiesMarkedAsCopies) {
    AddProduct(QStringLiteral("P-1"), QStringLiteral("Tuote"), 3, 12.5);
    offer.CalcTotals();
    Settings().OfferLayout.Copies = 2;
    int previews = 0;
    QStringList printed;
    const DocumentPreviewSink previewBefore = SetDocumentPreviewSink([&](const PreparedDocument& document) {
        ++previews;
        PrintPreviewWindow preview(document);
        preview.resize(700, 900);
        preview.show();
        // Lets the shown window handle its pending events before its picture is taken and its page
        // is asked for.
        QApplication::processEvents();
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty())
            preview.grab().save(QDir(keep).filePath(QStringLiteral("offer-preview.png")));
        EXPECT_EQ(preview.CurrentPage(), 0);
        return true; // the user printed from the preview
    });
    const DocumentPrinterSink printerBefore =
        SetDocumentPrinterSink([&](const PreparedDocument& document, const QString&) {
            const QString copyPath = dir.filePath(QStringLiteral("copy.pdf"));
            WritePdf(document, copyPath);
            printed << PdfPagesText(copyPath).join(QLatin1Char('\n'));
        });
    const DO3Tarjous& shown = offer;
    CUIQ3Tarjoustulo controller(nullptr, false, &shown);
    controller.Print(kOfferPrintKind, 1);
    // Both sinks capture locals of this test by reference, so the earlier ones are put back before
    // those locals go, and before the ASSERT below that may leave the test early.
    SetDocumentPreviewSink(previewBefore);
    SetDocumentPrinterSink(printerBefore);

    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(controller.Form().PrintedFlag);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("KOPIO")));
}

} // namespace
} // namespace orvel
