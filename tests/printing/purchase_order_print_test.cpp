/*
 * Checks the printed purchase order in two ways: by the text read back from its PDF, and by the
 * prepared document, which still knows the place of each text. The fixture holds the key, header,
 * supplier and rows of one order, and Attach hands them to a form before Print prepares and writes
 * it. Layout settings and seeded layouts must be set before that. Totals are not calculated here:
 * a test that looks at the total sets it in the header to match its rows. The last test calls
 * PrintPurchaseOrder itself and follows the order to a file and to a replaced printer sink.
 */
#include "core/date_helpers.h"
#include "data/parties/party_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "platform/print/outputs.h"
#include "printing/documentform/print_output.h"
#include "printing/purchase/purchase_order_form.h"
#include "printing/purchase/purchase_order_print.h"
#include "registers/print_layouts_applier.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace orvel {
namespace {

// Built anew for each TEST_F, so changes to the header, such as a cleared order number, stay
// within one test.
class PurchaseOrderPrintTest : public test::SalesPrintFixture {
protected:
    PurchaseOrderPrintTest() {
        Settings().PurchaseOrderLayout = DocumentPrintLayout{};
        Settings().PurchaseOrderBankAccount = true;
        // Off by default, so the footer has its plain height and tests of the purchase texts can
        // measure what they add.
        Settings().PurchaseOrderText = false;
        Settings().PurchasePriceDecimals = 2;
        Settings().BankName1 = QStringLiteral("Testipankki");
        Settings().BankAccountNo1 = QStringLiteral("123456-789");
        Settings().BankIban1 = QStringLiteral("FI2112345600000785");
        Settings().BankBic1 = QStringLiteral("NDEAFIHH");
        Settings().CompanyName = QStringLiteral("Orvel Testi Oy");
        Settings().ElectronicPrinter.clear();
        Settings().ElectronicPrintFormat = 0;
        Settings().DocumentDirectory = dir.path();

        // The key record and the header carry the same list number. It prints as "Viitteemme" and
        // names the file when the order has no number.
        key.Lista = 4711;
        header.Ostolista = 4711;
        header.Tilausnumero = QStringLiteral("T-100");
        header.Tilausmerkki = QStringLiteral("Kevät");
        header.Toimehto = QStringLiteral("EXW");
        header.Toimtapa = QStringLiteral("Nouto");
        header.Toimpaiva = DateToDayNumber(QDate(2026, 3, 2));
        header.Mkehtoteksti = QStringLiteral("14 pv netto");
        // The supplier's number as printed. Layouts are tied to the supplier by the RecordId 55
        // below, not by this.
        header.Toimittajaasnum = 321;
        // Names and addresses print from the header's own fields. The supplier record attached
        // further down adds the fax number and the country.
        header.Toimittajanimi = QStringLiteral("Toimittaja Oy");
        header.Toimittajakatuos = QStringLiteral("Tehdastie 2");
        header.Toimittajapostios = QStringLiteral("33100 TAMPERE");
        header.Toimitusnimi = QStringLiteral("Oma Varasto");
        header.Toimituskatuos = QStringLiteral("Varastokatu 9");
        header.Toimituspostios = QStringLiteral("00100 HELSINKI");
        header.Valuutta = QStringLiteral("EUR");
        auto supplier = std::make_unique<DO3Toimitta>();
        supplier->RecordId = 55;
        supplier->FAKSI = QStringLiteral("03 555 111");
        // Prints on foreign orders only, so its absence or presence tells the two kinds of order
        // apart.
        supplier->Address->MAA = QStringLiteral("SWEDEN");
        header.SupplierParty = std::move(supplier);
    }

    // Adds a row without working out amounts: for 2 pieces at 10 the print shows 20.00 net, 4.80
    // VAT and 24.80 in all. header.Tilausyht does not follow, so a test has to set it.
    void AddProduct(int n, double quantity, double price, double vat = 24.0) {
        auto row = std::make_unique<COB1Ostorivi>();
        row->Ryhma = QStringLiteral("10");
        row->Tuotenumero = QStringLiteral("P-%1").arg(n);
        row->Tuotenimi = QStringLiteral("Ostotuote %1").arg(n);
        row->Maara = quantity;
        row->Yksikko = QStringLiteral("kpl");
        row->Hinta = price;
        row->Hyvalvpros = vat;
        // VAT code 1 goes with a positive percentage, and 0 with a row without VAT.
        row->Alvkoodi = vat > 0 ? 1 : 0;
        rows.push_back(std::move(row));
    }
    void AddComment(const QString& text) {
        auto row = std::make_unique<COB1Ostorivi>();
        row->IsComment = 1;
        row->CommentText = text;
        rows.push_back(std::move(row));
    }

