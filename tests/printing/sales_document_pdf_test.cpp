/*
 * Lays out whole sales documents, writes them as PDF files and reads the text back, so the checks
 * are made on what stands on the pages. Print carries a test through this: it totals the rows into
 * the order, builds the form, lets a hook look at or change it, prepares the pages and returns one
 * text per page. Settings and seeded layout fields must be in place before Print, because the form
 * is created inside it. A few tests work on a form of their own and check geometry or labels
 * instead.
 */
#include "platform/print/outputs.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <vector>

namespace orvel {
namespace {

class SalesDocumentPdfTest : public test::SalesPrintFixture {
protected:
    // Fills the order's header with billing and delivery parties that differ, so their texts can
    // be told apart on a page. Only VAT code 4 is registered here; a test that needs a code
    // missing from the register can use another number.
    SalesDocumentPdfTest() {
        order.Myyntilista = 5001;
        order.Laskunumero = 12345;
        order.Laskupaiva = 46000;
        order.Laskuasnum = 1001;
        order.Laskunimi = QStringLiteral("Asiakas Oy");
        order.Laskukatuos = QStringLiteral("Asiakaskatu 5");
        order.Laskupostios = QStringLiteral("33100 TAMPERE");
        order.Toimnimi = QStringLiteral("Asiakas Oy Varasto");
        order.Toimkatuos = QStringLiteral("Varastotie 9");
        order.Toimpostios = QStringLiteral("33400 TAMPERE");
        order.Tilausnumero = QStringLiteral("T-77");
        order.Mkehtoteksti = QStringLiteral("14 pv netto");
        order.Valuutta = QStringLiteral("EUR");
        order.Key.Lasku = 12345;
        SeedVatCode(4, QStringLiteral("Veroton myynti"));
    }

    // The document laid out as kind and written as a PDF; its pages as text.
    QStringList Print(int kind, const std::function<void(TUIQ3Myyntulo&)>& beforePrepare = {}) {
        // The sums start from zero because a test may print the same order several times;
        // otherwise the second print would add its rows to the first one's totals.
        order.Eialvyht = 0;
        order.Alvosuus = 0;
        for (const auto& row : order.Rows) {
            if (row->IsComment)
                continue;
            // The row's own totals must be computed before they are added up below.
            row->CalcRowTotals();
            order.Eialvyht += row->NetTotal;
            order.Alvosuus += row->VatTotal;
        }
        order.Tilausyht = order.Eialvyht + order.Alvosuus;
        TUIQ3Myyntulo form;
        form.SetOrder(&order);
        BuildSalesDocument(form, kind);
        // The hook runs when the blocks are built but the pages are not. It can therefore read
        // final item positions or still change what prints, such as the copy mark.
        if (beforePrepare)
            beforePrepare(form);
        const PreparedDocument document = form.Prepare();
        pageCount = document.PageCount();
        path = dir.filePath(QStringLiteral("document.pdf"));
        WritePdf(document, path);
        // Kept for a look at the pages when a folder is named.
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty()) {
            const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
            // QFile::copy does not overwrite, so an older file of the same name has to go first.
            // When a test prints more than once, its last document is the one kept.
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        return PdfPagesText(path);
    }

    // The page's lines that hold text, trimmed.
    static QStringList Lines(const QString& page) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        return lines;
    }
    // Finds the first line that contains the text anywhere in it and gives -1 when there is none,
    // so callers must check the result before using it as an index.
    static int LineOf(const QStringList& lines, const QString& text) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(text))
                return i;
        }
        return -1;
    }
    // Row numbers run from firstPosition, quantities cycle through 1 to 5 and prices rise by 1
    // from 9.90. With firstPosition 1 the first row is TUOTE001, quantity 1 at 9.90, and the sixth
    // is TUOTE006, again quantity 1, at 14.90.
    void AddProducts(int count, std::int16_t firstPosition) {
        for (int i = 0; i < count; ++i) {
            const int n = firstPosition + i;
            AddRow(order, static_cast<std::int16_t>(n), QStringLiteral("TUOTE%1").arg(n, 3, 10, QLatin1Char('0')),
                   QStringLiteral("Tuote numero %1").arg(n), 1 + i % 5, 9.9 + i);
        }
    }

    BC1Myyntila order;
    QTemporaryDir dir;
    QString path;
    int pageCount = 0;
};

