/*
 * Follows the weight of a sales document from the stored rows to the screen, the printed page, the
 * spreadsheet and the stage list that opens the window. The fixture stores two products and the
 * rows of orders 7 and 8, and TDR3Myynpaino turns an order or offer into work table rows with
 * weight, parcel weight and volume. TUIR3Myynpaino shows that table for one document at a time. A
 * table is prepared, then cleared, then filled, and its totals are read after the columns are
 * summed. The database provider, print factory and weight window registration are process-wide, so
 * the fixture sets them up and the destructor undoes the last two.
 */
#include "reports/reports_subsystem.h"
#include "reports/sales/order_weight_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/reports/order_weight.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "sales/stagelists/document_weight_hook.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/stagelists/stage_list_window.h"
#include "shell/lists/grid_print.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// Filled by position in the catalogue below, so the field order matters. Weight is quantity times
// unitKg, volume is quantity times unitDm3, and parcel weight is quantity / perParcel * parcelKg.
struct Product {
    std::int32_t id;
    double unitKg;
    // Zero means the product has no parcel size: its rows get parcel weight 0 whatever parcelKg
    // says, as product 2 with 9.0 shows.
    std::int32_t perParcel;
    double parcelKg;
    double unitDm3;
};

// Also filled by position. Rows that share a list number belong to the same order.
struct Row {
    std::int32_t list;
    std::int32_t product;
    double quantity;
};

class OrderWeightTest : public test::OlderFamilyTest {
protected:
    OrderWeightTest() {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        // The spreadsheet test looks for its file here, so the directory is created before any
        // window can write to it.
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        // The former factory comes back as an owning pointer and is kept until the destructor
        // reinstalls it.
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());

