/*
 * Checks the reading of a pre-order sheet into a sales order. The fixture stores a product group
 * with two products and writes a small workbook, which the import reads through a sheet frame.
 * ImportPreorderRows looks up each product and hands the rows to a target: OrderPreorderRows fills
 * an order object, WindowPreorderRows fills the open order window. Callbacks report missing
 * products, refused numbers and cells read as zero, and the return value counts the rows taken.
 * Saved orders are compared with ones built row by row.
 */
#include "sales/preorder_import/preorder_import.h"

#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_preorder_command.h"
#include "sales_windows/order_window/order_source.h"
#include "sales_windows/order_window/sales_order_window.h"

#include "data/products/stock_groups.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/xlsx_writer.h"
#include "tests/sales/sales_store_fixture.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Holds the products that the sheet names and the sheet itself. Each test gets its own fixture, so
// stock and orders start afresh.
class PreorderImportTest : public SalesStoreTest {
protected:
    PreorderImportTest() {
        // Pricing finds the group through the session; the session must not
        // take the fixture's store away.
        GetSession();
        // Comes after GetSession, so that the fixture's database is the one in force when pricing
        // asks for the group.
        SetDefaultDatabaseProvider([this] { return &database(); });
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        COB1Tuoteryhma group;
        // The key is in upper case, as in the products below; the sheet's "ru" is found because
        // the import upper-cases what it reads.
        group.Ryhma = group.Ryhmaindex = QStringLiteral("RU");
        group.Ryhmanimi = QStringLiteral("Ruuvit");
        group.Alvkoodi = 1;
        EXPECT_EQ(groups.AppendObject(&group), 0);
        AddGroupProduct(1, "AB-1", 10);
        AddGroupProduct(2, "AB-2", 5);
    }

    void AddGroupProduct(std::int32_t id, const char* number, double stock) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QStringLiteral("RU");
        product.Tuotenumero = QString::fromLatin1(number);
        // In the product Tuoteindex is the text key, here equal to the number. The field of the
        // same name in an order row holds the numeric product id, which the tests compare with 1
        // and 2.
        product.Tuoteindex = product.Tuotenumero;
        product.Tuotenimi = QStringLiteral("Ruuvi %1").arg(id);
        product.Yksikko = QStringLiteral("kpl");
        // Differs from the sheet's prices, so a row with 12.5 or 7.25 proves that the sheet's
        // price replaced the product's own.
        product.Hinta1 = 20;
        product.Ostohinta = 6;
        product.Varastossa = stock;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // The pre-order form: two heading rows (the second with a quantity that
    // must not be read), then the data, then one more row of product AB-2
    // whose unit price and quantity are the texts given, when any are.
    TVEK3ExcelFrame& Sheet(const QString& lastPrice = {}, const QString& lastQuantity = {}) {
        // Each call writes the same path and loads it into the same frame, so the reference
        // returned by an earlier call shows the newest sheet as well.
        const QString path = dir.filePath(QStringLiteral("ennakko.xlsx"));
        XlsxWriter writer(path);
        writer.AddSheet(kPreorderSheetName);
        writer.WriteText(0, 0, QStringLiteral("Ennakkotilaus"));
        writer.WriteText(1, 0, QStringLiteral("Ryhmä"));
        writer.WriteNumber(1, 5, 9);
        const struct {
            const char *group, *number;
            double price, quantity;
        } rows[] = {
            {"ru", "ab-1", 12.504, 3}, // found by upper-cased key; price to 2 decimals
            {"RU", "EI-OLE", 1, 0},    // quantity 0: skipped without a word
            {"RU", "EI-OLE", 1, 2},    // reported and skipped
            {"RU", "AB-2", 7.25, 1.5},
        };
        // Rows and columns are counted from 0 here and from 1 in messages. The four data rows take
        // 2 to 5, which makes the extra row 6, named "Rivi 7" in the refusals and notices.
        int r = 2;
        for (const auto& row : rows) {
            writer.WriteText(r, 0, QString::fromLatin1(row.group));
            writer.WriteText(r, 1, QString::fromLatin1(row.number));
            writer.WriteText(r, 2, QStringLiteral("nimi"));
            // A decoy: the price is read from column index 4 (E) and the quantity from 5 (F), so
            // 99 must not turn up in an order.
            writer.WriteNumber(r, 3, 99);
            writer.WriteNumber(r, 4, row.price);
            writer.WriteNumber(r, 5, row.quantity);
            ++r;
        }
        // The quantity alone decides whether the extra row is written; a price without a quantity
        // adds nothing.
        if (!lastQuantity.isEmpty()) {
            writer.WriteText(r, 0, QStringLiteral("RU"));
            writer.WriteText(r, 1, QStringLiteral("AB-2"));
            // Written as text, so that "inf", "NaN" or "12.50" reaches the import as typed instead
            // of being turned into a number by the writer.
            writer.WriteText(r, 4, lastPrice);
            writer.WriteText(r, 5, lastQuantity);
        }
        // The workbook has to be finished on disk before the frame loads it from the same path.
        writer.Close();
        sheet.LoadSheet(path, kPreorderSheetName);
        return sheet;
    }

