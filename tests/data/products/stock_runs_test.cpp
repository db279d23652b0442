/*
 * Runs the recipe, stocktaking and stock value routines against real tables and checks both what
 * they answer and what they store. The fixture fills the product and group tables and reads
 * results back through them, while the routines work on the same store. Stocktaking goes in a
 * fixed order: MakeCountingSheet marks the products and records their balances, LoadCountList
 * fills the work table, TypeCount enters a count and UpdateStockBalances writes it to the
 * products. The presenter collects the messages and gives the answer to a question.
 */
#include "core/settings_operating_conditions.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/recipes.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_value.h"
#include "data/products/stocktaking.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"
#include "data/session.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {
namespace {

// One product in short form; AddProduct makes up the other fields from the id and number. The
// tests fill it by position, so the field order matters: {2, "RU", "AB-1", 4, 0.004, 10} is a
// stock of 4, an average of 0.004 and a purchase price of 10.
struct Sample {
    std::int32_t id = 0;
    QString group;
    QString number;
    double stock = 0;
    double average = 0;  // Keskihinta
    double purchase = 0; // Ostohinta
};

// Products in stock groups on a fresh older store, the work table of a
// stocktaking list, and the session's modules freed afterwards.
class StockRunsTest : public test::OlderFamilyTest {
protected:
    // The operating conditions are copied before the tables are opened, and the destructor puts
    // them back, so a change made during one test does not reach the next.
    StockRunsTest() : savedConditions_(OperatingConditionGroup()) {
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        groups = std::make_unique<TDB1ATuoteryhma>(db(), false);
        Ready(*groups);
        list = std::make_unique<TDR3Raportti>(&database());
        list->PrepareWorkTable(QStringLiteral("RAP225"), 1);
        list->ClearWorkTable();
        // The tests pick rows out of Rows() by position and count on this order: AB-1 comes before
        // AB-2.
        list->SortBy(ReportSort::ByName);
    }
    ~StockRunsTest() override {
        // The tables are closed by hand, the last one opened first, because members are destroyed
        // only after this body has run, which would be after FreeSession.
        list.reset();
        groups.reset();
        products.reset();
        FreeSession();
        OperatingConditionGroup() = savedConditions_;
    }

    StockGroupValues AddGroup(const QString& code, const QString& name, std::int16_t kind = SalesStock) {
        COB1Tuoteryhma group;
        group.Ryhma = code;
        group.Ryhmaindex = StockGroupKey(code);
        group.Ryhmanimi = name;
        group.Varastolaji = kind;
        EXPECT_EQ(groups->AppendObject(&group), 0);
        return group;
    }