        TDB1ATuotteet products(db(), false);
        Ready(products);
        // Quantity 10 of product 1 weighs 15 kg, 2.5 parcels of 6.5 kg and 20 dm3.
        const Product catalogue[] = {{1, 1.5, 4, 6.5, 2.0}, {2, 2.0, 0, 9.0, 1.0}};
        for (const Product& p : catalogue) {
            COB1Tuotteet product;
            product.TuoteID = p.id;
            product.Tuotenumero = QStringLiteral("T%1").arg(p.id);
            // Products get groups G1 and G2 while the order rows below get R1, R2 and R99, so a
            // result shows which of the two supplied its group.
            product.Ryhmaindex = QStringLiteral("G%1").arg(p.id);
            product.Yksikkopainokg = p.unitKg;
            product.Kollissakpl = p.perParcel;
            product.Kollipainokg = p.parcelKg;
            product.YksikkotilDM3 = p.unitDm3;
            // EXPECT and not ASSERT, because a fatal assertion returns from the function and
            // cannot be used in a constructor.
            EXPECT_EQ(products.AppendObject(&product), 0);
        }
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        // Order 7: a full row, one without units per parcel, one below a cent
        // and one whose product is gone; order 8 one row.
        const Row orderRows[] = {{7, 1, 10}, {7, 2, 3}, {7, 1, 0.004}, {7, 99, 5}, {8, 1, 2}};
        std::int16_t line = 0;
        for (const Row& r : orderRows) {
            COB1Myynrivi row;
            row.Lista = r.list;
            row.Rivi = ++line;
            row.Tuoteindex = r.product;
            row.Ryhma = QStringLiteral("R%1").arg(r.product);
            row.Tuotenumero = QStringLiteral("T%1").arg(r.product);
            row.Tuotenimi = QStringLiteral("Tuote %1").arg(r.product);
            row.Maara = r.quantity;
            EXPECT_EQ(rows.AppendObject(&row), 0);
        }
    }
    ~OrderWeightTest() override {
        // Drops the window a test may have registered through InitReportsSubsystem, so that it
        // does not reach the next test.
        RegisterDocumentWeightWindow({});
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }

    // The defaulted comparison is exact, also for the doubles. It works because the expected
    // values, such as 16.25 and 3.25, have exact binary forms.
    struct ShownRow {
        QString group;
        QString number;
        double quantity;
        double weight;
        double parcel;
        double volume;
        bool operator==(const ShownRow&) const = default;
    };
    // Walks the table's own cursor and leaves it past the last row, so a caller that reads fields
    // afterwards must move it to a row first.
    static std::vector<ShownRow> Rows(TDR3Raportti& table) {
        std::vector<ShownRow> rows;
        store::Cursor& cursor = table.VEKTable;
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            DO3Raportti row;
            table.ReadInto(&row);
            rows.push_back({row.TEKSTI1, row.NIMI, row.SUMMA1, row.SUMMA2, row.SUMMA3, row.SUMMA4});
        }
        return rows;
    }
    // The weights and the volume added up as stored, as the window totals them.
    static void SumWeights(TDR3Raportti& table) {
        // SUMMA2, SUMMA3 and SUMMA4 hold weight, parcel weight and volume; their sums are read
        // back with TotalSumma(2), (3) and (4).
        table.SumColumns(
            {{QStringLiteral("SUMMA2"), false}, {QStringLiteral("SUMMA3"), false}, {QStringLiteral("SUMMA4"), false}});
    }
    // The seven cells follow the grid: group, number, name, quantity, weight, parcel weight and
    // volume. The totals therefore stand in cells 4 to 6.
    static QStringList Footer(TUIR3Myynpaino& window) {
        QStringList cells;
        for (int column = 0; column < 7; ++column)
            cells << window.GridFooter->CellText(column);
        return cells;
    }

    // Receives what would go to a printer or preview, so tests can read the last call and the
    // document, or run code while the output is in progress.
    OutputScope printed;

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(OrderWeightTest, TheOrdersRowsCarryWeightParcelWeightAndVolumeAndTheirTotals) {
    TDR3Myynpaino weights(db());
    weights.PrepareWorkTable(QStringLiteral("RAP9001"), 1);
    weights.ClearWorkTable();
    weights.FillFromOrder(7);
    EXPECT_EQ(weights.Ready, 1);
    // The 0.004 row is left out; the missing product keeps zeros; the order
    // row's own group stands.
    const std::vector<ShownRow> expected = {
        {"R1", "T1", 10, 15, 16.25, 20}, {"R2", "T2", 3, 6, 0, 3}, {"R99", "T99", 5, 0, 0, 0}};
    EXPECT_EQ(Rows(weights), expected);
    SumWeights(weights);
    // 15 + 6 + 0 for the weight; the parcel weight is 16.25 + 0 + 0 and the volume 20 + 3 + 0.
    EXPECT_DOUBLE_EQ(weights.TotalSumma(2), 21);
    EXPECT_DOUBLE_EQ(weights.TotalSumma(3), 16.25);
    EXPECT_DOUBLE_EQ(weights.TotalSumma(4), 23);

    // A second fill holds the other order alone, numbered from 1 again.
    weights.ClearWorkTable();
    weights.FillFromOrder(8);
    EXPECT_EQ(Rows(weights), (std::vector<ShownRow>{{"R1", "T1", 2, 3, 3.25, 4}}));
    SumWeights(weights);
    // The new sum replaces the old one: 3 and not 24.
    EXPECT_DOUBLE_EQ(weights.TotalSumma(2), 3);
    // Rows has left the cursor at the end, so it goes back to the first row before the field is
    // read.
    weights.VEKTable.First();
    EXPECT_EQ(weights.VEKTable.FieldByName(QStringLiteral("LISTA")).AsInteger(), 1);
}

TEST_F(OrderWeightTest, AnOffersRowsTakeTheGroupOfTheirProduct) {
    TDB3Tarjousrivi offerRows(&store.database, false);
    offerRows.OpenTable();
    // An ordinary line, one too small to be kept, and one without a product. The first gives 4 *
    // 1.5 = 6 kg, 4 / 4 * 6.5 = 6.5 kg of parcels and 4 * 2 = 8 dm3.
    const std::pair<std::int32_t, double> lines[] = {{1, 4}, {2, 0.001}, {0, 2}};
    std::int16_t line = 0;
    for (const auto& [product, quantity] : lines) {
        DO3Myyntirivi row;
        // The offer's number, not the row's own: all three rows share 55, and FillFromOffer
        // selects by it.
        row.RecordId = 55;
        row.RIVI = ++line;
        row.TUOTETUNNUS = QStringLiteral("T%1").arg(product);
        row.MAARA = quantity;
        // Product 0 stays without a product link, so its row must come out with an empty group and
        // zero weights instead of being dropped.
        if (product != 0)
            DO3Tilaustuote::EnsureRef(row.Product)->RecordId = product;
        ASSERT_EQ(offerRows.AppendObject(&row), 0);
    }
    TDR3Myynpaino weights(db());
    weights.PrepareWorkTable(QStringLiteral("RAP9002"), 1);
    weights.ClearWorkTable();
    weights.FillFromOffer(55);
    EXPECT_EQ(Rows(weights), (std::vector<ShownRow>{{"G1", "T1", 4, 6, 6.5, 8}, {"", "T0", 2, 0, 0, 0}}));
}