    // The form is given the addresses of fixture members, so it must not outlive the fixture; the
    // tests keep their forms as locals. Everything has to be attached before Prepare.
    void Attach(TUIQ3Ostotulo& form) {
        form.SetKeyRecord(&key);
        form.SetHeader(&header);
        form.SetSupplier(header.SupplierParty.get());
        form.SetRecipient(header.DeliveryParty.get());
        form.OpenRows(&rows);
    }

    // The order laid out and written as a PDF; its pages as text.
    QStringList Print(TUIQ3Ostotulo& form, PreparedDocument* prepared = nullptr) {
        Attach(form);
        const PreparedDocument document = form.Prepare();
        // Hands the laid-out document to tests that check places, since the text returned from the
        // PDF carries none.
        if (prepared != nullptr)
            *prepared = document;
        const QString path = dir.filePath(QStringLiteral("order.pdf"));
        WritePdf(document, path);
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty()) {
            const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // An earlier file is removed first, because QFile::copy fails when the target exists.
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        return PdfPagesText(path);
    }

    // The texts of a prepared page as the page shows them, with their places.
    static std::optional<PreparedText> FindText(const PreparedDocument& document, int page, const QString& text) {
        for (const PreparedOp& op : document.pages[static_cast<std::size_t>(page)].ops) {
            // Operations that are not text are passed over.
            if (const auto* item = std::get_if<PreparedText>(&op)) {
                // A text can be limited to certain pages, as "./.." and the total are, and a page
                // mark gets its numbers only when resolved. Both are settled here for the page
                // asked about.
                if (IsShownOn(item->scope, page + 1, document.PageCount()) &&
                    ResolvedText(*item, page + 1, document.PageCount()) == text)
                    return *item;
            }
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
    COB1Ostokeyt key;
    COV1Ostotila header;
    std::vector<std::unique_ptr<COB1Ostorivi>> rows;
};

// Sixty products and a comment fill two pages. The texts are checked first in the PDF, then the
// places of the main ones in the prepared document.
TEST_F(PurchaseOrderPrintTest, ATwoPageOrderHoldsEveryBlockAndRowWithTheTotalOnTheLastPage) {
    AddComment(QStringLiteral("Toimitetaan kerralla"));
    for (int i = 1; i <= 60; ++i)
        AddProduct(i, 2, 10);
    // Set by hand to what the rows come to: 60 x 2 x 10 = 1200, and 24 % VAT on top.
    header.Tilausyht = 1488.0;
    TUIQ3Ostotulo form;
    PreparedDocument document;
    const QStringList pages = Print(form, &document);
    // The checks below use pages 0 and 1, so a different count ends the test here.
    ASSERT_EQ(pages.size(), 2);
    const QString all = pages.join(QLatin1Char('\n'));
    for (const char* text : {"Orvel Testi Oy",
                             "Testikatu 1",
                             "00100 HELSINKI",
                             "OSTOTILAUS",
                             "Tilausnumero",
                             "T-100",
                             "Päivä",
                             "Toimittaja :",
                             "Toimittaja Oy",
                             "Tehdastie 2",
                             "33100 TAMPERE",
                             "Faksi :",
                             "03 555 111",
                             "Vastaanottaja :",
                             "Oma Varasto",
                             "Varastokatu 9",
                             "Tilausnumero :",
                             "Tilausmerkki",
                             "Kevät",
                             "Toimitusehto",
                             "EXW",
                             "Toimitustapa",
                             "Nouto",
                             "Toimituspäivä",
                             "2.3.2026",
                             "Toimittajano",
                             "321",
                             "Viitteemme",
                             "4711",
                             "Maksuehto",
                             "14 pv netto",
                             "Käsittelijä",
                             "Ryhmä",
                             "Tuotenumero",
                             "Tuotenimi",
                             "Määrä",
                             "Yks.",
                             "A-hinta",
                             "Alen.",
                             "Yht ei alv.",
                             "Alv",
                             "Riviyht.",
                             "Alv%",
                             "Toimitetaan kerralla",
                             "Testipankki",
                             "FI21 1234 5600 0007 85",
                             "NDEAFIHH"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // The trailing space keeps "Ostotuote 1" from matching "Ostotuote 10".
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("Ostotuote %1 ").arg(i))) << i;
    // A domestic order names no countries.
    EXPECT_FALSE(all.contains(QStringLiteral("SWEDEN")));
    EXPECT_FALSE(all.contains(QStringLiteral("FINLAND")));

    // Page marks, "./.." and the total, each where the layout puts it.
    const double lh = form.LineHeight;
    // Places count from the edge of the paper, so the margins are added to every expected value
    // below.
    const double top = document.pages[0].setup.topMargin;
    const auto first = FindText(document, 0, QStringLiteral("Sivu 1 / 2"));
    const auto second = FindText(document, 1, QStringLiteral("Sivu 2 / 2"));
    // The places are read through these optionals, so a missing text has to stop the test before
    // they are used.
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->rect.top(), top, 0.01);
    // The left margin plus the width of the band, which is where right-aligned texts end.
    const double rightEdge = document.pages[0].setup.leftMargin + form.BandWidth();
    EXPECT_NEAR(first->rect.right(), rightEdge, 0.5);
    ASSERT_TRUE(FindText(document, 0, QStringLiteral("./..")));
    EXPECT_FALSE(FindText(document, 1, QStringLiteral("./..")));
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("TILAUS YHTEENSÄ")));
    const auto caption = FindText(document, 1, QStringLiteral("TILAUS YHTEENSÄ"));
    const auto total = FindText(document, 1, QStringLiteral("1488.00"));
    const auto currency = FindText(document, 1, QStringLiteral("EUR"));
    ASSERT_TRUE(caption && total && currency);
    // Footer line 3 without purchase texts; caption 60 mm from the right
    // edge, the total ending before the currency at the right edge.
    EXPECT_NEAR(caption->rect.left(), rightEdge - 60, 0.01);
    EXPECT_NEAR(caption->rect.top(), total->rect.top(), 0.01);
    EXPECT_LT(total->rect.right(), currency->rect.left());
    EXPECT_NEAR(currency->rect.right(), rightEdge, 0.5);
    // The document block: title at 95 mm, number on line 2, the supplier
    // caption on line 6, the order data on line 15.
    const double left = document.pages[0].setup.leftMargin;
    const auto title = FindText(document, 0, QStringLiteral("OSTOTILAUS"));
    const auto number = FindText(document, 0, QStringLiteral("T-100"));
    const auto supplier = FindText(document, 0, QStringLiteral("Toimittaja :"));
    const auto data = FindText(document, 0, QStringLiteral("Tilausnumero :"));
    ASSERT_TRUE(title && number && supplier && data);
    EXPECT_NEAR(title->rect.left(), left + 95, 0.01);
    EXPECT_NEAR(number->rect.top(), top + 2 * lh, 0.01);
    EXPECT_NEAR(supplier->rect.top(), top + 6 * lh, 0.01);
    EXPECT_NEAR(data->rect.top(), top + 15 * lh, 0.01);
    // One row: price, net, VAT, row total and the percentage with one decimal.
    for (const char* text : {"10.00", "20.00", "4.80", "24.80", "24.0"})
        EXPECT_TRUE(FindText(document, 0, QString::fromLatin1(text))) << text;
}