    // The stored rows of the list as the fields a user sees and the save books.
    std::vector<QString> StoredRowFields(std::int32_t list, int state) {
        std::unique_ptr<BC1Myyntila> stored = documents.Load(list, state);
        std::vector<QString> rows;
        // A list that can't be loaded gives no rows, so a test that compares two lists must also
        // check the size, or two failed loads would look equal.
        if (!stored)
            return rows;
        for (const auto& row : stored->Rows)
            rows.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                               .arg(row->Tuoteindex)
                               .arg(row->Ryhma, row->Tuotenumero, row->Tuotenimi, row->Yksikko)
                               .arg(row->Maara)
                               .arg(row->Hinta)
                               .arg(row->Alvkoodi)
                               .arg(row->Maksalvpros));
        return rows;
    }

    // The directory and the workbook in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    TVEK3ExcelFrame sheet;
};

TEST_F(PreorderImportTest, RowsFromRowThreeGoIntoTheOrderAndSaveLikeTypedRows) {
    std::unique_ptr<BC1Myyntila> imported = documents.NewOrder();
    OrderPreorderRows target(*imported);
    QStringList missing;
    PreorderCallbacks callbacks;
    callbacks.missing = [&missing](const QString& text) { missing << text; };
    TDB1ATuotteet table(db(), true);
    // Of the four data rows two are taken: the one with quantity 0 is passed over silently and the
    // unknown product with quantity 2 is reported.
    EXPECT_EQ(ImportPreorderRows(Sheet(), table, target, callbacks), 2);
    EXPECT_EQ(missing, QStringList{QStringLiteral("Tuotetta RU EI-OLE ei löydy")});
    ASSERT_EQ(imported->Rows.size(), 2u);
    // 12.504 in the sheet is rounded to two decimals, 12.50.
    EXPECT_DOUBLE_EQ(imported->Rows[0]->Hinta, 12.5);
    EXPECT_DOUBLE_EQ(imported->Rows[0]->Maara, 3);
    EXPECT_DOUBLE_EQ(imported->Rows[1]->Maara, 1.5);
    ASSERT_EQ(documents.Save(*imported, 0, 10), 0);

    // The same order typed row by row: each product put on its row and
    // priced, then the quantity and the price typed over.
    std::unique_ptr<BC1Myyntila> typed = documents.NewOrder();
    // The same products, quantities and rounded prices as the sheet's two good rows, so the stored
    // rows must come out identical.
    const struct {
        std::int32_t id;
        double quantity, price;
    } lines[] = {{1, 3, 12.5}, {2, 1.5, 7.25}};
    for (const auto& line : lines) {
        TDB1ATuotteet reader(db(), true);
        ASSERT_TRUE(reader.GotoId(line.id));
        COB1Tuotteet product;
        ASSERT_EQ(reader.ReadInto(&product), 0);
        typed->Rows.push_back(std::make_unique<BC1Myynrivi>());
        BC1Myynrivi& row = *typed->Rows.back();
        ASSERT_TRUE(PriceRowForOrder(*typed, row, product, 1.0).priced);
        row.Maara = line.quantity;
        row.Hinta = line.price;
        // Quantity and price were changed after pricing, so the row's totals have to be worked out
        // again before the save.
        row.CalcRowTotals();
    }
    ASSERT_EQ(documents.Save(*typed, 0, 10), 0);

    const std::vector<QString> importedRows = StoredRowFields(imported->Key.Lista, 10);
    ASSERT_EQ(importedRows.size(), 2u);
    EXPECT_EQ(importedRows, StoredRowFields(typed->Key.Lista, 10));
    // In the order of StoredRowFields: product id, group, number, name, unit, quantity, price, VAT
    // code and Maksalvpros. The group is stored as RU although the sheet says "ru".
    EXPECT_EQ(importedRows[0], QStringLiteral("1|RU|AB-1|Ruuvi 1|kpl|3|12.5|1|240"));
    // Both orders reserved their quantities.
    EXPECT_EQ(documents.Stock(1), (StockFigures{10, 6}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{5, 3}));
}