TEST_F(OrderWeightTest, ProductColumnsShareTheirWidthByTheProductNumberLength) {
    // In each case the two widths add up to 334 pixels, so a longer product number takes its room
    // from the name; at 48 nothing is left for it.
    const std::tuple<int, int, int> cases[] = {{24, 167, 167}, {12, 88, 246}, {36, 250, 84}, {48, 334, 0}};
    for (const auto& [length, number, name] : cases) {
        const ProductColumnWidths widths = ProductColumnWidthsOf(length);
        EXPECT_EQ(widths.number, number) << length;
        EXPECT_EQ(widths.name, name) << length;
    }
    // Set before the window is built, so that its columns are laid out for this length.
    Settings().ProductNumberLength = 36;
    TUIR3Myynpaino window(nullptr, db());
    window.ShowDocumentWeight(7, QStringLiteral("Alfa Oy"), 0);
    const GridColumns& columns = window.GridForm->source()->Columns();
    EXPECT_EQ(columns[1].pixels, 250);
    EXPECT_EQ(columns[2].pixels, 84);
    EXPECT_FALSE(window.GridForm->DBGrid->isColumnHidden(2));
}

TEST_F(OrderWeightTest, TheWindowShowsOneDocumentAtATimeWithItsTotals) {
    TUIR3Myynpaino window(nullptr, db());
    // These are actions, whose visibility does not depend on the window being shown, so they can
    // be checked before show().
    EXPECT_FALSE(window.TBCustom1->isVisible());
    EXPECT_FALSE(window.MenuTMuodosta->isVisible());
    EXPECT_FALSE(window.MenuValitse->menuAction()->isVisible());
    EXPECT_EQ(window.WindowId, 244);
    window.show();
    window.ShowDocumentWeight(7, QStringLiteral("Alfa Oy"), 0);
    EXPECT_EQ(window.windowTitle(), "Paino myyntitilaukselle : 7 Alfa Oy");
    EXPECT_EQ(window.GridForm->source()->rowCount(), 3);
    EXPECT_EQ(Footer(window), (QStringList{"Yhteensä", "", "", "", "21.00", "16.25", "23.00"}));
    EXPECT_TRUE(window.MenuTTulosta->isEnabled());
    // Saves a picture of the window when the variable names a path; otherwise the step is skipped
    // and no check depends on it.
    if (const QByteArray shot = qgetenv("ORVEL_WEIGHT_SHOT"); !shot.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shot));

    // The next document replaces the rows and totals in the same work table.
    const QString table = window.TableForm->TableName;
    window.ShowDocumentWeight(8, QStringLiteral("Beeta Ky"), 0);
    EXPECT_EQ(window.windowTitle(), "Paino myyntitilaukselle : 8 Beeta Ky");
    EXPECT_EQ(window.TableForm->TableName, table);
    EXPECT_EQ(window.GridForm->source()->rowCount(), 1);
    EXPECT_EQ(Footer(window), (QStringList{"Yhteensä", "", "", "", "3.00", "3.25", "4.00"}));

    // An order without rows leaves nothing to print.
    window.ShowDocumentWeight(9, QStringLiteral("Gamma"), 0);
    EXPECT_EQ(window.GridForm->source()->rowCount(), 0);
    EXPECT_FALSE(window.MenuTTulosta->isEnabled());

    // Two windows open at once never share a work table.
    TUIR3Myynpaino other(nullptr, db());
    EXPECT_NE(other.TableForm->TableName, table);
    EXPECT_TRUE(other.TableForm->TableName.startsWith("RAP"));
}

