/*
 * Builds each kind of sales document from one small order and checks where its items land, which
 * of them are enabled and what the finished PDF says. The fixture fills the order once; a test
 * then changes the order or the settings and must do so before building, since the builders read
 * both at that point. Build returns the form for checks on labels, bands and bar codes, while
 * Print goes on through Prepare and WritePdf and returns the text of each page. Positions are
 * mostly compared in line heights and sizes in millimetres, so a check rarely depends on a font's
 * absolute size. Print also leaves the file's path in the fixture, which the bar code checks read
 * afterwards.
 */
#include "data/parties/party_objects.h"
#include "platform/print/outputs.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvel {
namespace {

// The builders of each document kind, read through the form's items and,
// where the drawing matters, through the PDF.
class LayoutBuildersTest : public test::SalesPrintFixture {
protected:
    // A valid invoice with one row of 2 pieces at 10.00: net 20.00, VAT 4.80 at 24 percent, total
    // 24.80. The tests rely on these sums. The net day is 14 days after the invoice day (46100 +
    // 14 = 46114), in line with the terms text, and there is no cash-discount date until a test
    // sets one.
    LayoutBuildersTest() {
        order.Myyntilista = 7100;
        order.Laskunumero = 2001;
        order.Laskupaiva = 46100;
        order.Nettopaiva = 46114;
        order.Laskuasnum = 1001;
        order.Toimasnum = 1002;
        order.Laskunimi = QStringLiteral("Asiakas Oy");
        order.Laskukatuos = QStringLiteral("Asiakaskatu 5");
        order.Laskupostios = QStringLiteral("33100 TAMPERE");
        // Delivery name and address start out equal to the invoicing ones, so a separate delivery
        // address appears only where a test changes it.
        order.Toimnimi = order.Laskunimi;
        order.Toimkatuos = order.Laskukatuos;
        order.Toimpostios = order.Laskupostios;
        order.Valuutta = QStringLiteral("EUR");
        order.Mkehtoteksti = QStringLiteral("14 pv netto");
        order.Korkopros = 8;
        order.InvoicingCustomer = std::make_unique<DO3Asiakas>();
        order.DeliveryCustomer = std::make_unique<DO3Asiakas>();
        order.Salesperson = std::make_unique<DO3Henkkunta>();
        order.Salesperson->SUKUNIMI = QStringLiteral("Myyjä");
        order.Salesperson->ETUNIMET = QStringLiteral("Maija");
        // The stored reference has ten digits with leading zeros; on paper it reads 20013.
        SetKeyPankkiviite(order.Key, QStringLiteral("0000020013"));
        AddRow(order, 1, QStringLiteral("A100"), QStringLiteral("Ruuvi"), 2, 10.0);
        // Runs last because it sums the rows added above.
        Total();
    }

    // Recomputes the order's sums from its rows, so a test that adds or changes rows has to call
    // it again before building. The whole sum goes into the header VAT slot at 24 percent, which
    // suits only orders whose rows all carry that rate.
    void Total() {
        order.Eialvyht = 0;
        order.Alvosuus = 0;
        for (const auto& row : order.Rows) {
            // Comment rows carry no amounts and would only disturb the sums.
            if (row->IsComment)
                continue;
            row->CalcRowTotals();
            order.Eialvyht += row->NetTotal;
            order.Alvosuus += row->VatTotal;
        }
        order.Tilausyht = order.Eialvyht + order.Alvosuus;
        // The slots are emptied first, because adding to a slot that still held an earlier sum
        // would count the rows twice. The rate is set before the amounts are added to its slot.
        order.ClearVatSlots();
        order.SetHeaderVatRate(24);
        order.AddToHeaderVatSlot(order.Alvosuus, order.Eialvyht);
    }