// A quantity of "inf" once reserved infinite stock and made the order's total
// infinite: a number no field holds refuses the whole sheet, with its row and
// column, before a row is added.
TEST_F(PreorderImportTest, ANumberNoFieldHoldsRefusesTheSheetAndAddsNothing) {
    const QString kRange = QStringLiteral("; luvun pitää olla välillä -999999999,99 ja 999999999,99");
    // Covers words that parse as numbers, exponents of either sign and a plain number just past
    // the limit, which is 1 000 000 000 against 999999999,99. Either column can cause the refusal.
    const struct {
        const char *price, *quantity, *refused;
    } cases[] = {
        {"5", "inf", "Rivi 7, sarake F: 'inf' ei ole luku, jonka voi tallentaa"},
        {"5", "1e300", "Rivi 7, sarake F: '1e300' ei ole luku, jonka voi tallentaa"},
        {"5", "-1E+300", "Rivi 7, sarake F: '-1E+300' ei ole luku, jonka voi tallentaa"},
        {"5", "NaN", "Rivi 7, sarake F: 'NaN' ei ole luku, jonka voi tallentaa"},
        {"5", "1 000 000 000", "Rivi 7, sarake F: '1 000 000 000' ei ole luku, jonka voi tallentaa"},
        {"inf", "2", "Rivi 7, sarake E: 'inf' ei ole luku, jonka voi tallentaa"},
        {"1e308", "2", "Rivi 7, sarake E: '1e308' ei ole luku, jonka voi tallentaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        // A new order for each case, so that an empty Rows speaks for this case alone.
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        OrderPreorderRows target(*order);
        QStringList refused;
        PreorderCallbacks callbacks;
        callbacks.refused = [&refused](const QString& text) { refused << text; };
        TDB1ATuotteet table(db(), true);
        // The count is 0 although the rows above the bad one are good, which shows that the
        // numbers are checked before the first row is added.
        EXPECT_EQ(ImportPreorderRows(Sheet(QString::fromLatin1(c.price), QString::fromLatin1(c.quantity)), table,
                                     target, callbacks),
                  0);
        EXPECT_EQ(refused, QStringList{QString::fromLatin1(c.refused) + kRange});
        EXPECT_TRUE(order->Rows.empty());
    }
    // The largest quantity a field holds is taken.
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    OrderPreorderRows target(*order);
    TDB1ATuotteet table(db(), true);
    // The two good rows and the extra one make 3. The callbacks may be left out, and the decimal
    // sign is a comma.
    EXPECT_EQ(ImportPreorderRows(Sheet(QStringLiteral("1"), QStringLiteral("999999999,99")), table, target), 3);
}

// A cell without a number reads as 0, as the form always read it; the user is
// told which cells they were.
TEST_F(PreorderImportTest, CellsWithoutANumberAreReadAsZeroAndNamed) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    OrderPreorderRows target(*order);
    QStringList notices;
    PreorderCallbacks callbacks;
    callbacks.readAsZero = [&notices](const ReadAsZeroCells& cells) { notices << cells.Notice(); };
    TDB1ATuotteet table(db(), true);
    // "kolme" reads as quantity 0, so the extra row is skipped like any row with quantity 0 and
    // the count stays at 2. Its price "12.50" is no number either but goes unmentioned, because
    // the row is not used.
    EXPECT_EQ(ImportPreorderRows(Sheet(QStringLiteral("12.50"), QStringLiteral("kolme")), table, target, callbacks), 2);
    EXPECT_EQ(notices, QStringList{QStringLiteral("Näissä soluissa ei ollut lukua, ja ne luettiin nollaksi:\n"
                                                  "Rivi 7, sarake F: 'kolme'\n"
                                                  "Korjaa solut ja lue tiedosto uudelleen, jos nolla ei ole oikea "
                                                  "arvo.")});
    // With a quantity the price is read too, and a dotted price is no number.
    std::unique_ptr<BC1Myyntila> second = documents.NewOrder();
    OrderPreorderRows secondTarget(*second);
    // The callback keeps adding to the same list, so the first notice is removed before the second
    // import.
    notices.clear();
    EXPECT_EQ(ImportPreorderRows(Sheet(QStringLiteral("12.50"), QStringLiteral("3")), table, secondTarget, callbacks),
              3);
    EXPECT_EQ(notices, QStringList{QStringLiteral("Näissä soluissa ei ollut lukua, ja ne luettiin nollaksi:\n"
                                                  "Rivi 7, sarake E: '12.50'\n"
                                                  "Korjaa solut ja lue tiedosto uudelleen, jos nolla ei ole oikea "
                                                  "arvo.")});
    // The unreadable price becomes 0 in the row; the product's own price of 20 does not step in.
    EXPECT_DOUBLE_EQ(second->Rows.back()->Hinta, 0);
}

