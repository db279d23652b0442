/*
 * Keeps recipes in two tables, a header row per recipe product and its component lines, and marks
 * the product of a stored recipe with a flag. Costs move in two steps: CalculateAll works out each
 * recipe's cost from its lines and stores it in the header, and TransferPrices then copies the
 * stored cost to the product, so a transfer without a fresh calculation passes on old figures. The
 * class methods share the cursors behind Recipes() and Lines() and move them as they work. The
 * list functions at the end open tables of their own, join in the product texts in memory and
 * leave out rows whose product is missing.
 */
#include "data/products/recipes.h"

#include "data/data_log.h"
#include "data/products/product_dao.h"
#include "data/products/stock_table_steps.h"
#include "platform/store/connection.h"

#include <algorithm>
#include <map>

namespace orvel {

namespace {

// Runs body inside the open transaction of the connection, or inside one of
// its own that commits on 0 and rolls back otherwise.
template <class Body> int InTransaction(TVEK1Database* database, Body&& body) {
    store::Connection& connection = database->VEKSession()->Connection();
    // With a transaction already open, the result goes straight back and whoever opened it decides
    // on commit or rollback. An exception from body also passes through here, since the try block
    // starts further down.
    if (connection.InTransaction())
        return body();
    try {
        store::TransactionScope scope(connection);
        const int result = body();
        if (result == 0)
            scope.Commit();
        else
            scope.Rollback();
        return result;
    } catch (...) {
        // An exception becomes result 1, so callers of a write have one way of seeing failure.
        LogSwallowed("a recipe write", QStringLiteral("RESEPTIT"));
        return 1;
    }
}

struct ProductTexts {
    QString group;
    QString number;
    QString name;
    QString unit;
};

// The products of the given ids that exist.
std::map<std::int32_t, ProductTexts> ProductTextsOf(TVEK1Database* database, const std::vector<std::int32_t>& ids) {
    std::map<std::int32_t, ProductTexts> found;
    TDB1ATuotteet products(database, false);
    OpenOrCreate(products);
    for (std::int32_t id : ids) {
        // Ids may repeat. A product already in the map is not looked up again, so the ids 100, 7,
        // 100, 8 read product 100 once.
        if (found.count(id) != 0 || !products.GotoId(id))
            continue;
        COB1Tuotteet product;
        // A product that is there but cannot be read stays out of the map, and callers then treat
        // it like a missing one.
        if (products.ReadInto(&product) == 0)
            found[id] = {product.Ryhmaindex, product.Tuotenumero, product.Tuotenimi, product.Yksikko};
    }
    return found;
}

// Every row of the table (within its range) as values.
template <class Object, class Values, class Table> std::vector<Values> ReadRows(Table& table) {
    // Walks the table's own cursor to the end, so a caller wanting part of the table sets the
    // range first. Rows that cannot be read are skipped without a sign to the caller, and
    // push_back keeps only the Values part of each Object.
    std::vector<Values> rows;
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        Object row;
        if (table.ReadInto(&row) == 0)
            rows.push_back(row);
    }
    return rows;
}

// The rows given the group, number and name of their product, each made into
// a listed row; a row whose product is gone is left out of the list.
template <class Values, class Make> auto NamedByProduct(TVEK1Database* database, std::vector<Values>& rows, Make make) {
    std::vector<std::int32_t> ids;
    for (const Values& row : rows)
        ids.push_back(row.TuoteID);
    const auto texts = ProductTextsOf(database, ids);
    // The call inside decltype is never run, it only supplies the element type, so empty rows or
    // an empty map do no harm here.
    std::vector<decltype(make(rows.front(), texts.begin()->second))> listed;
    // Rows keep their incoming order, which the callers' stable sorts then use to settle equal
    // product numbers.
    for (Values& row : rows) {
        const auto found = texts.find(row.TuoteID);
        if (found == texts.end())
            continue;
        row.Ryhma = found->second.group;
        row.Tuotenumero = found->second.number;
        row.Tuotenimi = found->second.name;
        listed.push_back(make(row, found->second));
    }
    return listed;
}

} // namespace