    // Settings, layouts and order fields must be in place before this call; changing them later
    // does not alter a form already built. The tests therefore build again after each change.
    std::unique_ptr<TUIQ3Myyntulo> Build(int kind, bool cash = false) {
        auto form = std::make_unique<TUIQ3Myyntulo>();
        form->SetOrder(&order);
        BuildSalesDocument(*form, kind, cash);
        return form;
    }

    // The document as a PDF; its pages as text.
    QStringList Print(int kind, bool cash = false) {
        // Prints a form of its own, so changes made to a form from an earlier Build do not show in
        // the PDF.
        std::unique_ptr<TUIQ3Myyntulo> form = Build(kind, cash);
        const PreparedDocument document = form->Prepare();
        // The file name is the same each time, so a second Print in a test replaces the first
        // document and path refers to the latest one.
        path = dir.filePath(QStringLiteral("document.pdf"));
        WritePdf(document, path);
        // With the variable set to an existing folder, each printed document is also kept there
        // for viewing, named after the running test. A test that prints several kinds leaves only
        // its last one.
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty()) {
            const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // QFile::copy does not overwrite an existing file, so the copy from an earlier run has
            // to go first.
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        return PdfPagesText(path);
    }

    // The result of the look-up is dereferenced at once, so the name must be that of a label the
    // form has. A hidden item is found too and is told apart by its enabled flag.
    static const TextItem& Label(const TUIQ3Myyntulo& form, const char* name) {
        return *form.FindLabel(QString::fromLatin1(name));
    }
    // Top edge counted in line heights from the top of the item's band; 15 means fifteen full
    // lines lie above it.
    static double Line(const TUIQ3Myyntulo& form, const char* name) {
        return Label(form, name).geometry.top() / form.LineHeight;
    }

    BC1Myyntila order;
    QTemporaryDir dir;
    QString path;
};

// The limit is a cap and not a fixed value: 30 becomes 23, while 23 and 12.5 pass through
// unchanged. Invoice and delivery note have separate settings, so both are set and both are
// checked.
TEST_F(LayoutBuildersTest, TopMarginsBeyond23MillimetresPrintAt23) {
    const struct {
        double setting;
        double printed;
    } cases[] = {{30, 23}, {23, 23}, {12.5, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Settings().InvoiceLayout.TopMargin = c.setting;
        Settings().DeliveryNoteLayout.TopMargin = c.setting;
        EXPECT_DOUBLE_EQ(Build(DocumentPrintKind::Invoice)->Tuloste.page.topMargin, c.printed);
        EXPECT_DOUBLE_EQ(Build(DocumentPrintKind::DeliveryNote)->Tuloste.page.topMargin, c.printed);
    }
}

TEST_F(LayoutBuildersTest, ThePlainInvoiceStacksItsPairsAndAHiddenCaptionTakesNoLine) {
    // Customer number zero means there is none: the value is hidden but its caption stays, unlike
    // the cash-discount pairs, which vanish whole.
    order.Laskuasnum = 0;
    order.Tilausnumero = QStringLiteral("T-1");
    {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::Invoice);
        // Left stack from line 15: business id, order number, ...
        EXPECT_DOUBLE_EQ(Line(*form, "HOtYtunnus"), 15);
        EXPECT_DOUBLE_EQ(Line(*form, "HTKeTilausnumero"), 16);
        EXPECT_EQ(Label(*form, "HTKeMyyja").text, "Myyjä Maija");
        EXPECT_TRUE(Label(*form, "HOtAsiakasno").enabled) << "the caption prints without a customer number";
        EXPECT_FALSE(Label(*form, "HTKeAsiakasno").enabled);
        // Without a cash-discount date neither cash pair prints, and the net
        // day follows the payment terms.
        EXPECT_FALSE(Label(*form, "HOtKassapaiva").enabled);
        EXPECT_FALSE(Label(*form, "HTKeKassaalen").enabled);
        EXPECT_DOUBLE_EQ(Line(*form, "HOtNettopaiva"), Line(*form, "HOtMaksuehto") + 1);
        EXPECT_TRUE(Label(*form, "HTKeNettopaiva").font.bold()) << "plain paper prints the net day in bold";
        EXPECT_EQ(Label(*form, "HTKeViivkorko").text, " 8.0 %");
        EXPECT_EQ(Label(*form, "HTKeHuomaika").text, "8 pv");
        // Header: the taller stack (8 lines from 15) + 1.5 + 3.5 lines.
        EXPECT_NEAR(form->BandHeader->height, (22 + 5) * form->LineHeight, 1e-9);
    }
    // The second half hides one caption through a stored layout. Field 38 is the order number's
    // caption, value 0 hides it, and the FormNo setting must equal the seeded number 1 for the
    // layout to be picked.
    const std::int32_t layout = SeedLayout(PrintFormType::Invoice, 1);
    SeedField(layout, 38, 0);
    Settings().InvoiceLayout.FormNo = 1;
    {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::Invoice);
        EXPECT_FALSE(Label(*form, "HOtTilausnumero").enabled);
        EXPECT_TRUE(Label(*form, "HTKeTilausnumero").enabled);
        EXPECT_DOUBLE_EQ(Line(*form, "HTKeTilausnumero"), Line(*form, "HOtYtunnus")) << "on the previous line";
        EXPECT_DOUBLE_EQ(Line(*form, "HOtTilausmerkki"), 16);
    }
}