TEST_F(SalesDocumentPdfTest, AOnePageInvoicePrintsRowsAndCommentsInOrderWithTotalsAndNoPageNumber) {
    AddRow(order, 1, "A100", "Kuusiokoloruuvi M8", 10, 0.85);
    AddRow(order, 2, "A200", "Nollarivi tuote", 0, 19.5);
    AddComment(order, 3, "Toimitetaan viikolla 12");
    AddRow(order, 4, "A400", "Aluslaatta M8", 100, 0.05);
    // The last argument makes the row VAT-free; code 4 is then looked up in the register, and its
    // name prints in place of the VAT figures.
    BC1Myynrivi& free = AddRow(order, 5, "A500", "Koulutuspalvelu", 2, 80, 0);
    free.Alvkoodi = 4;

    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    const int first = LineOf(lines, "Kuusiokoloruuvi M8");
    const int zero = LineOf(lines, "Nollarivi tuote");
    const int comment = LineOf(lines, "Toimitetaan viikolla 12");
    const int fourth = LineOf(lines, "Aluslaatta M8");
    const int vatFree = LineOf(lines, "Koulutuspalvelu");
    ASSERT_GE(first, 0);
    // The row with quantity 0 and the comment take one line each, just like priced rows, so the
    // five entries follow one another without a gap.
    EXPECT_EQ(zero, first + 1);
    EXPECT_EQ(comment, first + 2);
    EXPECT_EQ(fourth, first + 3);
    EXPECT_EQ(vatFree, first + 4);

    // In order: quantity, unit, unit price, net, VAT, total and VAT rate. 10 x 0.85 = 8.50, 24 %
    // of it is 2.04, together 10.54.
    EXPECT_TRUE(
        lines[first].contains(QRegularExpression("10\\.00\\s+kpl\\s+0\\.85\\s+8\\.50\\s+2\\.04\\s+10\\.54\\s+24\\.0")))
        << lines[first].toStdString();
    EXPECT_TRUE(lines[zero].endsWith("kpl")) << "no quantity, price or amounts: " << lines[zero].toStdString();
    EXPECT_TRUE(lines[vatFree].contains(QRegularExpression("160\\.00\\s+Veroton myynti$")))
        << lines[vatFree].toStdString();
    EXPECT_FALSE(pages[0].contains("Sivu"));
    EXPECT_TRUE(pages[0].contains("LASKU"));
    // Net is 8.50 + 0 + 5.00 + 160.00 = 173.50. VAT is 2.04 + 1.20 = 3.24, as the last row carries
    // none, which makes 176.74.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("MAKSETTAVA\\s+176\\.74 EUR")));
    EXPECT_EQ(presenter.count(), 0);
}

// Every line of the totals at once: the reminder fee with its own currency,
// the two invoice discounts and the net total on the one shared currency, the
// charges beside the second discount, and the VAT total.
TEST_F(SalesDocumentPdfTest, TheTotalsPrintEachOfTheirLinesInTurn) {
    AddRow(order, 1, "A100", "Kuusiokoloruuvi M8", 10, 4);
    order.AddReminderFee = 1;
    order.ReminderFee = 5;
    order.Alennus1 = 3;
    order.Alennus2 = 1.5;
    order.Toimkulut = 12.5;
    // A plain percentage, printed as 24.0 beside the charge, while the rate on a row is given in
    // tenths.
    order.Alvpros = 24;

    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    const int fee = LineOf(lines, "Huomautusmaksu");
    ASSERT_GE(fee, 0);
    // The row gives 10 x 4 = 40.00 net and 9.60 VAT. The reminder fee of 5.00 raises the net total
    // to 45.00 and the sum to pay to 54.60, whereas the discounts and the charge only print on
    // their own lines and change neither sum. The patterns are anchored at both ends, so no other
    // text may share a line.
    const char* expected[] = {
        "^Huomautusmaksu\\s+5\\.00 EUR$",
        "^Laskualennus 0\\.00 %\\s+3\\.00$",
        "^Toim\\.kulu\\s+12\\.50 Sis\\. alv % 24\\.0\\s+Lisälaskualennus 0\\.00 %\\s+1\\.50$",
        "^Myyntierittely :\\s+Yhteensä ei alv\\.\\s+45\\.00 EUR$",
        "^Alverittely\\s+:\\s+Yhteensä alv\\.\\s+9\\.60 EUR$",
        "^MAKSETTAVA\\s+54\\.60 EUR$",
    };
    // Keeps the index in the loop below within the list.
    ASSERT_LE(fee + static_cast<int>(std::size(expected)), lines.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QString& line = lines[fee + static_cast<int>(i)];
        EXPECT_TRUE(line.contains(QRegularExpression(QString::fromUtf8(expected[i])))) << line.toStdString();
    }
}

