/*
 * Runs price list imports against a test store and checks what ends up in the product table. A
 * test writes rows to an .xlsx or CSV file in a temporary directory, loads that file into a sheet
 * grid, hands it to the import together with the fixture's group, choices and progress, and reads
 * the products back through newly opened tables. Those three members are shared state, so a test
 * changes them before it calls the import. One test starts a second process that imports into the
 * same store, the two keeping step with short messages. The last test reads a single row straight
 * from a grid, without a store.
 */
#include "products/priceimport/price_list_import.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "products/priceimport/price_list_window.h"
#include "tests/support/scripted_presenter.h"

#include "list_print/excel_frame.h"
#include "platform/sheet/xlsx_writer.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/source_tree.h"
#include "tests/support/store_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orvel::test {
namespace {

// A cell of a generated price list: a number, a text, or nothing.
struct Cell {
    // The constructors convert implicitly, so that a row can be written as a plain braced list
    // mixing numbers, texts and empty cells.
    Cell() = default;
    Cell(double v) : number(v) {}
    Cell(int v) : number(v) {}
    // A text leaves number unset even when it looks numeric. That is how "NaN", "1.5" or
    // "1000000000" reach a file exactly as spelled.
    Cell(const char* t) : text(QString::fromUtf8(t)) {}
    std::optional<double> number;
    QString text;
};
using SheetRows = std::vector<std::vector<Cell>>;

// Keeps the last row count the import reported and can ask it to stop. With cancelAt at 4,
// Cancelled answers true once Advance has reported 4 rows; with 0 it never does.
class Silent : public PriceListProgress {
public:
    void Advance(int done, int) override { rows = done; }
    bool Cancelled() override { return cancelAt > 0 && rows >= cancelAt; }
    int rows = 0;
    int cancelAt = 0;
};

class PriceListImportTest : public ProductFindingTest {
protected:
    // The standard products must be in the store before a test runs, since the tests count on
    // their ids 1 to 5. The import appends the markers to names, "+U" for a created product and
    // "*P" for an updated one.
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
        // The file name depends on the kind alone, so a second call with the same kind writes to
        // the same path. A test that needs two files has to move the first one away.
        const QString path = dir.filePath(QStringLiteral("hinnasto.") + kind);
        if (kind == QLatin1String("xlsx")) {
            XlsxWriter writer(path);
            // The name must match the one given to LoadSheet below and the one typed into the
            // window test.
            writer.AddSheet(QStringLiteral("Hinnat"));
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                    const Cell& cell = rows[r][c];
                    // A number wins over a text, and a cell with neither is not written at all, so
                    // the sheet has real gaps where a row is short or empty.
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
                    // The grid takes the column first, while the writer above takes the row first.
                    // QString::number keeps six significant digits, so 12.5 becomes "12,5" but
                    // 1000000000 would become "1e+09"; larger figures are therefore given as
                    // texts, which pass through unchanged, decimal point included.
                    frame.SetCell(c, r, cell.number ? QString::number(*cell.number).replace(u'.', u',') : cell.text);
                }
            }
            frame.SaveAsCsv(path);
        }
        auto frame = std::make_unique<TVEK3ExcelFrame>();
        frame->LoadSheet(path, kind == QLatin1String("xlsx") ? QStringLiteral("Hinnat") : QString());
        return frame;
    }

    // Runs with whatever the test has put into group, choices and progress. The import object
    // comes from the caller, so that one object can be run several times.
    PriceListResult Import(const TVEK3ExcelFrame& sheet, PriceListImport& import) {
        return import.Run(sheet, group, choices, progress);
    }

    // Opens a table of its own on each call, so the caller gets the product as stored now, in a
    // copy it owns. An unknown id gives null, so tests that use the result directly rely on the
    // product being there.
    std::unique_ptr<COB1Tuotteet> Product(std::int32_t id) {
        TDB1ATuotteet reader(db(), true);
        if (!reader.GotoId(id))
            return nullptr;
        auto product = std::make_unique<COB1Tuotteet>();
        reader.ReadInto(product.get());
        return product;
    }

    // The product of the group with that upper-cased number.
    std::unique_ptr<COB1Tuotteet> ProductByNumber(const QString& groupKey, const QString& key) {
        TDB1ATuotteet reader(db(), true);
        // The index has to be set before the search, because the two key values, group and number,
        // are looked up in it. The key is not converted here: the caller passes "NEW-1", not
        // "New-1".
        reader.SetIndexName(QStringLiteral("idxRyhma"));
        if (!reader.VEKTable->FindKey({groupKey, key}))
            return nullptr;
        auto product = std::make_unique<COB1Tuotteet>();
        reader.ReadInto(product.get());
        return product;
    }

    // Joins the fields of each product into one string, so comparing two snapshots shows a change
    // in any field as well as an added or missing product. The size alone gives the number of
    // products.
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