TEST_F(PurchaseOrderPrintTest, AForeignOrderNamesTheCountriesAndPrintsNoDomesticBankNames) {
    // Type 2 makes the order a foreign one; the other tests leave the field alone and print a
    // domestic order.
    key.Laskutyyppi = 2;
    AddProduct(1, 1, 10);
    TUIQ3Ostotulo form;
    const QString page = Print(form).join(QLatin1Char('\n'));
    // The country follows the post office on the same line of the company's address.
    EXPECT_TRUE(page.contains(QStringLiteral("00100 HELSINKI FINLAND")));
    EXPECT_TRUE(page.contains(QStringLiteral("SWEDEN")));
    EXPECT_FALSE(page.contains(QStringLiteral("Testipankki")));
    // The bank's name is dropped, but the BIC still prints.
    EXPECT_TRUE(page.contains(QStringLiteral("NDEAFIHH")));
    // A one-page order has no page mark and its total in place.
    EXPECT_FALSE(page.contains(QStringLiteral("Sivu")));
    EXPECT_FALSE(page.contains(QStringLiteral("./..")));
}

TEST_F(PurchaseOrderPrintTest, TheTopMarginIsCappedAndPurchaseTextsGrowTheFooter) {
    AddProduct(1, 1, 10);
    // Stays at 40 for both prints, so the cap applies to both and the footer heights can be
    // compared.
    Settings().PurchaseOrderLayout.TopMargin = 40;
    TUIQ3Ostotulo plain;
    Print(plain);
    // The 40 asked for is cut to 23 on the form's page.
    EXPECT_DOUBLE_EQ(plain.Tuloste.page.topMargin, 23.0);
    const double plainFooter = plain.BandFooter->height;

    Settings().PurchaseOrderText = true;
    Settings().PurchaseOrderTextLine1 = QStringLiteral("Tilausvahvistus pyydetään");
    Settings().PurchaseOrderTextLine3 = QStringLiteral("Kiitos");
    TUIQ3Ostotulo texts;
    PreparedDocument document;
    const QString page = Print(texts, &document).join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Tilausvahvistus pyydetään")));
    EXPECT_TRUE(page.contains(QStringLiteral("Kiitos")));
    // Two printed lines and the blank after them.
    EXPECT_NEAR(texts.BandFooter->height - plainFooter, 3 * texts.LineHeight, 1e-9);
}