// The order starts with a comment and an empty row. The first product goes into the empty row and
// the second is appended, so there are 3 rows and not 4, and the comment is left alone.
TEST_F(PreorderImportTest, TheLastEmptyRowOfTheOrderIsFilledFirst) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddComment(*order, QStringLiteral("Ennakkotilaus"));
    order->Rows.push_back(std::make_unique<BC1Myynrivi>());
    OrderPreorderRows target(*order);
    TDB1ATuotteet table(db(), true);
    EXPECT_EQ(ImportPreorderRows(Sheet(), table, target), 2);
    ASSERT_EQ(order->Rows.size(), 3u);
    EXPECT_EQ(order->Rows[0]->IsComment, 1);
    EXPECT_EQ(order->Rows[1]->Tuoteindex, 1);
    EXPECT_EQ(order->Rows[2]->Tuoteindex, 2);
}

TEST_F(PreorderImportTest, TheOrderWindowTakesTheRowsOnItsCurrentRowAndStepsOn) {
    TEPxMyyntila window(nullptr, 0, QStringLiteral("Myyntitilaus"), nullptr);
    // The command is a child object of the window, so findChild reaches it without a member for
    // it.
    auto* command = window.findChild<OrderPreorderCommand*>();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->MenuMLuemyyntuote->text(), QStringLiteral("Lue &myyntituotteet"));

    // The import is the same as for an order object; this target puts the rows in through the
    // window, so its current row and shown total have to follow.
    WindowPreorderRows target(window);
    TDB1ATuotteet table(db(), true);
    EXPECT_EQ(ImportPreorderRows(Sheet(), table, target), 2);
    const BC1Myyntila& order = window.Order();
    ASSERT_EQ(order.Rows.size(), 3u); // the two rows and the empty row F3 moved to
    EXPECT_EQ(window.CurrentRow(), 2);
    EXPECT_EQ(order.Rows[0]->Tuotenumero, QStringLiteral("AB-1"));
    EXPECT_DOUBLE_EQ(order.Rows[0]->Maara, 3);
    EXPECT_DOUBLE_EQ(order.Rows[0]->Hinta, 12.5);
    EXPECT_DOUBLE_EQ(order.Rows[1]->Hinta, 7.25);
    // The shown total is the sum of the rows' gross totals, compared to a cent because the field
    // shows a rounded figure.
    EXPECT_NEAR(window.NumTilausyhtT->Value(), order.Rows[0]->GrossTotal + order.Rows[1]->GrossTotal, 0.01);
}

} // namespace
} // namespace orvel::test
