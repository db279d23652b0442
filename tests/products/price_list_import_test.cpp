#include "products/priceimport/price_list_import.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "products/priceimport/price_list_window.h"
#include "tests/support/scripted_presenter.h"

#include "list_print/excel_frame.h"
#include "platform/sheet/xlsx_writer.h"
#include "tests/products/product_finding_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvel::test {
namespace {

// A cell of a generated price list: a number, a text, or nothing.
struct Cell {
    Cell() = default;
    Cell(double v) : number(v) {}
    Cell(int v) : number(v) {}
    Cell(const char* t) : text(QString::fromUtf8(t)) {}
    std::optional<double> number;
    QString text;
};
using SheetRows = std::vector<std::vector<Cell>>;

class Silent : public PriceListProgress {
public:
    void Advance(int done, int) override { rows = done; }
    bool Cancelled() override { return cancelAt > 0 && rows >= cancelAt; }
    int rows = 0;
    int cancelAt = 0;
};

class PriceListImportTest : public ProductFindingTest {
protected:
    PriceListImportTest() {
        AddStandardProducts();
        group.Ryhmaindex = QStringLiteral("RU");
        group.Ryhma = QStringLiteral("RU");
        choices = PriceListChoices::All();
        choices.newMarker = QStringLiteral("+U");
        choices.updatedMarker = QStringLiteral("*P");
    }

    // The rows as an .xlsx sheet "Hinnat" with numbers as numbers, or as a CSV
    // file with decimal commas; loaded into a sheet grid.
    std::unique_ptr<TVEK3ExcelFrame> Sheet(const SheetRows& rows, const QString& kind) {
        const QString path = dir.filePath(QStringLiteral("hinnasto.") + kind);
        if (kind == QLatin1String("xlsx")) {
            XlsxWriter writer(path);
            writer.AddSheet(QStringLiteral("Hinnat"));
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                    const Cell& cell = rows[r][c];
                    if (cell.number)
                        writer.WriteNumber(r, c, *cell.number);
                    else if (!cell.text.isEmpty())
                        writer.WriteText(r, c, cell.text);
                }
            }
            writer.Close();
        } else {
            TVEK3ExcelFrame frame;
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                    const Cell& cell = rows[r][c];
                    frame.SetCell(c, r, cell.number ? QString::number(*cell.number).replace(u'.', u',') : cell.text);
                }
            }
            frame.SaveAsCsv(path);
        }
        auto frame = std::make_unique<TVEK3ExcelFrame>();
        frame->LoadSheet(path, kind == QLatin1String("xlsx") ? QStringLiteral("Hinnat") : QString());
        return frame;
    }

    PriceListResult Import(const TVEK3ExcelFrame& sheet, PriceListImport& import) {
        return import.Run(sheet, group, choices, progress);
    }

    std::unique_ptr<COB1Tuotteet> Product(std::int32_t id) {
        TDB1ATuotteet reader(db(), true);
        if (!reader.GotoId(id))
            return nullptr;
        auto product = std::make_unique<COB1Tuotteet>();
        reader.ReadInto(product.get());
        return product;
    }

    std::vector<QString> AllProducts() {
        TDB1ATuotteet reader(db(), true);
        std::vector<QString> rows;
        for (reader.VEKTable->First(); !reader.VEKTable->Eof(); reader.VEKTable->Next()) {
            QStringList fields;
            for (int i = 0; i < reader.VEKTable->FieldCount(); ++i)
                fields << reader.VEKTable->Fields(i).AsValue().ToString();
            rows.push_back(fields.join(u'|'));
        }
        return rows;
    }

    QTemporaryDir dir;
    StockGroupValues group;
    PriceListChoices choices;
    Silent progress;
};

// A heading row, AB-2 in lower case with every column, an empty row and a new
// number.
const SheetRows kList = {
    {"Tuotenumero", "Nimi"},
    {"ab-2", "Kuusioruuvi M8 uusi", 12.5, 20, 35, 19, 18, 17, 16, 15, "6410000000001", 0.5, 1.25, 2.7},
    {},
    {"New-1", "Uusi ruuvi", 4, 8, 0, 0, 0, 0, 0, 0, "", 0, 0, 1},
};

