/*
 * Checks the report that lists the invoices on which a product's serial number was sold. The
 * fixture stores three sales whose comment rows hold the serial; the tests call the search on the
 * window itself, then through the hook that the product list uses, and compare the lines found,
 * the printout and the export. The hook is shared state that outlives a test, so it is saved and
 * put back.
 */
#include "reports/products/product_serials_window.h"

#include "core/date_helpers.h"
#include "data/products/product_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/print/outputs.h"
#include "products/product_serials.h"
#include "reports/reports_subsystem.h"
#include "tests/reports/report_window_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel {
namespace {

class ProductSerialsWindow : public test::ReportWindowFixture {
protected:
    // Failures are reported with EXPECT here because ASSERT returns from its function, which a
    // constructor does not allow.
    ProductSerialsWindow() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        TDB1AMyynkomm comments(db(), false);
        Ready(comments);
        // Two invoices and an order not yet invoiced, each with the serial.
        const struct {
            // The dates run against the list numbers: list 2 is of 2.3.2025 and list 1 of
            // 9.3.2025, so the earlier invoice coming first differs from the order of storing.
            // List 3 has neither invoice number nor date and must be left out.
            std::int32_t list, invoice;
            int date;
        } documents[] = {
            {1, 501, DateToDayNumber(QDate(2025, 3, 9))}, {2, 502, DateToDayNumber(QDate(2025, 3, 2))}, {3, 0, 0}};
        for (const auto& d : documents) {
            COB1Myyntila header;
            header.Myyntilista = d.list;
            header.Laskunumero = d.invoice;
            header.Laskupaiva = d.date;
            header.Toimnimi = QStringLiteral("Vastaanottaja %1").arg(d.list);
            EXPECT_EQ(headers.AppendObject(&header), 0);
            COB1Myynrivi row;
            row.Lista = d.list;
            row.Rivi = 1;
            row.Tuoteindex = 7;
            row.Maara = 1;
            EXPECT_EQ(rows.AppendObject(&row), 0);
            // The comment carries the list and row number of the sales row above, and that pair is
            // what ties the serial text to product 7.
            COB1Kommrivi comment;
            comment.Lista = d.list;
            comment.Rivi = 1;
            // The texts become S/N X-771, S/N X-772 and so on, so a search for X-77 has to match a
            // part of the text.
            comment.Teksti = QStringLiteral("S/N X-77%1").arg(d.list);
            EXPECT_EQ(comments.AppendObject(&comment), 0);
        }
        product.TuoteID = 7;
        product.Ryhmaindex = QStringLiteral("PUM");
        product.Tuotenumero = QStringLiteral("P-100");
        product.Tuotenimi = QStringLiteral("Pumppu");
    }

    // Handed to the search as a record and not stored in the product table; the heading "PUM P-100
    // Pumppu" is put together from its fields.
    COB1Tuotteet product;
};

// Goes through an empty search, a search with two hits and one without any on the same window, so
// leftovers of an earlier search would show.
TEST_F(ProductSerialsWindow, ListsTheInvoicesOfTheSerialAndPrintsThemWithTheProduct) {
    TUIR3Tuotesarjano report(nullptr, db());
    EXPECT_EQ(report.WindowId, 75);
    EXPECT_EQ(report.TableForm->TableName, "RAP75");
    EXPECT_FALSE(report.TBCustom1->isVisible());
    EXPECT_FALSE(report.MenuTMuodosta->isVisible());
    EXPECT_FALSE(report.MenuValitse->menuAction()->isVisible());
    // The window is not shown yet, so isVisibleTo is asked: it tells whether the footer would
    // appear along with the window.
    EXPECT_FALSE(report.GridFooter->isVisibleTo(&report));
    report.show();

    // A product without an id: only the caption is set.
    report.ShowProductSerials(QStringLiteral("X-77"), COB1Tuotteet());
    EXPECT_EQ(report.windowTitle(), "Tuotteen sarjanumero ");
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_TRUE(report.ViewTuote->text().isEmpty());

    report.ShowProductSerials(QStringLiteral("X-77"), product);
    EXPECT_EQ(report.ViewTuote->text(), "PUM P-100 Pumppu");
    ASSERT_TRUE(report.GridForm->isVisible());
    EXPECT_EQ(Row(report, 0), (QStringList{"2", "502", "2.3.2025", "Vastaanottaja 2"}));
    EXPECT_EQ(Column(report, 0), (QStringList{"2", "1"}));
    EXPECT_TRUE(report.MenuTTulosta->isEnabled());

    report.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    const QString path = store.path() + QStringLiteral("/sarjat.pdf");
    // The previewed document is written out as a PDF and its text read back, which checks what
    // lands on the page and not only that a preview was asked for.
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.front().contains("Tuotteen sarjanumero"));
    EXPECT_TRUE(pages.front().contains("Tuote : PUM P-100 Pumppu"));
    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Tuote_sarjanumero.xlsx")));

    // A new search starts afresh: nothing found leaves nothing to print.
    report.ShowProductSerials(QStringLiteral("x-77"), product);
    // The serial is matched by case: x-77 does not find X-77, and the two lines of the search
    // before are gone.
    EXPECT_EQ(report.GridForm->source()->rowCount(), 0);
    EXPECT_FALSE(report.MenuTTulosta->isEnabled());
}

TEST_F(ProductSerialsWindow, TheProductListsSearchShowsTheWindowModallyAndFreesIt) {
    // The hook is emptied first, so that its being available below is the work of
    // InitReportsSubsystem.
    const ProductSerialSearch previous = SetProductSerialSearch({});
    InitReportsSubsystem();
    ASSERT_TRUE(ProductSerialSearchAvailable());
    QStringList seen;
    // Queued beforehand because the search below blocks while its window is open. Closing the
    // window here is what lets that call return.
    QTimer::singleShot(0, [&seen] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* report = qobject_cast<TUIR3Tuotesarjano*>(window);
            if (report == nullptr || !report->isVisible())
                continue;
            seen << report->ViewTuote->text() << QString::number(report->GridForm->source()->rowCount())
                 << (report->isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"));
            report->close();
        }
    });
    RunProductSerialSearch(nullptr, QStringLiteral("X-77"), product);
    EXPECT_EQ(seen, (QStringList{"PUM P-100 Pumppu", "2", "modal"}));
    // The window would still be among the top-level widgets if it had only been hidden.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TUIR3Tuotesarjano*>(window), nullptr) << "freed after it closed";
    // Later tests in the same process get the hook back as it was.
    SetProductSerialSearch(previous);
}

} // namespace
} // namespace orvel