TEST_F(SalesDocumentPdfTest, AnInvoiceOfSeveralPagesNumbersItsPagesAndPrintsTotalsOnTheLastOnly) {
    AddProducts(100, 1);
    AddComment(order, 50, "Kommentti keskellä");
    // The comment stands at position 50, before the product that was there.
    std::rotate(order.Rows.begin() + 49, order.Rows.end() - 1, order.Rows.end());
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    const int count = static_cast<int>(pages.size());
    ASSERT_GE(count, 3);
    QStringList seen;
    for (int page = 0; page < count; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(pages[page].count(QStringLiteral("Sivu %1 / %2").arg(page + 1).arg(count)), 1);
        EXPECT_EQ(pages[page].contains("MAKSETTAVA"), page == count - 1);
        EXPECT_EQ(pages[page].contains("Yhteensä ei alv."), page == count - 1);
        EXPECT_TRUE(pages[page].contains("Asiakas Oy")) << "the header prints on every page";
        for (const QString& line : Lines(pages[page])) {
            // A line must begin with 10 and a product number to count, which keeps headings,
            // addresses and totals out of the list.
            static const QRegularExpression product("^10\\s+(TUOTE\\d{3})\\s");
            const QRegularExpressionMatch match = product.match(line);
            if (match.hasMatch())
                seen.append(match.captured(1));
            if (line.contains("Kommentti keskellä"))
                seen.append(QStringLiteral("comment"));
        }
    }
    // 100 products and one comment, gathered across all pages. A row dropped or printed twice at a
    // page break would change the count or shift the entries checked below.
    ASSERT_EQ(seen.size(), 101);
    EXPECT_EQ(seen[0], "TUOTE001");
    EXPECT_EQ(seen[48], "TUOTE049");
    EXPECT_EQ(seen[49], "comment");
    EXPECT_EQ(seen[50], "TUOTE050");
    EXPECT_EQ(seen[100], "TUOTE100");
}