TEST_F(LayoutBuildersTest, ACashDiscountDatePrintsBothCashPairsWithTheAmountRightAligned) {
    // A date other than zero switches the cash pairs on, and the percentage comes from the payment
    // terms: 2 percent of 24.80 is 0.496, printed as 0.50.
    order.Kassapaiva = 46107;
    order.PaymentTerms = std::make_unique<DO3Maksehto>();
    order.PaymentTerms->KASSAPROS = 2;
    // Base layout 2 is the giro form that the program prints itself; 1 is the pre-printed paper.
    Settings().InvoiceBaseLayout = 2;
    std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::Invoice);
    EXPECT_DOUBLE_EQ(Line(*form, "HOtKassaalen"), Line(*form, "HOtKassapaiva") + 1);
    EXPECT_DOUBLE_EQ(Line(*form, "HOtNettopaiva"), Line(*form, "HOtKassaalen") + 1);
    const TextItem& amount = Label(*form, "HTKeKassaalen");
    EXPECT_EQ(amount.text, "0.50");
    EXPECT_TRUE(amount.alignment & Qt::AlignRight);
    // The currency starts 2 mm after the amount's right edge. With the amount right-aligned, that
    // distance stays the same however many digits it has.
    EXPECT_DOUBLE_EQ(Label(*form, "HOtValKassaalen").geometry.left(), amount.geometry.right() + 2);
    EXPECT_FALSE(Label(*form, "HTKeNettopaiva").font.bold()) << "the printed giro has no bold items";
}

TEST_F(LayoutBuildersTest, ACashInvoiceIsAlwaysOnPlainPaperWithTheCashSettingsAndNoReference) {
    // Base layout and bank bar code are set to what a cash invoice has to ignore: the giro frame
    // stays empty and the bar code disabled in spite of them.
    Settings().InvoiceBaseLayout = 1;
    Settings().InvoiceBankBarcode = true;
    Settings().CashInvoiceLayout.LeftMargin = 15;
    Settings().CashInvoiceLayout.HeaderHeight = 5;
    std::unique_ptr<TUIQ3Myyntulo> plain = Build(DocumentPrintKind::Invoice, true);
    EXPECT_TRUE(plain->GiroFrame.empty());
    EXPECT_DOUBLE_EQ(plain->Tuloste.page.leftMargin, 15);
    EXPECT_FALSE(Label(*plain, "FOtsViite").enabled);
    EXPECT_FALSE(Label(*plain, "FTKeViite").enabled);
    EXPECT_FALSE(plain->ImagePankkiviiva->enabled);
    EXPECT_TRUE(Label(*plain, "FOtsMaksu").enabled);
    // The rows start 10 mm from the paper's edge.
    EXPECT_DOUBLE_EQ(Label(*plain, "RO1").geometry.left(), -5.0);
    const double plainHeader = plain->BandHeader->height;
    // Building again with the extra height at zero shows that the setting is added in plain
    // millimetres, not in lines.
    Settings().CashInvoiceLayout.HeaderHeight = 0;
    EXPECT_NEAR(Build(DocumentPrintKind::Invoice, true)->BandHeader->height, plainHeader - 5, 1e-9);
}