TEST_F(OrderWeightTest, PrintAndSpreadsheetCarryTheRowsAndTheThreeTotals) {
    TUIR3Myynpaino window(nullptr, db());
    window.show();
    window.ShowDocumentWeight(7, QStringLiteral("Alfa Oy"), 0);
    window.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    EXPECT_EQ(window.Printing, 0) << "the flag lasts only while printing";
    const QString path = store.path() + QStringLiteral("/paino.pdf");
    WritePdf(printed.output.document, path);
    if (const QByteArray copy = qgetenv("ORVEL_WEIGHT_PDF"); !copy.isEmpty())
        QFile::copy(path, QString::fromLocal8Bit(copy));
    const QStringList pages = PdfPagesText(path);
    // Fatal, because the next line takes the first page and must not run on an empty list.
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains("Paino myyntitilaukselle : 7 Alfa Oy"));
    EXPECT_TRUE(page.contains(
        QRegularExpression("Ryhmä +Tuotenumero +Tuotenimi +Määrä +Paino kg +Kollipaino kg +Tilavuus dm3")));
    EXPECT_TRUE(page.contains(QRegularExpression("R1 +T1 +Tuote 1 +10,00 +15,00 +16,25 +20,00")));
    // The rows print with a decimal comma and the totals with a point. The [^\n]* keeps the match
    // on one line, so the label and the three figures must stand together.
    EXPECT_TRUE(page.contains(QRegularExpression("Yhteensä[^\\n]*21\\.00 +16\\.25 +23\\.00")));

    window.MenuTSahkoinen->trigger();
    const QString sheetPath = Settings().WorkDirectory + QStringLiteral("/Myyntitilauspaino.xlsx");
    ASSERT_TRUE(QFileInfo::exists(sheetPath));
    const Workbook book = ReadXlsx(sheetPath);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    // Row 0 holds the titles, rows 1 to 3 the order's rows and row 4 the totals.
    ASSERT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.Cell(1, 1), SheetCell::Text("T1"));
    EXPECT_EQ(sheet.Cell(4, 0).text, "Yhteensä");
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 4).number, 21);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 5).number, 16.25);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 6).number, 23);
}

TEST_F(OrderWeightTest, AnotherWindowActivatedClosesItUnlessItIsPrinting) {
    TUIR3Myynpaino window(nullptr, db());
    window.show();
    window.ShowDocumentWeight(7, QStringLiteral("Alfa Oy"), 0);
    // The preview takes the focus while the print runs: the window stays.
    QWidget preview;
    bool openDuringPrint = false;
    // Runs inside the print call. The result is only recorded here and checked after the trigger
    // has returned.
    printed.output.duringOutput = [&] {
        preview.show();
        preview.activateWindow();
        QCoreApplication::processEvents();
        // Sent straight to the window, so the check does not rely on the platform reporting the
        // change of focus.
        QEvent deactivated(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &deactivated);
        openDuringPrint = QApplication::activeWindow() == &preview && window.isVisible();
    };
    window.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    EXPECT_TRUE(openDuringPrint);
    EXPECT_TRUE(window.isVisible());

    // Another window activated after the print closes it.
    QEvent deactivate(QEvent::WindowDeactivate);
    // The same event as during the print, but the printing flag is 0 again, so this time the
    // window closes.
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OrderWeightTest, AStageListKeepsOneWeightWindowForItsCurrentOrder) {
    // One key for each order in the fixture, stored under stage 40. The list below is opened with
    // the same 40 and so finds them.
    for (const auto& [list, name] : {std::pair{7, "Alfa Oy"}, std::pair{8, "Beeta Ky"}}) {
        SalesKeyRecord key;
        key.Index = list;
        key.Lista = list;
        SetKeyToimnimi(key, QString::fromUtf8(name));
        ASSERT_EQ(InsertSalesKey(40, &key, db()), 0);
    }
    TLPxMyynkeytE list(nullptr, 13, db(), QStringLiteral("LASKUTUS"), 40);
    list.OpenTableForm();
    list.show();
    // Nothing happens until the reports have registered their window (an
    // earlier test of this process may have registered it).
    RegisterDocumentWeightWindow({});
    list.MenuNPaino->trigger();
    EXPECT_EQ(list.WeightWindow, nullptr);

    InitReportsSubsystem();
    // Makes order 7 the current row; the command takes the document number and customer name from
    // there.
    ASSERT_TRUE(list.LocateInt(QStringLiteral("Lista"), 7));
    list.MenuNPaino->trigger();
    auto* window = qobject_cast<TUIR3Myynpaino*>(list.WeightWindow.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Paino myyntitilaukselle : 7 Alfa Oy");
    EXPECT_EQ(window->GridForm->source()->rowCount(), 3);

    ASSERT_TRUE(list.LocateInt(QStringLiteral("Lista"), 8));
    list.MenuNPaino->trigger();
    // The same pointer with a new title shows that the open window was refilled and not replaced.
    EXPECT_EQ(list.WeightWindow.data(), window) << "the open window is reused";
    EXPECT_EQ(window->windowTitle(), "Paino myyntitilaukselle : 8 Beeta Ky");

    // Closing tells the list, which forgets and frees it.
    window->close();
    // Lets pending events run after the close. The deferred delete is then sent explicitly, as no
    // event loop runs in the test, and window must not be used after that.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.WeightWindow, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list.MenuNPaino->trigger();
    EXPECT_NE(list.WeightWindow, nullptr);
}

} // namespace
} // namespace orvel