CDAO1Reseptit::CDAO1Reseptit(TVEK1Database* database) : database_(database) {
    MakeTable(database);
    lines_ = std::make_unique<TDB1AResetuot>(database, false);
    OpenOrCreate(*lines_);
}

CDAO1Reseptit::~CDAO1Reseptit() = default;

std::unique_ptr<DA3OrvelObj> CDAO1Reseptit::NewObject() {
    return std::make_unique<COB1Reseptit>();
}

std::unique_ptr<TVEK1AFRTable> CDAO1Reseptit::NewTable(TVEK1Database* database) {
    auto table = std::make_unique<TDB1AReseptit>(database, false);
    OpenOrCreate(*table);
    return table;
}

// The cast relies on Table being the TDB1AReseptit that NewTable makes; a change of type there
// must be followed here.
TDB1AReseptit& CDAO1Reseptit::Recipes() {
    return static_cast<TDB1AReseptit&>(*Table);
}

TDB1AResetuot& CDAO1Reseptit::Lines() {
    return *lines_;
}

// Limits the given line table to the recipe's TuoteID and adds up price times quantity. Two units
// at 1.50 and three at 0.40 give 3.00 + 1.20 = 4.20. Only the object is changed; storing it is
// left to the caller.
int CDAO1Reseptit::CalculateOwnCost(COB1Reseptit& recipe, TDB1AResetuot& lines, CDAO1Tuotteet& products) {
    double sum = 0;
    int outcome = 0;
    try {
        lines.SetRangeInt(recipe.TuoteID);
        for (lines.VEKTable->First(); !lines.VEKTable->Eof(); lines.VEKTable->Next()) {
            COB1Resetuot line;
            // A line that cannot be read would leave the sum short: the price
            // is then not changed at all.
            if (lines.ReadInto(&line) != 0) {
                // The loop goes on after a failure so that it still reaches CancelRange; outcome
                // stays 1 and the short sum is dropped.
                outcome = 1;
                continue;
            }
            sum += products.GetCostPrice(line.TuoteID) * line.Maara;
        }
        lines.VEKTable->CancelRange();
    } catch (...) {
        LogSwallowed("computing a recipe's own cost", lines.TableName);
        outcome = 1;
    }
    if (outcome == 0)
        recipe.Omakustannushinta = sum;
    return outcome;
}

// Uses its own line table, so the position and range of Lines() stay as they were. The new cost is
// only in the object until UpdateRecipe writes it.
int CDAO1Reseptit::CalculateOne(COB1Reseptit& recipe) {
    try {
        TDB1AResetuot lines(database_, false);
        OpenOrCreate(lines);
        CDAO1Tuotteet products(database_);
        return CalculateOwnCost(recipe, lines, products);
    } catch (...) {
        LogSwallowed("computing one recipe's own cost", QStringLiteral("RESEPTIT"));
        return 1;
    }
}

int CDAO1Reseptit::CalculateAll() {
    // Each pass overwrites this, so the starting 1 survives only when the table has no recipes.
    int outcome = 1;
    TDB1AReseptit& recipes = Recipes();
    try {
        CDAO1Tuotteet products(database_);
        for (recipes.VEKTable->First(); !recipes.VEKTable->Eof(); recipes.VEKTable->Next()) {
            COB1Reseptit recipe;
            outcome = recipes.EditReadInto(&recipe);
            if (outcome == 0)
                outcome = CalculateOwnCost(recipe, Lines(), products);
            if (outcome == 0)
                outcome = recipes.UpdateObject(&recipe, 0);
            if (outcome != 0) {
                // The row was opened for editing by EditReadInto, so the edit is dropped before
                // the loop is left.
                CancelPendingEdit(recipes, "cancelling a recipe edit");
                break;
            }
        }
        recipes.VEKTable->First();
    } catch (...) {
        LogSwallowed("computing every recipe's own cost", recipes.TableName);
        CancelPendingEdit(recipes, "cancelling a recipe edit");
        outcome = 1;
    }
    return outcome;
}