// The header has 19 lines when there is nothing extra to print. An order number alone makes it 21,
// another delivery name alone 22 and both together 23, so the additions do not simply sum up. The
// rule appears as soon as either is present.
TEST_F(LayoutBuildersTest, PreprintedGiroPaperSizesItsHeaderByTheOrdersLines) {
    Settings().InvoiceBaseLayout = 1;
    const struct {
        const char* orderNumber;
        const char* deliveryName;
        double lines;
        bool rule;
    } cases[] = {
        {"", "Asiakas Oy", 19, false},
        {"T-9", "Asiakas Oy", 21, true},
        {"T-9", "Varasto Oy", 23, true},
        {"", "Varasto Oy", 22, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Both fields are written in each round, so nothing is left over from the case before.
        order.Tilausnumero = QString::fromUtf8(c.orderNumber);
        order.Toimnimi = QString::fromUtf8(c.deliveryName);
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::Invoice);
        EXPECT_NEAR(form->BandHeader->height, c.lines * form->LineHeight, 1e-9);
        EXPECT_EQ(form->Line(QStringLiteral("HOtViiva3"))->enabled, c.rule);
        // The delivery name prints only when it differs from the invoicing name; an equal one
        // would repeat the address.
        EXPECT_EQ(Label(*form, "HTKeOikeanimi").enabled, QString::fromUtf8(c.deliveryName) != order.Laskunimi);
        EXPECT_FALSE(Label(*form, "HOtNumero").enabled);
        EXPECT_FALSE(Label(*form, "FOtsMaksu").enabled) << "the paper carries the amount's caption";
        EXPECT_DOUBLE_EQ(Label(*form, "HTKeNumero").geometry.left(), 141);
    }
}

TEST_F(LayoutBuildersTest, PreprintedGiroPaperPrintsTheAmountWithTheReminderFee) {
    Settings().InvoiceBaseLayout = 1;
    order.AddReminderFee = 1;
    // The fee is added to the amount to pay: 24.80 + 5.00 = 29.80.
    order.ReminderFee = 5;
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.last().contains(QRegularExpression("\\b29\\.80 EUR"))) << qPrintable(pages.last());
    // Digits count as word characters, so the word boundaries make this fail if the reference were
    // printed with its leading zeros.
    EXPECT_TRUE(pages.last().contains(QRegularExpression("\\b20013\\b")));
    EXPECT_FALSE(pages.last().contains("MAKSETTAVA"));
    EXPECT_FALSE(pages.last().contains("Numero"));
}

TEST_F(LayoutBuildersTest, AReminderPutsItsTextFirstInTheFooter) {
    Settings().ReminderText1Line1 = QStringLiteral("Lasku on erääntynyt.");
    // The ordinary invoice gives the line where the amount normally stands. The reminder's
    // position is compared with it, so the check holds even if the footer is rearranged.
    std::unique_ptr<TUIQ3Myyntulo> plain = Build(DocumentPrintKind::Invoice);
    const double amountLine = Line(*plain, "FOtsMaksu");
    // Built by hand because ReminderMode has to be set before the order is handed over and the
    // invoice built, and the Build helper has no place for that.
    auto reminder = std::make_unique<TUIQ3Myyntulo>();
    reminder->ReminderMode = true;
    reminder->SetOrder(&order);
    reminder->BuildInvoice();
    EXPECT_DOUBLE_EQ(Line(*reminder, "FMuistutus1"), 1);
    EXPECT_DOUBLE_EQ(Line(*reminder, "FOtsMaksu"), amountLine + 2) << "one text line and the gap after it";
}

