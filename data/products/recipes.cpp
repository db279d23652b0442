#include "data/products/recipes.h"

#include "data/data_log.h"
#include "data/products/product_dao.h"
#include "platform/store/connection.h"

#include <algorithm>
#include <map>

namespace orvel {

namespace {

template <class Table> void Ready(Table& table) {
    if (table.CreateTableIfMissing() != 0)
        throw store::StoreError(0, QStringLiteral("Taulua %1 ei voi luoda").arg(table.TableName));
    table.OpenTable();
}

void CancelEdit(TVEK1AFRTable& table) {
    try {
        const store::CursorState state = table.VEKTable->State();
        if (state == store::CursorState::Edit || state == store::CursorState::Insert)
            table.VEKTable->Cancel();
    } catch (...) {
        LogSwallowed("cancelling a recipe edit", table.TableName);
    }
}

// Runs body inside the open transaction of the connection, or inside one of
// its own that commits on 0 and rolls back otherwise.
template <class Body> int InTransaction(TVEK1Database* database, Body&& body) {
    store::Connection& connection = database->VEKSession()->Connection();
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
    Ready(products);
    for (std::int32_t id : ids) {
        if (found.count(id) != 0 || !products.GotoId(id))
            continue;
        COB1Tuotteet product;
        if (products.ReadInto(&product) == 0)
            found[id] = {product.Ryhmaindex, product.Tuotenumero, product.Tuotenimi, product.Yksikko};
    }
    return found;
}

} // namespace

CDAO1Reseptit::CDAO1Reseptit(TVEK1Database* database) : database_(database) {
    MakeTable(database);
    lines_ = std::make_unique<TDB1AResetuot>(database, false);
    Ready(*lines_);
}

CDAO1Reseptit::~CDAO1Reseptit() = default;

std::unique_ptr<DA3OrvelObj> CDAO1Reseptit::NewObject() {
    return std::make_unique<COB1Reseptit>();
}

std::unique_ptr<TVEK1AFRTable> CDAO1Reseptit::NewTable(TVEK1Database* database) {
    auto table = std::make_unique<TDB1AReseptit>(database, false);
    Ready(*table);
    return table;
}

TDB1AReseptit& CDAO1Reseptit::Recipes() {
    return static_cast<TDB1AReseptit&>(*Table);
}

TDB1AResetuot& CDAO1Reseptit::Lines() {
    return *lines_;
}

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

int CDAO1Reseptit::CalculateOne(COB1Reseptit& recipe) {
    try {
        TDB1AResetuot lines(database_, false);
        Ready(lines);
        CDAO1Tuotteet products(database_);
        return CalculateOwnCost(recipe, lines, products);
    } catch (...) {
        LogSwallowed("computing one recipe's own cost", QStringLiteral("RESEPTIT"));
        return 1;
    }
}

int CDAO1Reseptit::CalculateAll() {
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
                CancelEdit(recipes);
                break;
            }
        }
        recipes.VEKTable->First();
    } catch (...) {
        LogSwallowed("computing every recipe's own cost", recipes.TableName);
        CancelEdit(recipes);
        outcome = 1;
    }
    return outcome;
}