// Both kinds run against the same store, one after the other, so the first pass has to clean up
// after itself for the second to see the same counts.
TEST_F(PriceListImportTest, XlsxAndCsvUpdateByUpperCasedNumberAndCreateTheRest) {
    for (const char* kind : {"xlsx", "csv"}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(kList, QString::fromLatin1(kind));
        // A percentage taken off the purchase price only: 20 stays 20 in price 1, while 12.5
        // becomes 11.25.
        choices.discount = 10;
        PriceListImport import(db(), &database());
        const PriceListResult result = Import(*sheet, import);
        ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
        // "ab-2" finds product 2, whose number is AB-2. The heading and "New-1" find nothing and
        // are created, and the empty row counts as neither.
        EXPECT_EQ(result.updated, 1);
        // The heading's number is read as data and makes a product too.
        EXPECT_EQ(result.created, 2);

        const std::unique_ptr<COB1Tuotteet> updated = Product(2);
        ASSERT_TRUE(updated);
        EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Kuusioruuvi M8 uusi*P"));
        EXPECT_DOUBLE_EQ(updated->Ostohinta, 11.25); // 12.50 less 10 %
        EXPECT_DOUBLE_EQ(updated->Hinta1, 20);
        EXPECT_DOUBLE_EQ(updated->Katepros, 35);
        // The list gives 19, 18, 17, 16 and 15 for prices 2 to 6. Checking the first and the last
        // shows that the run of columns starts and ends in the right place.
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

        // Ids from the store's reservation, none that a product had.
        const std::unique_ptr<COB1Tuotteet> heading =
            ProductByNumber(QStringLiteral("RU"), QStringLiteral("TUOTENUMERO"));
        ASSERT_TRUE(heading);
        const std::unique_ptr<COB1Tuotteet> created = ProductByNumber(QStringLiteral("RU"), QStringLiteral("NEW-1"));
        ASSERT_TRUE(created);
        // The standard products hold ids 1 to 5, so a new id has to be larger.
        EXPECT_GT(heading->TuoteID, 5);
        EXPECT_GT(created->TuoteID, 5);
        EXPECT_NE(heading->TuoteID, created->TuoteID);
        // The number keeps the case it has in the list; upper-casing concerns the search key only.
        EXPECT_EQ(created->Tuotenumero, QStringLiteral("New-1"));
        EXPECT_EQ(created->Ryhmaindex, QStringLiteral("RU"));
        EXPECT_EQ(created->Tuotenimi, QStringLiteral("Uusi ruuvi+U"));
        EXPECT_DOUBLE_EQ(created->Ostohinta, 3.6);

        // The same list again updates what the first run made.
        const PriceListResult again = Import(*sheet, import);
        // All three numbers are found now: the heading, AB-2 and New-1.
        EXPECT_EQ(again.updated, 3);
        EXPECT_EQ(again.created, 0);
        // The marker is added to the name from the list and not to the stored one, so "+U" gives
        // way to "*P" instead of piling up.
        EXPECT_EQ(Product(created->TuoteID)->Tuotenimi, QStringLiteral("Uusi ruuvi*P"));

        // Without this the CSV pass would find both products and report three updated and none
        // created.
        for (std::int32_t id : {heading->TuoteID, created->TuoteID}) {
            TDB1ATuotteet table(db(), true);
            ASSERT_TRUE(table.GotoId(id));
            table.VEKTable->Delete();
        }
    }
}