TEST_F(SalesDocumentPdfTest, LayoutRowsHideMoveRenameAndResize) {
    // The number 2 given here is what InvoiceLayout.FormNo must hold for the print to use these
    // fields. SeedField takes the field number, a shown flag, the horizontal and vertical shift
    // and a text.
    const std::int32_t layout = SeedLayout(PrintFormType::Invoice, 2);
    SeedField(layout, 12, 1, 0, 0, QStringLiteral("OMA LASKU"));
    SeedField(layout, 202, 0); // product numbers hidden
    SeedField(layout, 203, 1, 0, 0, QStringLiteral("Nimike"));
    SeedField(layout, 38, 0);                               // order-number caption hidden
    SeedField(layout, 14, 0);                               // no page numbers
    // For field 1201 the flag's place holds the font choice and the horizontal place the column
    // width in tenths, so 12 becomes the factor 1.2 checked below.
    SeedField(layout, 1201, 2, 12);                         // normal font, wider columns
    SeedField(layout, 4, 1, 0, 0, QStringLiteral("Puh. ")); // a prefix text
    SeedField(layout, 447, 1, 0, 0, QStringLiteral("Maksettava yhteensä"));
    SeedField(layout, 4000, 0); // means nothing
    Settings().InvoiceLayout.FormNo = 2;
    AddProducts(60, 1);

    double factor = 0;
    QFont rowFont;
    // The form lives only inside Print, so the hook copies out what is checked afterwards.
    const QStringList pages = Print(DocumentPrintKind::Invoice, [&](TUIQ3Myyntulo& form) {
        factor = form.Layout.ColumnWidthFactor;
        rowFont = form.RowFont;
    });
    EXPECT_DOUBLE_EQ(factor, 1.2);
    EXPECT_EQ(rowFont.pointSize(), Settings().DocNormalFontSize);
    // At least two pages are needed for the check on \"Sivu\" to mean anything, because an invoice
    // of one page prints no page number in any case.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("OMA LASKU"));
    EXPECT_TRUE(pages[0].contains("Nimike"));
    EXPECT_FALSE(pages[0].contains("TUOTE001"));
    EXPECT_TRUE(pages[0].contains("Tuote numero 1"));
    EXPECT_FALSE(pages[0].contains("Tilausnumero"));
    EXPECT_TRUE(pages[0].contains("T-77")) << "only the caption is hidden";
    EXPECT_FALSE(pages[0].contains("Sivu"));
    EXPECT_TRUE(pages[0].contains("Puh. 09 123 456"));
    EXPECT_TRUE(pages.last().contains("Maksettava yhteensä"));
    EXPECT_FALSE(pages.last().contains("MAKSETTAVA"));
}

TEST_F(SalesDocumentPdfTest, MovedItemsPrintWhereTheLayoutPutsThem) {
    AddProducts(2, 1);
    double builtIn = 0;
    Print(DocumentPrintKind::Invoice,
          [&](TUIQ3Myyntulo& form) { builtIn = form.FindLabel(QStringLiteral("HOtTilausnumero"))->geometry.left(); });
    // Seeded only after the first print, so that builtIn is measured with the built-in layout.
    const std::int32_t layout = SeedLayout(PrintFormType::Invoice, 2);
    SeedField(layout, 38, 1, -5, 2);
    Settings().InvoiceLayout.FormNo = 2;
    QPointF moved;
    double top = 0;
    Print(DocumentPrintKind::Invoice, [&](TUIQ3Myyntulo& form) {
        const TextItem* caption = form.FindLabel(QStringLiteral("HOtTilausnumero"));
        moved = caption->geometry.topLeft();
        top = form.FindLabel(QStringLiteral("HTKeTilausnumero"))->geometry.top();
    });
    // The horizontal shift of -5 counts from the caption's built-in left edge. The vertical shift
    // of 2 is measured against the value beside it, which has to stay where it was when its
    // caption moves.
    EXPECT_DOUBLE_EQ(moved.x(), builtIn - 5);
    EXPECT_DOUBLE_EQ(moved.y(), top + 2) << "the value stays on its line";
}

TEST_F(SalesDocumentPdfTest, CopiesAreMarkedUnlessTheLayoutHidesTheMark) {
    AddProducts(2, 1);
    QStringList pages = Print(DocumentPrintKind::Invoice, [](TUIQ3Myyntulo& form) { form.ShowCopyMarker(true); });
    // value(0) gives an empty string when there is no page, so a missing page fails this check
    // instead of reading out of range.
    EXPECT_TRUE(pages.value(0).contains("KOPIO"));
    EXPECT_TRUE(pages.value(0).contains("Verkkolasku"));
    pages = Print(DocumentPrintKind::Invoice);
    EXPECT_FALSE(pages.value(0).contains("KOPIO")) << "the first print is unmarked";

    const std::int32_t layout = SeedLayout(PrintFormType::Invoice, 2);
    // Field 13 switched off wins over ShowCopyMarker, although the hook calls that after the
    // layout has been applied.
    SeedField(layout, 13, 0);
    Settings().InvoiceLayout.FormNo = 2;
    pages = Print(DocumentPrintKind::Invoice, [](TUIQ3Myyntulo& form) { form.ShowCopyMarker(true); });
    EXPECT_FALSE(pages.value(0).contains("KOPIO"));
    EXPECT_FALSE(pages.value(0).contains("Verkkolasku"));
}