// Two conditions together keep headings apart: each text fits inside its own column, and
// neighbouring columns leave about one digit's width between them. Either alone could still let
// words touch.
TEST_F(LayoutBuildersTest, NoTwoRowHeadingsRunTogether) {
    for (int kind : {DocumentPrintKind::Invoice, DocumentPrintKind::DeliveryNote, DocumentPrintKind::OrderConfirmation,
                     DocumentPrintKind::WorkOrder}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<TUIQ3Myyntulo> form = Build(kind);
        std::vector<const TextItem*> headings;
        for (int n = 1; n < RowCell::Count; ++n) {
            const TextItem& head = form->HeaderLabel(RowHeadingName(n));
            if (!head.enabled)
                continue;
            EXPECT_LE(TextWidthMm(head.font, head.text), head.geometry.width() + 1e-9) << head.text.toStdString();
            headings.push_back(&head);
        }
        // Makes sure there is something to compare; with no headings enabled the loop below would
        // pass without checking anything.
        ASSERT_GE(headings.size(), 5u);
        const double gap = TextWidthMm(form->RowFont, QStringLiteral("8"));
        for (std::size_t i = 0; i + 1 < headings.size(); ++i) {
            // Headings on different lines cannot collide, so only neighbours with the same top
            // edge are measured.
            if (headings[i]->geometry.top() != headings[i + 1]->geometry.top())
                continue;
            // The one percent allowance absorbs rounding in the measured text widths.
            EXPECT_GE(headings[i + 1]->geometry.left() - headings[i]->geometry.right(), gap * 0.99)
                << headings[i]->text.toStdString() << " / " << headings[i + 1]->text.toStdString();
        }
    }
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_FALSE(pages.isEmpty());
    // The same rule seen on paper: the extracted text must have white space between the two words.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Ryhmä\\s+Tuotenumero")));
}

TEST_F(LayoutBuildersTest, ADeliveryNoteWithRowBarcodesIsALineTallerAndItsCellsALineLower) {
    Settings().DeliveryNoteLayout.HeaderHeight = 3;
    for (bool barcode : {false, true}) {
        SCOPED_TRACE(barcode);
        Settings().DeliveryNoteBarcode = barcode;
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
        const double lh = form->LineHeight;
        EXPECT_NEAR(form->BandHeader->height, (barcode ? 24 : 23) * lh + 3, 1e-9);
        EXPECT_NEAR(form->BandData->height, (barcode ? 3 : 2) * lh, 1e-9);
        EXPECT_NEAR(form->DataLabel(RowCellName(2)).geometry.top(), lh, 1e-9);
        EXPECT_NEAR(form->DataLabel(RowCellName(RowCell::Fixed1)).geometry.top(), (barcode ? 2 : 1) * lh, 1e-9);
        EXPECT_NEAR(form->HeaderLabel(RowHeadingName(1)).geometry.top(),
                    form->BandHeader->height - (barcode ? 3 : 2) * lh, 1e-9);
        EXPECT_NEAR(form->DataLabel(RowCellName(RowCell::Comment)).geometry.top(), lh, 1e-9);
    }
}