TEST_F(PriceListImportTest, AnXlsFileIsReadLikeTheOthers) {
    TVEK3ExcelFrame sheet;
    sheet.LoadSheet(test::SourceTree() + QStringLiteral("/tests/fixtures/sheets/hinnasto.xls"));
    // Only the index key changes, Ryhma stays "RU". The products made are then found under TY.
    group.Ryhmaindex = QStringLiteral("TY");
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    EXPECT_EQ(result.created, 4);
    const std::unique_ptr<COB1Tuotteet> bolt = ProductByNumber(QStringLiteral("TY"), QStringLiteral("A-100"));
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->Ryhmaindex, QStringLiteral("TY"));
    EXPECT_DOUBLE_EQ(bolt->Ostohinta, 12.5);
    EXPECT_DOUBLE_EQ(bolt->Hinta1, 100);
    EXPECT_DOUBLE_EQ(ProductByNumber(QStringLiteral("TY"), QStringLiteral("B-200"))->Ostohinta, 1234.5);
}

TEST_F(PriceListImportTest, OnlyCheckedColumnsAreWrittenAndUnknownNumbersWaitForPermission) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(kList, QStringLiteral("xlsx"));
    // Everything is switched off first, so that price 1 is the only column the run may write.
    choices.columns.fill(false);
    choices.columns[kPriceColumnPrice1] = true;
    choices.createMissing = false;
    const std::vector<QString> before = AllProducts();
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.created, 0);
    // The heading and "New-1", which the first test sees created, are only counted here.
    EXPECT_EQ(result.notCreated, 2);
    const std::unique_ptr<COB1Tuotteet> updated = Product(2);
    EXPECT_DOUBLE_EQ(updated->Hinta1, 20);
    // With the name column unchecked the marker is not added either; the name stays exactly as it
    // was.
    EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Kuusioruuvi M8"));
    EXPECT_DOUBLE_EQ(updated->Ostohinta, 0);
    EXPECT_EQ(AllProducts().size(), before.size());
}

TEST_F(PriceListImportTest, ABadCellOrACancelHalfWayLeavesTheGroupAsItWas) {
    SheetRows rows = kList;
    // kList has four rows, its empty one included, so this is row 5 when counted from 1. The class
    // is the 14th cell, which is column N.
    rows.push_back({"AB-1", "Ruuvi", 1, 2, 0, 0, 0, 0, 0, 0, "", 0, 0, 70000});
    rows.push_back({"CD-100", "Ruuvi", 1, 2});
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(rows, QStringLiteral("xlsx"));
    const std::vector<QString> before = AllProducts();

    PriceListImport import(db(), &database());
    const PriceListResult bad = Import(*sheet, import);
    EXPECT_EQ(bad.outcome, PriceListResult::Outcome::Failed);
    EXPECT_TRUE(bad.message.startsWith(QStringLiteral("Rivi 5, sarake N: "))) << bad.message.toStdString();
    // The rows for AB-2 and the two new numbers stand before the bad cell. An unchanged snapshot
    // shows that nothing of them is left behind.
    EXPECT_EQ(AllProducts(), before);

    // The same class is no problem when its column is not written.
    choices.columns[kPriceColumnAbcClass] = false;
    // Stops after four of the six rows, when there has been something to update and something to
    // create.
    progress.cancelAt = 4;
    const PriceListResult cancelled = Import(*sheet, import);
    EXPECT_EQ(cancelled.outcome, PriceListResult::Outcome::Cancelled);
    EXPECT_EQ(AllProducts(), before);

    // Zero turns cancelling off. The same import object runs a third time, so a failed and a
    // cancelled run must both leave it usable.
    progress.cancelAt = 0;
    EXPECT_EQ(Import(*sheet, import).outcome, PriceListResult::Outcome::Done);
    // Shows that this list does change the products, which gives the two equal snapshots above
    // their meaning.
    EXPECT_NE(AllProducts(), before);
}