TEST_F(PurchaseOrderPrintTest, APreprintedOrderLeavesOutTheCompanyBlocksButKeepsTheTotal) {
    AddProduct(1, 1, 10);
    header.Tilausyht = 12.4;
    // The bank details are still switched on in the settings, so it is this flag that leaves them
    // out together with the company's address.
    Settings().PurchaseOrderLayout.Preprinted = true;
    TUIQ3Ostotulo form;
    const QString page = Print(form).join(QLatin1Char('\n'));
    EXPECT_FALSE(page.contains(QStringLiteral("Testikatu 1")));
    EXPECT_FALSE(page.contains(QStringLiteral("NDEAFIHH")));
    EXPECT_TRUE(page.contains(QStringLiteral("TILAUS YHTEENSÄ")));
    EXPECT_TRUE(page.contains(QStringLiteral("12.40")));
}

TEST_F(PurchaseOrderPrintTest, ZeroQuantityAndPriceModeLeaveTheirCellsEmpty) {
    AddProduct(1, 0, 10);
    // AddProduct does not look at the settings, so the mode holds for the whole print and not just
    // for the row added after it.
    Settings().PurchaseOrderLayout.PriceMode = 2;
    AddProduct(2, 3, 7);
    // The total of row 2 alone: 3 x 7 = 21.00 and 5.04 VAT. Row 1 has no quantity and adds
    // nothing.
    header.Tilausyht = 26.04;
    TUIQ3Ostotulo form;
    PreparedDocument document;
    Print(form, &document);
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("Ostotuote 1")));
    // Row 1 has no quantity; row 2 no unit price (7.00) but its amounts.
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("0.00")));
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("7.00")));
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("3.00")));
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("21.00")));
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("5.04")));
}