TEST_F(PriceListImportTest, XlsxAndCsvUpdateByUpperCasedNumberAndCreateTheRest) {
    for (const char* kind : {"xlsx", "csv"}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(kList, QString::fromLatin1(kind));
        choices.discount = 10;
        PriceListImport import(db(), 1000);
        const PriceListResult result = Import(*sheet, import);
        ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
        EXPECT_EQ(result.updated, 1);
        // The heading's number is read as data and makes a product too.
        EXPECT_EQ(result.created, 2);

        const std::unique_ptr<COB1Tuotteet> updated = Product(2);
        ASSERT_TRUE(updated);
        EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Kuusioruuvi M8 uusi*P"));
        EXPECT_DOUBLE_EQ(updated->Ostohinta, 11.25); // 12.50 less 10 %
        EXPECT_DOUBLE_EQ(updated->Hinta1, 20);
        EXPECT_DOUBLE_EQ(updated->Katepros, 35);
        EXPECT_DOUBLE_EQ(updated->Hinta2, 19);
        EXPECT_DOUBLE_EQ(updated->Hinta6, 15);
        EXPECT_EQ(updated->Viivakoodi, QStringLiteral("6410000000001"));
        EXPECT_DOUBLE_EQ(updated->Yksikkopainokg, 0.5);
        EXPECT_DOUBLE_EQ(updated->YksikkotilDM3, 1.25);
        EXPECT_EQ(updated->ABCluokka, 2);          // 2.7 cut
        EXPECT_DOUBLE_EQ(updated->Varastossa, 10); // untouched
        {
            // The stored stock value follows the new purchase price: 10 x 11.25.
            TDB1ATuotteet reader(db(), true);
            ASSERT_TRUE(reader.GotoId(2));
            EXPECT_DOUBLE_EQ(reader.GetFloatField(QStringLiteral("Varastoarvo")), 112.5);
        }

        // Ids from the seed, past the highest id of the table (5).
        const std::unique_ptr<COB1Tuotteet> heading = Product(1000);
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->Tuoteindex, QStringLiteral("TUOTENUMERO"));
        const std::unique_ptr<COB1Tuotteet> created = Product(1001);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->Tuoteindex, QStringLiteral("NEW-1"));
        EXPECT_EQ(created->Tuotenumero, QStringLiteral("New-1"));
        EXPECT_EQ(created->Ryhmaindex, QStringLiteral("RU"));
        EXPECT_EQ(created->Tuotenimi, QStringLiteral("Uusi ruuvi+U"));
        EXPECT_DOUBLE_EQ(created->Ostohinta, 3.6);
        EXPECT_EQ(import.NewProductIdSeed, 1002);

        // The same list again updates what the first run made.
        const PriceListResult again = Import(*sheet, import);
        EXPECT_EQ(again.updated, 3);
        EXPECT_EQ(again.created, 0);
        EXPECT_EQ(Product(1001)->Tuotenimi, QStringLiteral("Uusi ruuvi*P"));

        for (std::int32_t id : {1000, 1001}) {
            TDB1ATuotteet table(db(), true);
            ASSERT_TRUE(table.GotoId(id));
            table.VEKTable->Delete();
        }
    }
}

TEST_F(PriceListImportTest, AnXlsFileIsReadLikeTheOthers) {
    TVEK3ExcelFrame sheet;
    sheet.LoadSheet(QStringLiteral(ORVEL_FIXTURES "/sheets/hinnasto.xls"));
    group.Ryhmaindex = QStringLiteral("TY");
    PriceListImport import(db(), 100);
    const PriceListResult result = Import(sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    EXPECT_EQ(result.created, 4);
    const std::unique_ptr<COB1Tuotteet> bolt = Product(101);
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->Tuoteindex, QStringLiteral("A-100"));
    EXPECT_EQ(bolt->Ryhmaindex, QStringLiteral("TY"));
    EXPECT_DOUBLE_EQ(bolt->Ostohinta, 12.5);
    EXPECT_DOUBLE_EQ(bolt->Hinta1, 100);
    EXPECT_DOUBLE_EQ(Product(102)->Ostohinta, 1234.5);
}

TEST_F(PriceListImportTest, OnlyCheckedColumnsAreWrittenAndUnknownNumbersWaitForPermission) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(kList, QStringLiteral("xlsx"));
    choices.columns.fill(false);
    choices.columns[kPriceColumnPrice1] = true;
    choices.createMissing = false;
    const std::vector<QString> before = AllProducts();
    PriceListImport import(db(), 1000);
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.created, 0);
    EXPECT_EQ(result.notCreated, 2);
    const std::unique_ptr<COB1Tuotteet> updated = Product(2);
    EXPECT_DOUBLE_EQ(updated->Hinta1, 20);
    EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Kuusioruuvi M8"));
    EXPECT_DOUBLE_EQ(updated->Ostohinta, 0);
    EXPECT_EQ(AllProducts().size(), before.size());
    // The ids of the rows not created are used up all the same.
    EXPECT_EQ(import.NewProductIdSeed, 1002);
}

TEST_F(PriceListImportTest, ABadCellOrACancelHalfWayLeavesTheGroupAsItWas) {
    SheetRows rows = kList;
    rows.push_back({"AB-1", "Ruuvi", 1, 2, 0, 0, 0, 0, 0, 0, "", 0, 0, 70000});
    rows.push_back({"CD-100", "Ruuvi", 1, 2});
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(rows, QStringLiteral("xlsx"));
    const std::vector<QString> before = AllProducts();

    PriceListImport import(db(), 1000);
    const PriceListResult bad = Import(*sheet, import);
    EXPECT_EQ(bad.outcome, PriceListResult::Outcome::Failed);
    EXPECT_TRUE(bad.message.startsWith(QStringLiteral("Rivi 5, sarake N: "))) << bad.message.toStdString();
    EXPECT_EQ(AllProducts(), before);

    // The same class is no problem when its column is not written.
    choices.columns[kPriceColumnAbcClass] = false;
    progress.cancelAt = 4;
    const PriceListResult cancelled = Import(*sheet, import);
    EXPECT_EQ(cancelled.outcome, PriceListResult::Outcome::Cancelled);
    EXPECT_EQ(AllProducts(), before);

    progress.cancelAt = 0;
    EXPECT_EQ(Import(*sheet, import).outcome, PriceListResult::Outcome::Done);
    EXPECT_NE(AllProducts(), before);
}