TEST_F(SalesDocumentPdfTest, ADeliveryNoteListsOrderedQuantitiesAndNoTotals) {
    BC1Myynrivi& row = AddRow(order, 1, "A100", "Kuusiokoloruuvi M8", 5, 0.85);
    row.BackorderQuantity = 3;
    AddRow(order, 2, "A200", "Aluslaatta M8", 4, 0.05);
    order.Lahnumero = 700;
    const QStringList pages = Print(DocumentPrintKind::DeliveryNote);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    EXPECT_TRUE(pages[0].contains("LÄHETE"));
    const int first = LineOf(lines, "Kuusiokoloruuvi M8");
    ASSERT_GE(first, 0);
    // The ordered quantity is 5 + 3 = 8.00 and the last column repeats the back order of 3.00. The
    // next row has none, so underscores stand there instead.
    EXPECT_TRUE(lines[first].contains(QRegularExpression("8\\.00\\s+kpl\\s+______\\s+3\\.00$")))
        << lines[first].toStdString();
    EXPECT_TRUE(lines[first + 1].contains(QRegularExpression("4\\.00\\s+kpl\\s+______\\s+______$")))
        << lines[first + 1].toStdString();
    EXPECT_FALSE(pages[0].contains("MAKSETTAVA"));
    EXPECT_FALSE(pages[0].contains("Nettohinta")) << "no price columns without delivery-note prices";
    EXPECT_TRUE(pages[0].contains("Vastaanottaja")) << "the signature lines print on the last page";
}

TEST_F(SalesDocumentPdfTest, DeliveryNotePricesAndRowBarcodes) {
    Settings().DeliveryNotePrices = true;
    Settings().DeliveryNoteLayout.PriceMode = 1; // net including VAT
    Settings().DeliveryNoteBarcode = true;
    BC1Myynrivi& row = AddRow(order, 1, "A100", "Kuusiokoloruuvi M8", 5, 0.85);
    // The last digit is a correct EAN-13 check digit: 31 from the odd places and 3 x 24 from the
    // even ones make 103, and 7 brings that to 110. The bar code is read back from the page below.
    row.Product.Viivakoodi = QStringLiteral("6412345678907");
    AddRow(order, 2, "A200", "Aluslaatta M8", 4, 0.05);
    const QStringList pages = Print(DocumentPrintKind::DeliveryNote);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    EXPECT_GE(LineOf(lines, "Nettohinta"), 0);
    // With bar codes a row takes two lines: the number with its bar code
    // beside it, then the name under the number with the quantity, the unit
    // and the prices.
    const int number = LineOf(lines, "A100");
    const int first = LineOf(lines, "Kuusiokoloruuvi M8");
    ASSERT_GE(number, 0);
    EXPECT_EQ(first, number + 1);
    EXPECT_TRUE(lines[number].contains(QRegularExpression("A100\\s+6412345678907$"))) << lines[number].toStdString();
    // Price mode 1 adds 24 % to 0.85, which gives 1.054 and prints as 1.05.
    EXPECT_TRUE(lines[first].contains(QRegularExpression("Kuusiokoloruuvi M8\\s+5\\.00 kpl.*1\\.05\\s+24\\.0\\s+EUR$")))
        << lines[first].toStdString();
    EXPECT_GT(LineOf(lines, "Aluslaatta M8"), first);
    // Exactly one bar code is expected, because the second product has no EAN.
    EXPECT_EQ(ReadPdfBarcodes(path, 1), QStringList{QStringLiteral("6412345678907")});
}