// "NaN" was stored as NULL or NaN, "inf" as Infinity and 1e308 as a price: a
// number no field holds refuses the list with its row and column, and the
// group is left as it was, whichever column and file kind holds it.
TEST_F(PriceListImportTest, ANumberNoFieldHoldsRefusesTheListWithItsCell) {
    const std::vector<QString> before = AllProducts();
    // Each case puts one unstorable value into one column. kPriceColumnPrice2 + 4 is the last of
    // prices 2 to 6, and 1000000000 lies just above the upper limit of 999999999,99. The last
    // field is the value as the message must show it: 1e12 stored as a number appears with its
    // digits written out.
    const struct {
        const char* kind;
        int column;
        Cell cell;
        const char* shown;
    } cases[] = {
        {"csv", kPriceColumnPurchasePrice, "NaN", "NaN"},        {"csv", kPriceColumnPrice1, "inf", "inf"},
        {"csv", kPriceColumnPrice2 + 4, "1e999", "1e999"},       {"csv", kPriceColumnMargin, "1e308", "1e308"},
        {"csv", kPriceColumnVolume, "1000000000", "1000000000"}, {"xlsx", kPriceColumnWeight, "inf", "inf"},
        {"xlsx", kPriceColumnPrice1, 1e12, "1000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.column));
        // The first row is good and would rename product 1, so the unchanged snapshot also proves
        // that a valid row before the bad one is not kept.
        SheetRows rows = {{"AB-1", "Uusi", 1, 2}, {"New-1", "Uusi"}};
        // Pads the two-cell row with empty cells up to the full width; indexing the chosen column
        // would otherwise run past the end of the vector.
        rows[1].resize(kPriceListColumnCount);
        rows[1][static_cast<std::size_t>(c.column)] = c.cell;
        const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(rows, QString::fromLatin1(c.kind));
        PriceListImport import(db(), &database());
        const PriceListResult result = Import(*sheet, import);
        EXPECT_EQ(result.outcome, PriceListResult::Outcome::Failed);
        EXPECT_EQ(result.message,
                  QStringLiteral("Rivi 2, sarake %1: '%2' ei ole luku, jonka voi tallentaa; luvun pitää olla välillä "
                                 "-999999999,99 ja 999999999,99\nHinnastoa ei tuotu, ryhmä on ennallaan.")
                      .arg(SheetColumnName(c.column), QString::fromLatin1(c.shown)));
        EXPECT_EQ(AllProducts(), before);
    }
}

// A cell without a number still reads as 0, as the list always read it, and
// the run names the checked cells that were read so.
TEST_F(PriceListImportTest, CellsWithoutANumberAreReadAsZeroAndNamed) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet =
        Sheet({{"AB-1", "Uusi", "abc", 2, "", 0, 0, 0, 0, 0, "", "1.5", "x"}}, QStringLiteral("csv"));
    choices.columns[kPriceColumnVolume] = false; // an unchecked column is not read
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    // Two cells are named. "abc" is no number, and "1.5" is none either, because the list expects
    // a decimal comma. The empty margin in column E is not reported, nor is "x" in column M, whose
    // column is unchecked.
    EXPECT_EQ(result.readAsZero.listed,
              (QStringList{QStringLiteral("Rivi 1, sarake C: 'abc'"), QStringLiteral("Rivi 1, sarake L: '1.5'")}));
    // The unreadable price is really written as 0, while price 1 from the same row is stored as
    // given.
    EXPECT_DOUBLE_EQ(Product(1)->Ostohinta, 0);
    EXPECT_DOUBLE_EQ(Product(1)->Hinta1, 2);
}

TEST_F(PriceListImportTest, AProductAnotherUserHoldsIsPassedOverAfterTheLockMessage) {
    test::ScriptedPresenter presenter;
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"AB-1", "Uusi"}, {"AB-2", "Uusi"}}, QStringLiteral("csv"));
    TDB1ATuotteet holder(db(), true);
    ASSERT_TRUE(holder.GotoId(2));
    // Editing keeps product 2 locked in this table until Cancel is called, which has to come after
    // the run for the import to meet the lock.
    holder.VEKTable->Edit();
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    holder.VEKTable->Cancel();
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done);
    // A locked product does not fail the run: product 1 is still written, and product 2 is counted
    // separately after one message.
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.locked, 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Tiedot käytössä")))
        << presenter.last().text.toStdString();
    EXPECT_EQ(Product(1)->Tuotenimi, QStringLiteral("Uusi*P"));
    EXPECT_EQ(Product(2)->Tuotenimi, QStringLiteral("Kuusioruuvi M8"));
}