    // The group code goes into Ryhmaindex as given, without StockGroupKey, so it must already have
    // the form of the group's key. Hyllypaikka follows the id, which is how a test knows to expect
    // "H2" for product 2. A failed assertion leaves this helper only; the test itself goes on.
    void AddProduct(const Sample& s) {
        COB1Tuotteet product;
        product.TuoteID = s.id;
        product.Ryhmaindex = s.group;
        product.Tuotenumero = s.number;
        product.Tuoteindex = s.number.toUpper();
        product.Tuotenimi = QStringLiteral("Tuote ") + s.number;
        product.Hyllypaikka = QStringLiteral("H%1").arg(s.id);
        product.Varastossa = s.stock;
        product.Keskihinta = s.average;
        product.Ostohinta = s.purchase;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // Reads the stored row afresh, so a check sees what a run wrote. It moves the cursor of the
    // shared products table, so a test that edits a row has to call GotoId again first. A missing
    // id is reported as a failure, but an object is still returned.
    ProductValues Product(std::int32_t id) {
        COB1Tuotteet product;
        EXPECT_TRUE(products->GotoId(id));
        EXPECT_EQ(products->ReadInto(&product), 0);
        return product;
    }

    // Walks the work table in its sort order and leaves the cursor past the last row. Each row
    // gets its own object, so rows taken earlier do not change when the table does.
    std::vector<std::unique_ptr<DO3Raportti>> Rows() {
        std::vector<std::unique_ptr<DO3Raportti>> rows;
        for (list->VEKTable.First(); !list->VEKTable.Eof(); list->VEKTable.Next()) {
            auto row = std::make_unique<DO3Raportti>();
            EXPECT_EQ(list->ReadInto(row.get()), 0);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Enters a count as typing it in the list would: the row is put in edit, SUMMA3 takes the
    // figure and UpdateObject stores it. Rows are matched by NIMI, which holds the product number
    // here, not the product name.
    void TypeCount(const QString& number, double counted) {
        for (list->VEKTable.First(); !list->VEKTable.Eof(); list->VEKTable.Next()) {
            DO3Raportti row;
            ASSERT_EQ(list->EditReadInto(&row), 0);
            if (row.NIMI != number) {
                // EditReadInto has put this row in edit, so it is let go before the cursor moves
                // on; just the matching row is written.
                list->VEKTable.Cancel();
                continue;
            }
            row.SUMMA3 = counted;
            ASSERT_EQ(list->UpdateObject(&row, 0), 0);
            return;
        }
        FAIL() << "no row " << number.toStdString();
    }

    test::ScriptedPresenter presenter;
    std::unique_ptr<TDB1ATuotteet> products;
    std::unique_ptr<TDB1ATuoteryhma> groups;
    std::unique_ptr<TDR3Raportti> list;

private:
    OperatingConditionSettings savedConditions_;
};

// ---- recipes ----

class RecipeTest : public StockRunsTest {
protected:
    // Products 1 to 3 are there to get recipes, A and B to be components. A has two usable prices,
    // 1.80 and 2.00, while B's purchase price of 0.004 is nothing once rounded to cents.
    RecipeTest() {
        AddProduct({1, "RE", "R-1", 0, 0, 0});
        AddProduct({2, "RE", "R-2", 0, 0, 0});
        AddProduct({3, "RE", "R-3", 0, 0, 0});
        AddProduct({10, "OS", "A", 0, 1.80, 2.00});
        AddProduct({11, "OS", "B", 0, 5.00, 0.004});
        recipes = std::make_unique<CDAO1Reseptit>(db());
    }
    ~RecipeTest() override { recipes.reset(); }

    void AddRecipe(std::int32_t product, double ownCost = 0) {
        COB1Reseptit recipe;
        recipe.TuoteID = product;
        recipe.Omakustannushinta = ownCost;
        ASSERT_EQ(recipes->InsertRecipe(recipe), 0);
    }
    // TuoteID on a line names the component; the recipe it belongs to is given to InsertLine
    // beside the line.
    void AddLine(std::int32_t recipe, std::int32_t component, double quantity) {
        COB1Resetuot line;
        line.TuoteID = component;
        line.Maara = quantity;
        ASSERT_EQ(recipes->InsertLine(line, recipe), 0);
    }
    // Goes to the table for the figure, which tells a stored own cost from one that only the
    // caller's object holds.
    double StoredOwnCost(std::int32_t product) {
        COB1Reseptit recipe;
        EXPECT_EQ(recipes->ReadRecipe(product, recipe), 0);
        return recipe.Omakustannushinta;
    }

    std::unique_ptr<CDAO1Reseptit> recipes;
};

TEST_F(RecipeTest, OwnCostTakesPurchasePriceOrAverageWhenPurchaseIsZeroAtCents) {
    AddRecipe(1);
    AddLine(1, 10, 3);   // Ostohinta 2.00: 6
    AddLine(1, 11, 0.5); // Ostohinta 0.004 is zero at cents: Keskihinta 5.00, 2.5
    AddLine(1, 99, 4);   // a component whose product is gone adds 0
    AddRecipe(2, 7);     // no lines: 0
    AddRecipe(3);
    AddLine(3, 1, 2); // a recipe product counts with its own cost price (0), not its recipe

    COB1Reseptit editorCopy;
    editorCopy.TuoteID = 1;
    // The caller sets no more than TuoteID. The lines are found by it, and their sum 6 + 2.5 + 0 =
    // 8.5 is put into the same object.
    ASSERT_EQ(recipes->CalculateOne(editorCopy), 0);
    EXPECT_DOUBLE_EQ(editorCopy.Omakustannushinta, 8.5);
    EXPECT_DOUBLE_EQ(StoredOwnCost(1), 0) << "Laske in the editor stores nothing by itself";

    // This run does store its sums, so recipe 2 loses the 7 it was given. Recipe 3 gets 0 although
    // its component's recipe costs 8.5, because product 1 still has zero prices until
    // TransferPrices fills them.
    ASSERT_EQ(recipes->CalculateAll(), 0);
    EXPECT_DOUBLE_EQ(StoredOwnCost(1), 8.5);
    EXPECT_DOUBLE_EQ(StoredOwnCost(2), 0);
    EXPECT_DOUBLE_EQ(StoredOwnCost(3), 0);

    // The stored own cost is copied into both prices of the product, so the transfer needs
    // CalculateAll to have run first.
    ASSERT_EQ(recipes->TransferPrices(), 0);
    const ProductValues made = Product(1);
    EXPECT_DOUBLE_EQ(made.Keskihinta, 8.5);
    EXPECT_DOUBLE_EQ(made.Ostohinta, 8.5);
    EXPECT_EQ(made.Resepti, 1);
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(RecipeTest, AComponentCostThatCannotBeReadLeavesTheOwnCostAsItWas) {
    AddRecipe(1, 4.25);
    AddLine(1, 10, 3);
    // Hides the fixture's table of the same name: within this test, products is the module handed
    // to CalculateOwnCost.
    CDAO1Tuotteet products(db());
    // The product table goes away under the open module: the line's cost is
    // unknown, not 0.
    const store::Cursor& cursor = *products.Products()->VEKTable;
    database().Connection().DropTable(cursor.TableName(), cursor.SchemaName());

    COB1Reseptit recipe;
    recipe.TuoteID = 1;
    recipe.Omakustannushinta = 4.25;
    // Had the unread line counted as 0, the own cost would have become 0 with an answer of 0. A
    // product that is merely missing, like 99 in the test above, is another matter and does count
    // as 0.
    EXPECT_EQ(recipes->CalculateOwnCost(recipe, recipes->Lines(), products), 1);
    EXPECT_DOUBLE_EQ(recipe.Omakustannushinta, 4.25);
}

TEST_F(RecipeTest, TransferWithAFailingRecipeInTheMiddleGoesOnAndAnswersOne) {
    AddRecipe(1, 4.25);
    AddRecipe(2, 5.5);
    AddRecipe(3, 6.75);
    // Another user holds the middle recipe's product.
    TDB1ATuotteet holder(db(), true);
    ASSERT_TRUE(holder.GotoId(2));
    // Edit on a second table object holds the row until Cancel, so the transfer cannot write
    // product 2.
    holder.VEKTable->Edit();

    // One failure makes the whole answer 1, but the recipes before and after it are still
    // transferred. Product 2 keeps its price of 0.
    EXPECT_EQ(recipes->TransferPrices(), 1);
    holder.VEKTable->Cancel();
    EXPECT_DOUBLE_EQ(Product(1).Keskihinta, 4.25);
    EXPECT_DOUBLE_EQ(Product(2).Keskihinta, 0);
    EXPECT_DOUBLE_EQ(Product(3).Ostohinta, 6.75);
}

TEST_F(RecipeTest, NoRecipesMakesBothRunsFail) {
    // An empty recipe table is a failure for both runs, unlike a recipe without lines, which is
    // simply calculated as 0.
    EXPECT_EQ(recipes->CalculateAll(), 1);
    EXPECT_EQ(recipes->TransferPrices(), 1);
}

TEST_F(RecipeTest, FlagFollowsSuccessfulInsertAndDeleteAndLinesStay) {
    AddRecipe(1);
    AddLine(1, 10, 3);
    EXPECT_EQ(Product(1).Resepti, 1);

    // A refused duplicate leaves the flag as it was.
    ASSERT_TRUE(products->GotoId(1));
    products->VEKTable->Edit();
    // The flag is cleared by hand while the recipe exists. An insert that set it before finding
    // the duplicate would leave 1 here.
    products->VEKTable->FieldByName(QStringLiteral("Resepti")).SetInteger(0);
    products->VEKTable->Post();
    COB1Reseptit again;
    again.TuoteID = 1;
    EXPECT_EQ(recipes->InsertRecipe(again), 1);
    EXPECT_EQ(Product(1).Resepti, 0);
    ASSERT_FALSE(presenter.shown().empty());
    EXPECT_EQ(presenter.last().text, QStringLiteral("Reseptin tuote on jo olemassa !!!"));

    COB1Resetuot twice;
    twice.TuoteID = 10;
    // Component 10 is already on recipe 1, and a recipe takes a component once.
    EXPECT_EQ(recipes->InsertLine(twice, 1), 1);

    // With a second recipe in the table, the list at the end shows that deleting recipe 1 took no
    // other with it.
    AddRecipe(2);
    ASSERT_EQ(recipes->DeleteRecipe(1), 0);
    EXPECT_EQ(Product(1).Resepti, 0);
    EXPECT_EQ(ListRecipeLines(db(), 1).size(), 1u) << "a deleted recipe leaves its lines";
    ASSERT_EQ(ListRecipes(db()).size(), 1u);
    EXPECT_EQ(ListRecipes(db()).front().TuoteID, 2);
}

TEST_F(RecipeTest, ListsAndBreakdownSkipMissingProducts) {
    // Recipes and lines are entered out of order, 3 before 1 and B before A, so the order checked
    // below is made by the lists and not by the entry.
    AddRecipe(3);
    AddRecipe(1);
    AddRecipe(77); // its product is gone
    AddLine(1, 11, 0.5);
    AddLine(1, 10, 3);
    AddLine(1, 98, 1);
    AddLine(3, 10, 2);
    AddLine(77, 10, 1);

    const std::vector<RecipeValues> listed = ListRecipes(db());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Tuotenumero, QStringLiteral("R-1"));
    EXPECT_EQ(listed[1].Ryhma, QStringLiteral("RE"));

    const std::vector<RecipeLineRow> lines = ListRecipeLines(db(), 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line.Tuotenumero, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(lines[1].line.Maara, 0.5);

    // Three of the five lines are left: component 98 has no product, and neither has recipe 77.
    // The order is R-1 with A, R-1 with B, then R-3 with A.
    const std::vector<RecipeBreakdownRow> breakdown = RecipeBreakdown(db());
    ASSERT_EQ(breakdown.size(), 3u);
    EXPECT_EQ(breakdown[0].recipeNumber, QStringLiteral("R-1"));
    EXPECT_EQ(breakdown[0].componentNumber, QStringLiteral("A"));
    EXPECT_EQ(breakdown[1].componentGroup, QStringLiteral("OS"));
    EXPECT_EQ(breakdown[2].recipeNumber, QStringLiteral("R-3"));
}

// ---- stocktaking ----

TEST_F(StockRunsTest, SheetCountAndUpdateGiveTheShrinkage) {
    const StockGroupValues group = AddGroup("RU", "Ruuvit");
    AddGroup("TY", "Työkalut");
    AddProduct({1, "RU", "AB-2", 12, 3.333, 1});
    AddProduct({2, "RU", "AB-1", 4, 0.004, 10}); // the average is zero at cents: the purchase price
    AddProduct({3, "TY", "X-1", 9, 1, 1});

    TDR3Raportti sheet(&database());
    sheet.PrepareWorkTable(QStringLiteral("RAP224"), 1);
    sheet.ClearWorkTable();
    sheet.SortBy(ReportSort::ByName);
    // Only the given group is taken, so X-1 in TY stays out and unmarked. Each product on the
    // sheet gets Inventaario 1 and a count record with its balance and price at that moment.
    const CountingSheetResult made = MakeCountingSheet(db(), group, sheet, nullptr, QDate(2026, 3, 2));
    EXPECT_EQ(made.rows, 2);
    EXPECT_FALSE(made.cancelled);
    sheet.VEKTable.First();
    DO3Raportti first;
    ASSERT_EQ(sheet.ReadInto(&first), 0);
    EXPECT_EQ(first.NIMI, QStringLiteral("AB-1"));
    EXPECT_EQ(first.TEKSTI2, QStringLiteral("__________"));
    EXPECT_EQ(first.TEKSTI3, QStringLiteral("H2"));
    EXPECT_DOUBLE_EQ(first.SUMMA1, 4);
    EXPECT_EQ(Product(1).Inventaario, 1);
    EXPECT_EQ(Product(3).Inventaario, 0);

    TDB1AInventar counts(db(), true);
    ASSERT_TRUE(counts.GotoId(2));
    COB1Inventar recorded;
    ASSERT_EQ(counts.ReadInto(&recorded), 0);
    // The record keeps the price chosen for the sheet under the name Keskihinta: the average of
    // 0.004 is zero at cents, so the purchase price of 10 is stored.
    EXPECT_DOUBLE_EQ(recorded.Keskihinta, 10);
    EXPECT_DOUBLE_EQ(recorded.Valiarvo, 4);
    EXPECT_EQ(recorded.Invpaiva, 46083); // 2.3.2026

    // A sale booked after the sheet is not carried over: the count is the balance.
    ASSERT_TRUE(products->GotoId(2));
    products->VEKTable->Edit();
    products->VEKTable->FieldByName(QStringLiteral("Varastossa")).SetFloat(3);
    products->VEKTable->Post();

    LoadCountList(db(), group, *list);
    ASSERT_EQ(Rows().size(), 2u);
    TypeCount(QStringLiteral("AB-2"), 10.5);
    ASSERT_EQ(UpdateStockBalances(db(), *list), BalanceUpdate::Updated);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The count of 10.5 against 12 is a shrinkage of 1.5. At 3.333 that is -4.9995, shown as
    // -5.00, and the counted stock is worth 34.9965, shown as 35.00. The price itself is not
    // rounded first, since 10.5 times 3.33 would give 34.97.
    const DO3Raportti& counted = *rows[1];
    EXPECT_EQ(counted.NIMI, QStringLiteral("AB-2"));
    EXPECT_DOUBLE_EQ(counted.SUMMA4, 10.5);
    EXPECT_DOUBLE_EQ(counted.SUMMA5, -1.5);
    EXPECT_DOUBLE_EQ(counted.SUMMA6, -5.0);
    EXPECT_DOUBLE_EQ(counted.LASKUSUMMA, 35.0);
    EXPECT_DOUBLE_EQ(Product(1).Varastossa, 10.5);
    EXPECT_EQ(Product(1).Inventaario, 0);
    // No count was typed for AB-1, so its row kept the 4 recorded with the sheet, and that is
    // written over the 3 left by the sale.
    EXPECT_DOUBLE_EQ(Product(2).Varastossa, 4);
    ASSERT_TRUE(counts.GotoId(1));
    ASSERT_EQ(counts.ReadInto(&recorded), 0);
    // The count record ends up with both figures, the 10.5 counted and the 12 held before.
    EXPECT_DOUBLE_EQ(recorded.Invmaara, 10.5);
    EXPECT_DOUBLE_EQ(recorded.Varmaara, 12);
}

TEST_F(StockRunsTest, UpdateIsAllOrNothing) {
    const StockGroupValues group = AddGroup("RU", "Ruuvit");
    AddProduct({1, "RU", "A", 5, 1, 1});
    AddProduct({2, "RU", "B", 6, 1, 1});
    TDR3Raportti sheet(&database());
    sheet.PrepareWorkTable(QStringLiteral("RAP224"), 1);
    sheet.ClearWorkTable();
    // The sheet has to be made before the list is loaded, as the list is built from the recorded
    // counts and not from the products' present balances.
    MakeCountingSheet(db(), group, sheet, nullptr);
    LoadCountList(db(), group, *list);
    TypeCount(QStringLiteral("A"), 1);
    TypeCount(QStringLiteral("B"), 2);

    // A product held elsewhere is waited for, then asked about; No writes nothing.
    TDB1ATuotteet holder(db(), true);
    ASSERT_TRUE(holder.GotoId(2));
    holder.VEKTable->Edit();
    // The answer is queued beforehand because the question is asked from inside the update.
    presenter.Answer(kResultNo);
    EXPECT_EQ(UpdateStockBalances(db(), *list), BalanceUpdate::Failed);
    holder.VEKTable->Cancel();
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{"B Tuote B\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?"}));
    EXPECT_FALSE(stockWaits.empty());
    EXPECT_DOUBLE_EQ(Product(1).Varastossa, 5) << "the first product is rolled back with the second";
    EXPECT_EQ(Product(1).Inventaario, 1);

    // The failed run left the typed counts in the list and the products marked, so the same list
    // goes through once product 2 is free.
    EXPECT_EQ(UpdateStockBalances(db(), *list), BalanceUpdate::Updated);
    EXPECT_DOUBLE_EQ(Product(1).Varastossa, 1);
    EXPECT_DOUBLE_EQ(Product(2).Varastossa, 2);
}

TEST_F(StockRunsTest, EmptyGroupsAndQuotedKeys) {
    const StockGroupValues empty = AddGroup("EM", "Tyhjä");
    // An apostrophe would end a quoted text in a query if it were passed on as it is. Product Q-2
    // in group OK shows that the mark is not just dropped from the key either.
    const StockGroupValues quoted = AddGroup("O'K", "Lainaus");
    AddProduct({1, "O'K", "Q-1", 2, 1, 1});
    AddProduct({2, "OK", "Q-2", 2, 1, 1});
    TDR3Raportti sheet(&database());
    sheet.PrepareWorkTable(QStringLiteral("RAP224"), 1);
    sheet.ClearWorkTable();
    EXPECT_EQ(MakeCountingSheet(db(), empty, sheet, nullptr).rows, 0);
    LoadCountList(db(), empty, *list);
    // A list without rows has an answer of its own, so a caller can tell it from a failed update.
    EXPECT_EQ(UpdateStockBalances(db(), *list), BalanceUpdate::Empty);

    EXPECT_EQ(MakeCountingSheet(db(), quoted, sheet, nullptr).rows, 1);
    LoadCountList(db(), quoted, *list);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows().front()->LUKU1, 1);
}

// ---- stock value ----

TEST_F(StockRunsTest, StockValuePerGroupWithKindsNegativeStockAndSaving) {
    AddGroup("A", "Myynti", SalesStock);
    AddGroup("B", "Raaka", RawMaterialStock);
    AddGroup("C", "Työ", LabourPriceList);
    // Here the average comes first and the purchase price stands in when it is zero: product 1 is
    // valued at 2.5, but product 4 at 1.25 and not at 9. Recipes choose the other way round.
    AddProduct({1, "A", "1", 3, 0, 2.5});     // 7.50
    AddProduct({2, "A", "2", -5, 4, 4});      // negative: 0
    AddProduct({3, "A", "3", 1, 1.125, 0});   // 1.125 rounds to 1.13 before the sum
    AddProduct({4, "B", "4", 2, 1.25, 9});    // 2.50
    AddProduct({5, "C", "5", 100, 100, 100}); // left out with its group

    StockValueResult first = CalculateStockValues(db());
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_EQ(first.rows[0].Index, QStringLiteral("A"));
    // 7.50 + 0 + 1.13. Nothing has been saved yet, so the old value is 0 and the change is the
    // whole new value.
    EXPECT_DOUBLE_EQ(first.rows[0].Uusiarvo, 8.63);
    EXPECT_DOUBLE_EQ(first.rows[0].Vanhaarvo, 0);
    EXPECT_DOUBLE_EQ(first.rows[0].Erotus(), 8.63);
    EXPECT_DOUBLE_EQ(first.rows[1].Uusiarvo, 2.5);
    EXPECT_DOUBLE_EQ(first.totalNew, 11.13);
    EXPECT_DOUBLE_EQ(first.TotalChange(), 11.13);

    // Saving turns these figures into the old values of the next run: 8.63 for A and 2.50 for B.
    ASSERT_EQ(SaveStockValues(db(), first.rows), 0);
    AddGroup("D", "Uusi");
    AddProduct({6, "D", "6", 1, 3, 3});
    ASSERT_TRUE(products->GotoId(1));
    products->VEKTable->Edit();
    products->VEKTable->FieldByName(QStringLiteral("Varastossa")).SetFloat(4);
    products->VEKTable->Post();

    // A second run starts from nothing and shows this run's values only.
    const StockValueResult second = CalculateStockValues(db());
    ASSERT_EQ(second.rows.size(), 3u);
    // The fourth piece adds 2.50 to group A. The 11.13 is for this group alone and only happens to
    // equal the old total of both groups.
    EXPECT_DOUBLE_EQ(second.rows[0].Uusiarvo, 11.13);
    EXPECT_DOUBLE_EQ(second.rows[0].Vanhaarvo, 8.63);
    EXPECT_DOUBLE_EQ(second.rows[0].Erotus(), 2.5);
    EXPECT_DOUBLE_EQ(second.rows[2].Vanhaarvo, 0);
    EXPECT_DOUBLE_EQ(second.totalOld, 11.13);
    ASSERT_EQ(SaveStockValues(db(), second.rows), 0);
    const StockValueResult third = CalculateStockValues(db());
    EXPECT_DOUBLE_EQ(third.rows[2].Vanhaarvo, 3) << "a group saved for the first time gets its row";
    EXPECT_DOUBLE_EQ(third.totalOld, third.totalNew);
}

TEST_F(StockRunsTest, EveryStockKindButTheLabourPriceListIsValued) {
    // Each kind gets one group with one product worth 2, so a group left out shows both in the
    // codes, where K3 is the gap, and in the total, 4 times 2.
    for (int kind = 0; kind < kStockKindCount; ++kind) {
        const QString code = QStringLiteral("K%1").arg(kind);
        AddGroup(code, StockKindName(kind), static_cast<std::int16_t>(kind));
        AddProduct({10 + kind, code, code, 1, 2, 2});
    }
    const StockValueResult result = CalculateStockValues(db());
    QStringList listed;
    for (const StockValueRow& row : result.rows) {
        listed << row.Index;
        EXPECT_DOUBLE_EQ(row.Uusiarvo, 2) << row.Index.toStdString();
    }
    EXPECT_EQ(listed, QStringList({"K0", "K1", "K2", "K4"}));
    EXPECT_DOUBLE_EQ(result.totalNew, 8);
}

// Cancels once the given number of products has gone by.
class CancelAfter : public StockRunProgress {
public:
    explicit CancelAfter(int products) : limit_(products) {}
    void StartGroup(const QString&) override {}
    // Products are counted across groups, and once the limit is reached Cancelled stays true
    // however often the run asks.
    void Advance(int, int) override { ++seen_; }
    bool Cancelled() override { return seen_ >= limit_; }

private:
    int limit_;
    int seen_ = 0;
};

TEST_F(StockRunsTest, CancelledRunsKeepWhatWasDone) {
    const StockGroupValues group = AddGroup("A", "Myynti");
    AddGroup("B", "Raaka");
    AddProduct({1, "A", "1", 1, 1, 1});
    AddProduct({2, "A", "2", 1, 1, 1});
    AddProduct({3, "B", "3", 1, 1, 1});
    CancelAfter afterOne(1);
    const StockValueResult value = CalculateStockValues(db(), &afterOne);
    EXPECT_TRUE(value.cancelled);
    // The run stopped inside group A, and the group is still listed with what had been added up: 1
    // from the first product, where the full value would be 2. Group B was never reached.
    ASSERT_EQ(value.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(value.rows[0].Uusiarvo, 1);

    TDR3Raportti sheet(&database());
    sheet.PrepareWorkTable(QStringLiteral("RAP224"), 1);
    sheet.ClearWorkTable();
    // The count in a CancelAfter is not reset, so the second run needs a new one.
    CancelAfter sheetAfterOne(1);
    const CountingSheetResult made = MakeCountingSheet(db(), group, sheet, &sheetAfterOne);
    // A cancelled sheet is not rolled back, unlike a failed balance update: product 1 stays marked
    // and product 2 was not reached.
    EXPECT_TRUE(made.cancelled);
    EXPECT_EQ(made.rows, 1);
    EXPECT_EQ(Product(1).Inventaario, 1);
    EXPECT_EQ(Product(2).Inventaario, 0);
}

} // namespace
} // namespace orvel