TEST_F(LayoutBuildersTest, ADeliveryNoteNumberAndDateFollowTheNoteAndItsDateMode) {
    Settings().ElectronicPrinter = QStringLiteral("PDF");
    // A note not yet numbered keeps its caption but shows no number, while the document title
    // still carries six zeros.
    order.Lahnumero = 0;
    order.Lahetepaiva = 46100;
    order.Toimpaiva = 0;
    {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
        EXPECT_TRUE(Label(*form, "HOtNumero").enabled);
        EXPECT_FALSE(Label(*form, "HTKeNumero").enabled);
        EXPECT_EQ(form->Tuloste.title, "Lähete_000000");
        EXPECT_TRUE(Label(*form, "HTKePaiva").enabled);
        EXPECT_FALSE(Label(*form, "HTKeLaheteaika").enabled) << "only a layout shows the print time";
    }
    // Mode 1 takes the delivery date in place of the note's own date. The delivery date is zero
    // here, so nothing prints although the note's date is set; in the first block the same order
    // did print a date.
    Settings().DeliveryNoteDateMode = 1;
    order.Lahnumero = 42;
    {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
        EXPECT_EQ(Label(*form, "HTKeNumero").text, "000042");
        EXPECT_FALSE(Label(*form, "HTKePaiva").enabled) << "no delivery date";
        EXPECT_EQ(Label(*form, "HTKeAsiakasno").text, "1002") << "the delivery customer";
    }
    // A delivery customer without a number: the caption alone, as on the
    // invoice, on the delivery note and the work order alike.
    order.Toimasnum = 0;
    for (const int kind : {DocumentPrintKind::DeliveryNote, DocumentPrintKind::WorkOrder}) {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(kind);
        EXPECT_TRUE(Label(*form, "HOtAsiakasno").enabled) << kind;
        EXPECT_FALSE(Label(*form, "HTKeAsiakasno").enabled) << kind;
    }
}

TEST_F(LayoutBuildersTest, ADeliveryNoteWithoutPricesHasNoPriceColumnsWhateverTheLayout) {
    // The layout asks for the price columns outright (208, 209 and 214 are columns 8, 9 and
    // Fixed3), and the price setting still wins over it.
    const std::int32_t layout = SeedLayout(PrintFormType::DeliveryNote, 1);
    for (int id : {208, 209, 214})
        SeedField(layout, id, 1);
    Settings().DeliveryNoteLayout.FormNo = 1;
    Settings().DeliveryNotePrices = false;
    std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
    for (int n : {8, 9, RowCell::Fixed3})
        EXPECT_FALSE(form->HeaderLabel(RowHeadingName(n)).enabled) << n;
    // Guards against passing because all columns are gone: a column that shows no price stays
    // visible.
    EXPECT_TRUE(form->HeaderLabel(RowHeadingName(RowCell::Fixed1)).enabled);
}

TEST_F(LayoutBuildersTest, APatientsDeliveryNotePrintsInvoiceColumnsAndItsTotalFirst) {
    Settings().PatientMode = true;
    const QStringList pages = Print(DocumentPrintKind::DeliveryNote);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Potilas"));
    EXPECT_TRUE(pages[0].contains("A-hinta"));
    EXPECT_FALSE(pages[0].contains("Toimitettu"));
    // The total includes VAT: 20.00 + 4.80 = 24.80.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("YHTEENSÄ\\s+24\\.80 EUR")));
    // Print does not hand out its form, so the positions are read from a second one built with the
    // same settings.
    std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
    EXPECT_DOUBLE_EQ(Line(*form, "FOtsMaksu"), 1);
    EXPECT_EQ(Label(*form, "FOtsValVeroton").text, "EUR");
    EXPECT_FALSE(form->Line(QStringLiteral("HOtViiva4"))->enabled);
}

TEST_F(LayoutBuildersTest, AnOrderConfirmationShowsItsNumberOnlyWithADeliveryNoteNumber) {
    order.Lahnumero = 0;
    {
        std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::OrderConfirmation);
        EXPECT_FALSE(Label(*form, "HOtNumero").enabled);
        EXPECT_FALSE(Label(*form, "HTKeNumero").enabled);
    }
    order.Lahnumero = 315;
    const QStringList pages = Print(DocumentPrintKind::OrderConfirmation);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("TILAUSVAHVISTUS"));
    // The number is the delivery note's, padded to six digits: 315 prints as 000315.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Numero\\s+000315")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("TILAUS YHTEENSÄ\\s+24\\.80 EUR")));
}