TEST_F(PriceListImportTest, ANumberTwiceInOneListIsCreatedOnceAndThenUpdated) {
    // The second row finds the product the first one made, in the same
    // transaction, and writes it as any found product.
    const std::unique_ptr<TVEK3ExcelFrame> sheet =
        Sheet({{"N-1", "Eka", 4, 8}, {"n-1", "Toka", 6, 9}, {"AB-1", "Uusi", 3}}, QStringLiteral("csv"));
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    // The first row creates N-1, "n-1" in the second finds it, and the third updates AB-1. That
    // makes one created and two updated.
    EXPECT_EQ(result.created, 1);
    EXPECT_EQ(result.updated, 2);
    const std::unique_ptr<COB1Tuotteet> created = ProductByNumber(QStringLiteral("RU"), QStringLiteral("N-1"));
    ASSERT_TRUE(created);
    // The later row wins in each column it gives, and the marker is that of an update although the
    // product was new in this run.
    EXPECT_EQ(created->Tuotenimi, QStringLiteral("Toka*P"));
    EXPECT_DOUBLE_EQ(created->Ostohinta, 6);
    EXPECT_DOUBLE_EQ(created->Hinta1, 9);
    // Product 1 keeps its stock of 5; its stock value follows the new price.
    TDB1ATuotteet reader(db(), true);
    ASSERT_TRUE(reader.GotoId(1));
    // Stock 5 times the new purchase price 3.
    EXPECT_DOUBLE_EQ(reader.GetFloatField(QStringLiteral("Varastoarvo")), 15);
}

TEST_F(PriceListImportTest, NewIdsNeverMeetIdsTakenElsewhere) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"X-1"}, {"X-2"}}, QStringLiteral("csv"));
    // The product list has made a product with the very id the store's
    // reservation hands out next (past the fixture's products 1 to 5).
    std::int32_t drawn = 0;
    // Draws until the id is past 10, so that the next one is clear of the fixture's products
    // wherever the counter began.
    while (drawn <= 10)
        drawn = database().NewRecordId();
    const std::int32_t next = drawn + 1;
    // Takes the id directly, without drawing it, so the counter knows nothing about it.
    AddProduct({next, "TY", "Y-1", "Muualla tehty", "", 0, 0});
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    EXPECT_EQ(result.created, 2);
    // The import has to step over the taken id: with 11 drawn last, Y-1 holds 12 and the new
    // products get 13 and 14.
    EXPECT_EQ(Product(next + 1)->Tuoteindex, QStringLiteral("X-1"));
    EXPECT_EQ(Product(next + 2)->Tuoteindex, QStringLiteral("X-2"));
    EXPECT_EQ(Product(next)->Tuotenumero, QStringLiteral("Y-1"));
}

// A data set whose product ids stand above the id counter (products brought
// from elsewhere, or made from the clock): the new products go above them all.
TEST_F(PriceListImportTest, NewIdsGoAboveProductsThatStandAboveTheCounter) {
    const std::unique_ptr<TVEK3ExcelFrame> sheet =
        Sheet({{"X-1"}, {"X-2"}, {"X-3"}, {"X-4"}, {"X-5"}}, QStringLiteral("csv"));
    // Past the fixture's products 1 to 5.
    const std::int32_t next = std::max(database().NewRecordId() + 1, 6);
    constexpr int kAbove = 100;
    // Fills a block of 100 ids starting right above the counter, far more than the five products
    // to be created.
    for (int i = 0; i < kAbove; ++i)
        AddProduct({next + i, "TY", QStringLiteral("Y-%1").arg(i), "Muualla tehty", "", 0, 0});
    PriceListImport import(db(), &database());
    const PriceListResult result = Import(*sheet, import);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    EXPECT_EQ(result.created, 5);
    std::set<std::int32_t> ids;
    for (int i = 1; i <= 5; ++i) {
        const std::unique_ptr<COB1Tuotteet> made = ProductByNumber(QStringLiteral("RU"), QStringLiteral("X-%1").arg(i));
        ASSERT_NE(made, nullptr) << i;
        // The block ends at next + 99, so next + 100 is the lowest id allowed.
        EXPECT_GE(made->TuoteID, next + kAbove) << i;
        ids.insert(made->TuoteID);
    }
    EXPECT_EQ(ids.size(), 5u);
    // The last product of the block still has its own number, so no new product was written over
    // it.
    EXPECT_EQ(Product(next + kAbove - 1)->Tuotenumero, QStringLiteral("Y-99"));
}