// Reads the costs as stored and calculates nothing. The two flags keep an empty table apart from a
// failed row: 0 needs at least one recipe and no failure.
int CDAO1Reseptit::TransferPrices() {
    TDB1AReseptit& recipes = Recipes();
    bool any = false;
    bool failed = false;
    try {
        CDAO1Tuotteet products(database_);
        for (recipes.VEKTable->First(); !recipes.VEKTable->Eof(); recipes.VEKTable->Next()) {
            any = true;
            COB1Reseptit recipe;
            // The read comes first in the condition, so a recipe that could not be read never has
            // its cost sent to a product.
            if (recipes.ReadInto(&recipe) != 0 ||
                products.SetCostPrices(recipe.TuoteID, 0, recipe.Omakustannushinta) != 0)
                failed = true;
        }
        recipes.VEKTable->First();
    } catch (...) {
        LogSwallowed("transferring own costs to products", recipes.TableName);
        failed = true;
    }
    return any && !failed ? 0 : 1;
}

int CDAO1Reseptit::WriteRecipeFlag(std::int32_t productId, std::int16_t value) {
    TDB1ATuotteet products(database_, false);
    OpenOrCreate(products);
    // A missing product counts as done, which lets the recipe of a product that is gone still be
    // deleted.
    if (!products.GotoId(productId))
        return 0;
    try {
        products.VEKTable->Edit();
        // Sets this one field directly instead of writing a whole product object, so WriteFields
        // and the values it derives are not involved.
        products.VEKTable->FieldByName(QStringLiteral("Resepti")).SetInteger(value);
        products.VEKTable->Post();
        return 0;
    } catch (const store::StoreError& error) {
        // Only store errors are handled here; other exceptions travel up to InTransaction. The 1
        // returned below makes a transaction opened there roll back the recipe row too.
        qCWarning(lcData) << "writing the recipe flag of" << productId << "failed:" << error.message();
        CancelPendingEdit(products, "cancelling a recipe edit");
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
}

int CDAO1Reseptit::InsertRecipe(COB1Reseptit& recipe) {
    return InTransaction(database_, [&] {
        if (Recipes().AppendObject(&recipe) != 0)
            return 1;
        return WriteRecipeFlag(recipe.TuoteID, 1);
    });
}

int CDAO1Reseptit::ReadRecipe(std::int32_t recipeProductId, COB1Reseptit& recipe) {
    if (!Recipes().GotoId(recipeProductId))
        return 1;
    return Recipes().ReadInto(&recipe);
}

// Reads the stored row, changes two fields and writes it back, so the other fields of the caller's
// object have no effect.
int CDAO1Reseptit::UpdateRecipe(COB1Reseptit& recipe) {
    TDB1AReseptit& recipes = Recipes();
    if (!recipes.GotoId(recipe.TuoteID))
        return 1;
    COB1Reseptit stored;
    if (recipes.EditReadInto(&stored) != 0)
        return 1;
    // Only what the editor sets; the carried fields stay as read.
    stored.Omakustannushinta = recipe.Omakustannushinta;
    stored.Restoim = recipe.Restoim;
    if (recipes.UpdateObject(&stored, 0) != 0) {
        CancelPendingEdit(recipes, "cancelling a recipe edit");
        return 1;
    }
    return 0;
}

// The row must be found before DeleteRecord, which works on the current row. Since the lines stay
// under their ReseptiID, a recipe inserted later for the same product has them again.
int CDAO1Reseptit::DeleteRecipe(std::int32_t recipeProductId) {
    return InTransaction(database_, [&] {
        if (!Recipes().GotoId(recipeProductId) || Recipes().DeleteRecord() != 0)
            return 1;
        return WriteRecipeFlag(recipeProductId, 0);
    });
}

int CDAO1Reseptit::InsertLine(COB1Resetuot& line, std::int32_t recipeId) {
    // Fills the caller's own object, and a ReseptiID that is already set wins over recipeId.
    if (line.ReseptiID == 0)
        line.ReseptiID = recipeId;
    return Lines().AppendObject(&line);
}

// The line is found by recipe and component together and only its quantity is written. Exchanging
// the component therefore takes a DeleteLine and an InsertLine.
int CDAO1Reseptit::UpdateLine(COB1Resetuot& line) {
    TDB1AResetuot& lines = Lines();
    if (!lines.LocateKey({line.ReseptiID, line.TuoteID}, 2))
        return 1;
    COB1Resetuot stored;
    if (lines.EditReadInto(&stored) != 0)
        return 1;
    stored.Maara = line.Maara;
    if (lines.UpdateObject(&stored, 0) != 0) {
        CancelPendingEdit(lines, "cancelling a recipe edit");
        return 1;
    }
    return 0;
}

int CDAO1Reseptit::DeleteLine(std::int32_t recipeId, std::int32_t componentId) {
    TDB1AResetuot& lines = Lines();
    if (!lines.LocateKey({recipeId, componentId}, 2))
        return 1;
    return lines.DeleteRecord();
}

std::vector<RecipeValues> ListRecipes(TVEK1Database* database) {
    TDB1AReseptit table(database, false);
    OpenOrCreate(table);
    std::vector<RecipeValues> recipes = ReadRows<COB1Reseptit, RecipeValues>(table);
    std::vector<RecipeValues> listed =
        NamedByProduct(database, recipes, [](const RecipeValues& recipe, const ProductTexts&) { return recipe; });
    // Product numbers are compared as text, so "10" comes before "9".
    std::stable_sort(listed.begin(), listed.end(),
                     [](const RecipeValues& a, const RecipeValues& b) { return a.Tuotenumero < b.Tuotenumero; });
    return listed;
}

std::vector<RecipeLineRow> ListRecipeLines(TVEK1Database* database, std::int32_t recipeId) {
    TDB1AResetuot table(database, false);
    OpenOrCreate(table);
    // The range has to be set before ReadRows, which would otherwise return the lines of every
    // recipe.
    table.SetRangeInt(recipeId);
    std::vector<RecipeComponentValues> lines = ReadRows<COB1Resetuot, RecipeComponentValues>(table);
    table.VEKTable->CancelRange();
    std::vector<RecipeLineRow> listed =
        NamedByProduct(database, lines, [](const RecipeComponentValues& line, const ProductTexts& product) {
            // The unit is added here because NamedByProduct fills in only group, number and name.
            return RecipeLineRow{line, product.unit};
        });
    std::stable_sort(listed.begin(), listed.end(), [](const RecipeLineRow& a, const RecipeLineRow& b) {
        return a.line.Tuotenumero < b.line.Tuotenumero;
    });
    return listed;
}

// Collects the lines first and then fetches the product texts for all of them in one call, instead
// of looking them up recipe by recipe.
std::vector<RecipeBreakdownRow> RecipeBreakdown(TVEK1Database* database) {
    // The lines of the stored recipes only: a deleted recipe leaves its lines.
    std::vector<RecipeComponentValues> lines;
    TDB1AReseptit recipes(database, false);
    OpenOrCreate(recipes);
    TDB1AResetuot table(database, false);
    OpenOrCreate(table);
    for (const RecipeValues& recipe : ReadRows<COB1Reseptit, RecipeValues>(recipes)) {
        table.SetRangeInt(recipe.TuoteID);
        for (const RecipeComponentValues& line : ReadRows<COB1Resetuot, RecipeComponentValues>(table))
            lines.push_back(line);
        table.VEKTable->CancelRange();
    }
    std::vector<std::int32_t> ids;
    for (const RecipeComponentValues& line : lines) {
        // Both ends of the line are products: ReseptiID is the TuoteID of the recipe's product.
        ids.push_back(line.ReseptiID);
        ids.push_back(line.TuoteID);
    }
    const auto texts = ProductTextsOf(database, ids);
    std::vector<RecipeBreakdownRow> rows;
    for (const RecipeComponentValues& line : lines) {
        const auto recipe = texts.find(line.ReseptiID);
        const auto component = texts.find(line.TuoteID);
        // One missing end is enough to drop the line, as the row needs the texts of both.
        if (recipe == texts.end() || component == texts.end())
            continue;
        rows.push_back({recipe->second.group, recipe->second.number, component->second.group, component->second.number,
                        line.Maara});
    }
    return rows;
}

} // namespace orvel