TEST_F(LayoutBuildersTest, AnOrderConfirmationWithRowBarcodesPrintsEachRowOnTwoLinesBesideItsCode) {
    Settings().OrderConfirmationBarcode = true;
    // The bar code is read from the row's product, so it is set there before the form is built.
    order.Rows.front()->Product.Viivakoodi = QStringLiteral("6412345678907");
    std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::OrderConfirmation);
    const double lh = form->LineHeight;
    EXPECT_NEAR(form->BandHeader->height, 25 * lh, 1e-9);
    EXPECT_NEAR(form->BandData->height, 3 * lh, 1e-9);
    EXPECT_NEAR(form->DataLabel(RowCellName(RowCell::ProductNumber)).geometry.top(), lh, 1e-9);
    EXPECT_NEAR(form->DataLabel(RowCellName(10)).geometry.top(), 2 * lh, 1e-9);
    // The code stands right of the product number and ends above the second
    // line.
    const BarcodeItem& code = *form->ImageViivakoodi;
    EXPECT_GT(code.geometry.left(), form->HeaderLabel(RowHeadingName(RowCell::ProductNumber)).geometry.right());
    EXPECT_LE(code.geometry.bottom(), 2 * lh);
    const QStringList pages = Print(DocumentPrintKind::OrderConfirmation);
    ASSERT_EQ(pages.size(), 1);
    // Name, quantity, unit price, net, VAT and total must follow each other in the extracted text,
    // which shows that the second line of the row stayed in one piece.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Ruuvi\\s+2\\.00 kpl\\s+10\\.00\\s+20\\.00\\s+4\\.80\\s+24\\.80")))
        << qPrintable(pages[0]);
    // Decodes the drawn bars of the file just written, so a code that is placed correctly but
    // cannot be read fails too.
    EXPECT_EQ(ReadPdfBarcodes(path, 1), QStringList{QStringLiteral("6412345678907")});
}

TEST_F(LayoutBuildersTest, AWorkOrderHasItsOwnHeaderHeightWiderColumnsAndNoAmounts) {
    // The two kinds get different extra heights, so a work order that took the delivery note's
    // setting would come out 5 mm too low.
    Settings().WorkOrderLayout.HeaderHeight = 7;
    Settings().DeliveryNoteLayout.HeaderHeight = 2;
    std::unique_ptr<TUIQ3Myyntulo> work = Build(DocumentPrintKind::WorkOrder);
    EXPECT_NEAR(work->BandHeader->height, 23 * work->LineHeight + 7, 1e-9);
    // Rows in the normal font, a character 1.2 digits wide.
    EXPECT_EQ(work->RowFont.pointSize(), Settings().DocNormalFontSize);
    // Ten digits are measured and divided to even out rounding in the width of a single one.
    // Column 4 is nine characters wide, so on the work order it measures 9 x 1.2 = 10.8 digits of
    // the normal font and on the invoice 9 digits of the row font.
    const double digit = TextWidthMm(work->NormalFont, QStringLiteral("8888888888")) * 0.1;
    EXPECT_NEAR(work->HeaderLabel(RowHeadingName(4)).geometry.width(), 9 * 1.2 * digit, 1e-6);
    std::unique_ptr<TUIQ3Myyntulo> invoice = Build(DocumentPrintKind::Invoice);
    const double rowDigit = TextWidthMm(invoice->RowFont, QStringLiteral("8888888888")) * 0.1;
    EXPECT_NEAR(invoice->HeaderLabel(RowHeadingName(4)).geometry.width(), 9 * rowDigit, 1e-6);
    const QStringList pages = Print(DocumentPrintKind::WorkOrder);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("TYÖMÄÄRÄIN"));
    EXPECT_FALSE(pages[0].contains("EUR"));
    EXPECT_FALSE(pages[0].contains("Numero"));
}