// The other copy of TwoCopiesImportingAtOnceTakeDifferentIds: imports its
// list into group TY when the parent says "go".
TEST(PriceListImportCopies, ChildImportsIntoItsGroup) {
    // An ordinary test run skips this. The parent test starts it by its full test name, so
    // renaming it means changing the name there too.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    const QString directory = SecondCopyArg(QStringLiteral("dir"));
    UseTestEngine();
    TVEK3Database database;
    database.Connect(directory, directory + QStringLiteral("/work"));
    // The sources set here hold a reference to the local database, which therefore has to outlive
    // their use.
    SetDefaultDatabaseProvider([&database] { return &database; });
    SetOlderStoreConnectionSource([&database] { return &database.Connection(); });
    SetOlderStoreAliasDirectorySource([directory](const QString&) { return directory + QStringLiteral("/vanha"); });
    SetOlderStoreUserNameSource([] { return QStringLiteral("TOINEN"); });
    ScriptedPresenter presenter;
    {
        // The inner block ends before the sources are cleared below, so the older database, the
        // sheet and the import are destroyed while the connection is still available.
        TVEK1Database older(nullptr, QStringLiteral("/verkko"));
        TVEK3ExcelFrame sheet;
        sheet.LoadSheet(SecondCopyArg(QStringLiteral("sheet")));
        StockGroupValues group;
        group.Ryhmaindex = group.Ryhma = QStringLiteral("TY");
        // Sent only after the sheet is loaded, so that "go" starts nothing but the import itself.
        SayToParent(QStringLiteral("ready"));
        if (HearFromParent() == QLatin1String("go")) {
            PriceListImport import(&older, &database);
            Silent progress;
            const PriceListResult result = import.Run(sheet, group, PriceListChoices::All(), progress);
            // The reply carries the number of created products, which the parent compares with its
            // own row count. simplified() replaces the line breaks in a failure message with
            // spaces, so it goes over as one line.
            SayToParent(result.outcome == PriceListResult::Outcome::Done
                            ? QStringLiteral("done %1").arg(result.created)
                            : QStringLiteral("failed ") + result.message.simplified());
        }
    }
    // Cleared before the local database goes out of scope, since the lambda would otherwise refer
    // to a destroyed object.
    SetOlderStoreConnectionSource({});
    SetDefaultDatabaseProvider({});
}

// Two copies that import new products at once, on a server inside each
// other's transactions: each takes its ids from its own reservation, so
// neither waits for the other nor meets its ids ("Tuote on jo olemassa !!!").
TEST_F(PriceListImportTest, TwoCopiesImportingAtOnceTakeDifferentIds) {
    constexpr int kRows = 30;
    SheetRows mine;
    SheetRows theirs;
    for (int i = 1; i <= kRows; ++i) {
        // The temporary byte array lives until the end of the whole expression, and Cell copies
        // the text into a QString, so the pointer is not used after that. The row number doubles
        // as purchase price and is checked at the end.
        mine.push_back({Cell(QStringLiteral("P-%1").arg(i).toUtf8().constData()), "Oma", i});
        theirs.push_back({Cell(QStringLiteral("C-%1").arg(i).toUtf8().constData()), "Toisen", i});
    }
    const std::unique_ptr<TVEK3ExcelFrame> childSheet = Sheet(theirs, QStringLiteral("csv"));
    const QString childPath = dir.filePath(QStringLiteral("toisen.csv"));
    // The next Sheet call writes hinnasto.csv again, so the child's file has to be moved before
    // that.
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("hinnasto.csv")), childPath));
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet(mine, QStringLiteral("csv"));
    const std::size_t before = AllProducts().size();

    SecondCopy child(QStringLiteral("PriceListImportCopies.ChildImportsIntoItsGroup"),
                     {{QStringLiteral("dir"), store.path()}, {QStringLiteral("sheet"), childPath}});
    child.Expect(QStringLiteral("ready"));
    // On the server the other copy runs its whole import while this one's
    // transaction is open with a third of its products made; the embedded
    // engine has one writer at a time, so there it runs afterwards.
    const bool server = !TestServer().isEmpty();
    QString heard;
    class MeetHalfWay : public PriceListProgress {
    public:
        explicit MeetHalfWay(const std::function<void()>& meet) : meet_(meet) {}
        void Advance(int done, int) override {
            // Compares for equality so that the meeting takes place once, at row 10 of 30. With
            // ">=" it would be repeated for each later row.
            if (done == kRows / 3)
                meet_();
        }
        bool Cancelled() override { return false; }

    private:
        std::function<void()> meet_;
    };
    // Hear waits for the child's reply. On the server this import goes on only after that, so the
    // child has to finish without needing anything this open transaction holds.
    auto meet = [&] {
        child.Say(QStringLiteral("go"));
        heard = child.Hear();
    };
    MeetHalfWay halfWay(server ? meet : std::function<void()>([] {}));
    PriceListImport import(db(), &database());
    const PriceListResult result = import.Run(*sheet, group, choices, halfWay);
    // On the embedded engine the child gets its "go" only here, when this run has ended and no
    // longer holds the single writer's place.
    if (!server)
        meet();
    EXPECT_EQ(heard, QStringLiteral("done %1").arg(kRows)) << child.Errors().toStdString();
    EXPECT_EQ(child.Finish(), 0);
    ASSERT_EQ(result.outcome, PriceListResult::Outcome::Done) << result.message.toStdString();
    EXPECT_EQ(result.created, kRows);

    // Thirty products from each copy, 60 in all.
    EXPECT_EQ(AllProducts().size(), before + 2 * kRows);
    std::set<std::int32_t> ids;
    for (int i = 1; i <= kRows; ++i) {
        for (const char* groupKey : {"RU", "TY"}) {
            // The parent's "P-" numbers went into RU and the child's "C-" numbers into TY.
            const QString number = QStringLiteral("%1-%2").arg(QLatin1String(groupKey) == u"RU" ? "P" : "C").arg(i);
            const std::unique_ptr<COB1Tuotteet> made = ProductByNumber(QString::fromLatin1(groupKey), number);
            ASSERT_TRUE(made) << number.toStdString();
            // The rows end at the purchase price, so the missing price cell reads as 0.
            EXPECT_DOUBLE_EQ(made->Hinta1, 0);
            EXPECT_DOUBLE_EQ(made->Ostohinta, i);
            ids.insert(made->TuoteID);
        }
    }
    // A set drops duplicates, so 60 entries mean that no id was used twice across the two groups.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(2 * kRows));
}