int CDAO1Reseptit::TransferPrices() {
    TDB1AReseptit& recipes = Recipes();
    bool any = false;
    bool failed = false;
    try {
        CDAO1Tuotteet products(database_);
        for (recipes.VEKTable->First(); !recipes.VEKTable->Eof(); recipes.VEKTable->Next()) {
            any = true;
            COB1Reseptit recipe;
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
    Ready(products);
    if (!products.GotoId(productId))
        return 0;
    try {
        products.VEKTable->Edit();
        products.VEKTable->FieldByName(QStringLiteral("Resepti")).SetInteger(value);
        products.VEKTable->Post();
        return 0;
    } catch (const store::StoreError& error) {
        qCWarning(lcData) << "writing the recipe flag of" << productId << "failed:" << error.message();
        CancelEdit(products);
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
        CancelEdit(recipes);
        return 1;
    }
    return 0;
}

int CDAO1Reseptit::DeleteRecipe(std::int32_t recipeProductId) {
    return InTransaction(database_, [&] {
        if (!Recipes().GotoId(recipeProductId) || Recipes().DeleteRecord() != 0)
            return 1;
        return WriteRecipeFlag(recipeProductId, 0);
    });
}

int CDAO1Reseptit::InsertLine(COB1Resetuot& line, std::int32_t recipeId) {
    if (line.ReseptiID == 0)
        line.ReseptiID = recipeId;
    return Lines().AppendObject(&line);
}

int CDAO1Reseptit::UpdateLine(COB1Resetuot& line) {
    TDB1AResetuot& lines = Lines();
    if (!lines.LocateKey({line.ReseptiID, line.TuoteID}, 2))
        return 1;
    COB1Resetuot stored;
    if (lines.EditReadInto(&stored) != 0)
        return 1;
    stored.Maara = line.Maara;
    if (lines.UpdateObject(&stored, 0) != 0) {
        CancelEdit(lines);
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
    std::vector<RecipeValues> recipes;
    TDB1AReseptit table(database, false);
    Ready(table);
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        COB1Reseptit recipe;
        if (table.ReadInto(&recipe) == 0)
            recipes.push_back(recipe);
    }
    std::vector<std::int32_t> ids;
    for (const RecipeValues& recipe : recipes)
        ids.push_back(recipe.TuoteID);
    const auto texts = ProductTextsOf(database, ids);
    std::vector<RecipeValues> listed;
    for (RecipeValues& recipe : recipes) {
        const auto found = texts.find(recipe.TuoteID);
        if (found == texts.end())
            continue;
        recipe.Ryhma = found->second.group;
        recipe.Tuotenumero = found->second.number;
        recipe.Tuotenimi = found->second.name;
        listed.push_back(recipe);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const RecipeValues& a, const RecipeValues& b) { return a.Tuotenumero < b.Tuotenumero; });
    return listed;
}

std::vector<RecipeLineRow> ListRecipeLines(TVEK1Database* database, std::int32_t recipeId) {
    std::vector<RecipeComponentValues> lines;
    TDB1AResetuot table(database, false);
    Ready(table);
    table.SetRangeInt(recipeId);
    for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
        COB1Resetuot line;
        if (table.ReadInto(&line) == 0)
            lines.push_back(line);
    }
    table.VEKTable->CancelRange();
    std::vector<std::int32_t> ids;
    for (const RecipeComponentValues& line : lines)
        ids.push_back(line.TuoteID);
    const auto texts = ProductTextsOf(database, ids);
    std::vector<RecipeLineRow> listed;
    for (RecipeComponentValues& line : lines) {
        const auto found = texts.find(line.TuoteID);
        if (found == texts.end())
            continue;
        line.Ryhma = found->second.group;
        line.Tuotenumero = found->second.number;
        line.Tuotenimi = found->second.name;
        listed.push_back({line, found->second.unit});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const RecipeLineRow& a, const RecipeLineRow& b) {
        return a.line.Tuotenumero < b.line.Tuotenumero;
    });
    return listed;
}

std::vector<RecipeBreakdownRow> RecipeBreakdown(TVEK1Database* database) {
    // The lines of the stored recipes only: a deleted recipe leaves its lines.
    std::vector<RecipeComponentValues> lines;
    TDB1AReseptit recipes(database, false);
    Ready(recipes);
    TDB1AResetuot table(database, false);
    Ready(table);
    for (recipes.VEKTable->First(); !recipes.VEKTable->Eof(); recipes.VEKTable->Next()) {
        COB1Reseptit recipe;
        if (recipes.ReadInto(&recipe) != 0)
            continue;
        table.SetRangeInt(recipe.TuoteID);
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Resetuot line;
            if (table.ReadInto(&line) == 0)
                lines.push_back(line);
        }
        table.VEKTable->CancelRange();
    }
    std::vector<std::int32_t> ids;
    for (const RecipeComponentValues& line : lines) {
        ids.push_back(line.ReseptiID);
        ids.push_back(line.TuoteID);
    }
    const auto texts = ProductTextsOf(database, ids);
    std::vector<RecipeBreakdownRow> rows;
    for (const RecipeComponentValues& line : lines) {
        const auto recipe = texts.find(line.ReseptiID);
        const auto component = texts.find(line.TuoteID);
        if (recipe == texts.end() || component == texts.end())
            continue;
        rows.push_back({recipe->second.group, recipe->second.number, component->second.group, component->second.number,
                        line.Maara});
    }
    return rows;
}

} // namespace orvel