// With the delivery address on the left both blocks end in a phone line: the
// fullest block (office and country printed) stays between its two rules and
// clear of the order lines under them.
TEST_F(LayoutBuildersTest, AFullAddressBlockWithItsPhoneStaysBetweenTheRules) {
    order.Key.Laskutyyppi = 1;
    // Both parties get the additional name and the phone, so the two blocks are equally full
    // whichever side each one prints on.
    for (DO3Asiakas* party : {order.InvoicingCustomer.get(), order.DeliveryCustomer.get()}) {
        party->NIMI3 = QStringLiteral("Varasto 2");
        party->PUHELIN = QStringLiteral("03 111 222");
    }
    order.Tilausnumero = QStringLiteral("T-77");
    for (const int kind : {DocumentPrintKind::DeliveryNote, DocumentPrintKind::WorkOrder}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<TUIQ3Myyntulo> form = Build(kind);
        const double upper = form->Line(QStringLiteral("HOtViiva1"))->geometry.top();
        const double lower = form->Line(QStringLiteral("HOtViiva2"))->geometry.top();
        for (const QString& side : {QStringLiteral("Vasen"), QStringLiteral("Oikea")}) {
            // The names are assembled by side: "Vasen" gives HOtOtsikkoVas, HOtsVasenpuh and
            // HTKeVasennimi, nine labels for each block. Renaming a label on the form means
            // changing these patterns as well.
            QStringList names{QStringLiteral("HOtOtsikko") + side.left(3), QStringLiteral("HOts%1puh").arg(side)};
            for (const char* item : {"nimi", "osasto", "toimipiste", "katu", "posti", "maa", "puh"})
                names << QStringLiteral("HTKe%1%2").arg(side, QString::fromLatin1(item));
            for (const QString& name : names) {
                const TextItem& label = form->HeaderLabel(name);
                // Checked before the positions, because a hidden label could lie between the rules
                // and prove nothing.
                EXPECT_TRUE(label.enabled) << name.toStdString();
                EXPECT_GT(label.geometry.top(), upper) << name.toStdString();
                EXPECT_LE(label.geometry.bottom(), lower + 1e-9) << name.toStdString();
            }
        }
        // The order number is the first thing below the block, so it shows whether the block has
        // grown into the order lines.
        EXPECT_GE(form->HeaderLabel(QStringLiteral("HOtTilausnumero")).geometry.top(), lower);
        const QStringList pages = Print(kind);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("03 111 222")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("T-77")));
    }
}

TEST_F(LayoutBuildersTest, TheListNumberPrintsAsCode39WhenTheWorkstationAsksForIt) {
    Settings().DeliveryNoteEan = true;
    order.Lahnumero = 12;
    order.Lahetepaiva = 46100;
    std::unique_ptr<TUIQ3Myyntulo> form = Build(DocumentPrintKind::DeliveryNote);
    const BarcodeItem& code = *form->ImageListaean;
    EXPECT_TRUE(code.enabled);
    EXPECT_LE(code.geometry.right(), form->BandWidth() + 1e-9) << "never past the margin";
    EXPECT_NEAR(code.geometry.height(), 3 * form->LineHeight, 1e-9);
    // Called for the file it leaves at path; the returned page text is not needed.
    Print(DocumentPrintKind::DeliveryNote);
    // The code holds the sales list number 7100 from the order and not the delivery note number 12
    // set above.
    EXPECT_EQ(ReadPdfBarcodes(path, 1), QStringList{QStringLiteral("7100")});
    Settings().DeliveryNoteEan = false;
    EXPECT_FALSE(Build(DocumentPrintKind::DeliveryNote)->ImageListaean->enabled);
}

} // namespace
} // namespace orvel