TEST_F(PriceListImportTest, TheWindowImportsIntoTheChosenGroupAndSaysWhyNothingWasImported) {
    test::ScriptedPresenter presenter;
    TUIE3ImportHinnasto window(nullptr, db());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Excel hinnaston luku"));
    // The first column holds the product number by which rows are matched, so the user cannot
    // switch it.
    EXPECT_FALSE(window.CBSarake[0]->isEnabled());
    EXPECT_TRUE(window.CBPerusta->isChecked());

    // Without a sheet name nothing happens.
    const std::unique_ptr<TVEK3ExcelFrame> sheet = Sheet({{"zz-9", "Uusi nimi", 3, 4}}, QStringLiteral("xlsx"));
    // The path is the one Sheet has just written to, since the window reads the file itself.
    window.ImportFile->setText(dir.filePath(QStringLiteral("hinnasto.xlsx")));
    window.BtnOK->click();
    EXPECT_EQ(presenter.count(), 0);

    window.ExcelSivu->setText(QStringLiteral("Hinnat"));
    window.EditPaivtuote->setText(QStringLiteral("*"));
    window.CBSarake[kPriceColumnPurchasePrice]->setChecked(false);
    window.RyhmaGrid->setCurrentIndex(window.RyhmaGrid->gridModel()->index(1, 0)); // TY
    window.BtnOK->click();
    // A successful import shows no message, so the count stays at zero until the missing sheet
    // below.
    EXPECT_EQ(presenter.count(), 0);
    // "zz-9" matched product 5 in group TY, the second row of the grid.
    const std::unique_ptr<COB1Tuotteet> updated = Product(5);
    EXPECT_EQ(updated->Tuotenimi, QStringLiteral("Uusi nimi*"));
    EXPECT_DOUBLE_EQ(updated->Hinta1, 4);
    // The list gives 3, but the purchase price was unchecked above.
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
    // Spaces around the number are trimmed, but its case is kept; the row reader does not
    // upper-case it.
    EXPECT_EQ(row.number, QStringLiteral("ab-1"));
    EXPECT_EQ(row.name, QStringLiteral("Nimi"));
    EXPECT_DOUBLE_EQ(row.purchasePrice, 11.25);
    EXPECT_DOUBLE_EQ(row.price1, 0); // no number
    // Column F, the first of prices 2 to 6. The space is accepted as a thousands separator, and
    // the 10 % discount given to the reader is not applied here.
    EXPECT_DOUBLE_EQ(row.prices[0], 1234.5);
    EXPECT_EQ(row.barcode, QStringLiteral("123"));
    ProductValues product;
    ApplyPriceListRow(product, row, PriceListChoices::All(), QString());
    // -0,5 is cut towards zero. Rounding down would give -1.
    EXPECT_EQ(product.ABCluokka, 0);
}

} // namespace
} // namespace orvel::test