TEST_F(SalesDocumentPdfTest, ColumnsNeverRunPastTheRightMarginNorIntoEachOther) {
    AddProducts(1, 1);
    Settings().DeliveryNotePrices = true;
    for (int kind : {DocumentPrintKind::DeliveryNote, DocumentPrintKind::Invoice, DocumentPrintKind::OrderConfirmation,
                     DocumentPrintKind::WorkOrder}) {
        // Widths in tenths, from half the normal column width to three times it.
        for (int factor : {5, 10, 20, 30}) {
            SCOPED_TRACE(QStringLiteral("kind %1 factor %2").arg(kind).arg(factor).toStdString());
            TUIQ3Myyntulo form;
            form.SetOrder(&order);
            DO3Lomkentta wide;
            wide.KENTTANO = 1201;
            wide.ARVO = RowFontChoice::Normal;
            wide.VAAKA = static_cast<std::int16_t>(factor);
            // Applied straight to the form's layout, and before the build, which places the
            // columns by these widths.
            form.Layout.ApplyLayoutField(wide);
            BuildSalesDocument(form, kind);
            std::vector<QRectF> headings;
            for (int n = 1; n < RowCell::Count; ++n) {
                const TextItem& head = *form.FindLabel(RowHeadingName(n));
                if (!head.enabled)
                    continue;
                headings.push_back(head.geometry);
                // The cell must lie between 0 and the band's width; the small tolerance absorbs
                // floating-point rounding.
                const QRectF cell = form.FindLabel(RowCellName(n))->geometry;
                EXPECT_GE(cell.left(), -1e-9) << n;
                EXPECT_LE(cell.right(), form.BandWidth() + 1e-9) << n;
            }
            ASSERT_FALSE(headings.empty());
            // Cell numbers need not follow the order on the page, so the headings are sorted by
            // left edge before neighbours are compared.
            std::sort(headings.begin(), headings.end(),
                      [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
            // Neighbouring headings may share the gap between their columns.
            for (std::size_t i = 0; i + 1 < headings.size(); ++i)
                EXPECT_LE(headings[i].right(), headings[i + 1].right() - headings[i + 1].width() / 2) << i;
            EXPECT_LE(headings.back().right(), form.BandWidth() + 1e-9);
        }
    }
}

TEST_F(SalesDocumentPdfTest, AVatCodeMissingFromTheRegisterIsReportedOnceAndLeavesTheCellEmpty) {
    // Three VAT-free rows share code 7, which nobody registered, so the name lookup fails for each
    // of them while the user may get only one message.
    for (std::int16_t position : {1, 2, 3}) {
        BC1Myynrivi& row = AddRow(order, position, "V", "Veroton palvelu", 1, 10, 0);
        row.Alvkoodi = 7;
    }
    const QStringList pages = Print(DocumentPrintKind::Invoice);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(presenter.count(), 1) << "not once per line and pass";
    const QStringList lines = Lines(pages[0]);
    const int first = LineOf(lines, "Veroton palvelu");
    ASSERT_GE(first, 0);
    // The line stops at the net amount, with nothing in the cell where the VAT name would stand.
    EXPECT_TRUE(lines[first].endsWith("10.00")) << lines[first].toStdString();
}

TEST_F(SalesDocumentPdfTest, ANewFormHasEveryItemOffAndAPageOfItsOwnWithoutADocument) {
    TUIQ3Myyntulo form;
    // A sample of labels that must exist as soon as the form is constructed, yet stay off until a
    // build switches them on. Some already carry their text, as the checks below show.
    for (const char* name : {"HOtLomake", "HTKeLaheteaika", "HOtsOikeapuh", "RO11", "ROFix3", "FTKeLaskunoK",
                             "FMuistutus5", "FOtsValPerinta", "RDK", "RDFix3"}) {
        const TextItem* label = form.FindLabel(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->enabled) << name;
    }
    EXPECT_EQ(form.FindLabel("HOtSivu")->text, "Sivu");
    EXPECT_EQ(form.FindLabel("FOtsPankit")->text, "Pankit :");
    ASSERT_NE(form.Line("HOtViiva4"), nullptr);
    ASSERT_NE(form.ImagePankkiviiva, nullptr);
    EXPECT_FALSE(form.ImagePankkiviiva->enabled);
    EXPECT_FALSE(form.Layout.HeaderShown(84));
    // No document: one empty page, as an empty row source gives.
    EXPECT_EQ(form.Prepare().PageCount(), 1);
}

} // namespace
} // namespace orvel