TEST_F(PriceListImportTest, AProductAnotherUserHoldsIsPassedOverAfterTheLockMessage) {
    test::ScriptedPresenter presenter;
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"AB-1", "Uusi"}, {"AB-2", "Uusi"}}, QStringLiteral("csv"));
    TDB1ATuotteet holder(db(), true);
    ASSERT_TRUE(holder.GotoId(2));
    holder.VEKTable->Edit();
    PriceListImport import(db(), 1000);
    const PriceListResult result = Import(*sheet, import);
    holder.VEKTable->Cancel();
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.locked, 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Tiedot käytössä")))
        << presenter.last().text.toStdString();
    EXPECT_EQ(Product(1)->Tuotenimi, QStringLiteral("Uusi*P"));
    EXPECT_EQ(Product(2)->Tuotenimi, QStringLiteral("Kuusioruuvi M8"));
}

TEST_F(PriceListImportTest, NewIdsNeverMeetIdsTakenElsewhere) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"X-1"}, {"X-2"}}, QStringLiteral("csv"));
    // A second window opened in the same second has the same seed, and the
    // product list has meanwhile made a product with that very id.
    PriceListImport first(db(), 1000);
    PriceListImport second(db(), 1000);
    ASSERT_EQ(Import(*sheet, first).created, 2);
    AddProduct({1002, "TY", "Y-1", "Muualla tehty", "", 0, 0});
    group.Ryhmaindex = QStringLiteral("TY");
    const PriceListResult result = Import(*sheet, second);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(Product(1003)->Tuoteindex, QStringLiteral("X-1"));
    EXPECT_EQ(Product(1004)->Tuoteindex, QStringLiteral("X-2"));
    EXPECT_EQ(Product(1002)->Tuotenumero, QStringLiteral("Y-1"));
}

TEST_F(PriceListImportTest, TheWindowImportsIntoTheChosenGroupAndSaysWhyNothingWasImported) {
    test::ScriptedPresenter presenter;
    TUIE3ImportHinnasto window(nullptr, db());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Excel hinnaston luku"));
    EXPECT_GE(window.NewProductIdSeed(), 1700000000);
    EXPECT_FALSE(window.CBSarake[0]->isEnabled());
    EXPECT_TRUE(window.CBPerusta->isChecked());

    // Without a sheet name nothing happens.
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"zz-9", "Uusi nimi", 3, 4}}, QStringLiteral("xlsx"));
    window.ImportFile->setText(dir.filePath(QStringLiteral("hinnasto.xlsx")));
    window.BtnOK->click();
    EXPECT_EQ(presenter.count(), 0);

    window.ExcelSivu->setText(QStringLiteral("Hinnat"));
    window.EditPaivtuote->setText(QStringLiteral("*"));
    window.CBSarake[kPriceColumnPurchasePrice]->setChecked(false);
    window.RyhmaGrid->setCurrentIndex(window.RyhmaGrid->gridModel()->index(1, 0)); // TY
    window.BtnOK->click();
    EXPECT_EQ(presenter.count(), 0);
    const std::unique_ptr<COB1Tuotteet> updated = Product(5);
    EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Uusi nimi*"));
    EXPECT_DOUBLE_EQ(updated->Hinta1, 4);
    EXPECT_DOUBLE_EQ(updated->Ostohinta, 0);

    // A sheet that is not there is the reader's error.
    window.ExcelSivu->setText(QStringLiteral("Puuttuu"));
    window.BtnOK->click();
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("Puuttuu"))) << presenter.last().text.toStdString();
}

TEST(PriceListRows, ColumnsAreReadAsThePriceListSays) {
    TVEK3ExcelFrame sheet;
    const QStringList cells = {"  ab-1  ", " Nimi ", "12,50", "x",     "", "1 234,5", "",
                               "",         "",       "",      " 123 ", "", "",        "-0,5"};
    for (int c = 0; c < cells.size(); ++c)
        sheet.SetCell(c, 0, cells[c]);
    const PriceListRow row = ReadPriceListRow(sheet, 0, 10);
    EXPECT_EQ(row.number, QStringLiteral("ab-1"));
    EXPECT_EQ(row.name, QStringLiteral("Nimi"));
    EXPECT_DOUBLE_EQ(row.purchasePrice, 11.25);
    EXPECT_DOUBLE_EQ(row.price1, 0); // no number
    EXPECT_DOUBLE_EQ(row.prices[0], 1234.5);
    EXPECT_EQ(row.barcode, QStringLiteral("123"));
    ProductValues product;
    ApplyPriceListRow(product, row, PriceListChoices::All(), QString());
    EXPECT_EQ(product.ABCluokka, 0);
}

} // namespace
} // namespace orvel::test