TEST_F(PurchaseOrderPrintTest, TheSuppliersOwnLayoutBeatsTheDefaultOneAndRenamesItsLabels) {
    AddProduct(1, 1, 10);
    const std::int32_t defaultLayout = SeedLayout(PrintFormType::PurchaseOrder, 3);
    // A title that must not appear; finding it would mean that the default layout was used.
    SeedField(defaultLayout, 12, 1, 0, 0, QStringLiteral("OLETUSLOMAKE"));
    const std::int32_t own = SeedLayout(PrintFormType::PurchaseOrder, 4);
    // The rows with text replace a caption each: the supplier number's, the total's and the name
    // column's.
    SeedField(own, 46, 1, 0, 0, QStringLiteral("Toim.nro"));
    SeedField(own, 447, 1, 0, 0, QStringLiteral("YHTEENSÄ"));
    SeedField(own, 203, 1, 0, 0, QStringLiteral("Nimike"));
    SeedField(own, 49, 0);
    // 55 is the supplier's RecordId. The settings below still point to layout 3, so the supplier's
    // own layout has to take precedence.
    SeedPartyLayout(55, PrintFormType::PurchaseOrder, own);
    Settings().PurchaseOrderLayout.FormNo = 3;

    TUIQ3Ostotulo form;
    PreparedDocument document;
    Print(form, &document);
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("OSTOTILAUS")));
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("OLETUSLOMAKE")));
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("Toim.nro")));
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("Toimittajano")));
    // Whole texts are compared, so the usual caption "TILAUS YHTEENSÄ" would not pass for this
    // one.
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("YHTEENSÄ")));
    EXPECT_TRUE(FindText(document, 0, QStringLiteral("Nimike")));
    // Item 49 hidden: our reference (the list number) does not print.
    EXPECT_FALSE(FindText(document, 0, QStringLiteral("4711")));
}

// The list number counts only when the order number is empty, so 9 shows up in none of the names.
// Spaces around the number are trimmed, and dots, slashes and the signs : * ? become one
// underscore each.
TEST(PurchaseOrderPrintNames, FileNameIsMadeSafeAndFallsBackToTheList) {
    EXPECT_EQ(PurchaseOrderFileBaseName(QStringLiteral(" 1234 "), 9), "Order_1234");
    EXPECT_EQ(PurchaseOrderFileBaseName(QString(), 4711), "Order_4711");
    EXPECT_EQ(PurchaseOrderFileBaseName(QStringLiteral("../../etc/x"), 9), "Order_______etc_x");
    EXPECT_EQ(PurchaseOrderFileBaseName(QStringLiteral("A:B*C?"), 9), "Order_A_B_C_");
}

TEST_F(PurchaseOrderPrintTest, TheElectronicCopyIsAPdfInsideTheDocumentDirectoryAndCopiesGoToThePrinter) {
    header.Tilausnumero = QStringLiteral(" 77/A ");
    AddProduct(1, 1, 10);
    const QString path = dir.filePath(QStringLiteral("Order_77_A.pdf"));
    // Mode 2 writes the electronic copy and returns its path. The slash in the number becomes an
    // underscore in the file name, while the title keeps it.
    EXPECT_EQ(PrintPurchaseOrder(nullptr, key, header, rows, 2), path);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Title")), "Order 77/A");
    // The company as author (the writer keeps it as the PDF's creator).
    EXPECT_EQ(PdfInfo(path, QStringLiteral("Creator")), "Orvel Testi Oy");

    // An RTF copy when the electronic format says so; without a number the
    // purchase list names it.
    header.Tilausnumero.clear();
    Settings().ElectronicPrintFormat = 1;
    EXPECT_EQ(PrintPurchaseOrder(nullptr, key, header, rows, 2), dir.filePath(QStringLiteral("Order_4711.rtf")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Order_4711.rtf"))));
    // Back to PDF, so that the printer part below does not run with the RTF setting.
    Settings().ElectronicPrintFormat = 0;

    // Printer copies: the second one marked "KOPIO".
    QStringList printed;
    const DocumentPrinterSink before = SetDocumentPrinterSink([&](const PreparedDocument& document, const QString&) {
        const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
        WritePdf(document, copy);
        printed << PdfPagesText(copy).join(QLatin1Char('\n'));
    });
    Settings().PurchaseOrderLayout.Copies = 2;
    // Mode 0 goes to the printer. No file is made for the user, so the returned path is empty.
    EXPECT_EQ(PrintPurchaseOrder(nullptr, key, header, rows, 0), "");
    // The sink writes to a local list by reference, so it is taken out before the list goes and
    // before the ASSERT that could end the test.
    SetDocumentPrinterSink(before);
    // Both copies pass through the sink here, the first one unmarked, as no preview has printed
    // one already.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_FALSE(printed[0].contains(QStringLiteral("KOPIO")));
    EXPECT_TRUE(printed[1].contains(QStringLiteral("KOPIO")));
}

} // namespace
} // namespace orvel
