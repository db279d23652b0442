#pragma once

#include "data/frames/older_dao.h"
#include "data/products/product_tables.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class CDAO1Tuotteet;

// The recipe register: RESEPTIT holds one header per recipe product,
// RESETUOT its component lines. Results are 0 done, 1 failed; a lock or
// duplicate-key error has shown its table message before 1 comes back.
class CDAO1Reseptit : public CVEK1Dao {
public:
    // Both tables on database, created when missing and opened.
    explicit CDAO1Reseptit(TVEK1Database* database);
    ~CDAO1Reseptit() override;

    std::unique_ptr<DA3OrvelObj> NewObject() override;
    std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) override;
    QString GetKeyFieldName() override { return QStringLiteral("TUOTENUMERO"); }

    TDB1AReseptit& Recipes();
    TDB1AResetuot& Lines();

    // Sum of the components' cost prices (CDAO1Tuotteet::GetCostPrice) times
    // their quantities, unrounded, into Omakustannushinta. A recipe without
    // lines costs 0; a component whose product is gone adds 0. 1, with the
    // price left as it was, when a line cannot be read.
    int CalculateOwnCost(COB1Reseptit& recipe, TDB1AResetuot& lines, CDAO1Tuotteet& products);
    int CalculateOne(COB1Reseptit& recipe);
    // Every recipe recomputed and written, in key order; the first failure
    // stops the run (the recipes before it stay written). No recipes: 1.
    int CalculateAll();
    // Every recipe's own cost written into its product's Keskihinta and
    // Ostohinta. A recipe that cannot be read or whose product cannot be
    // written makes the result 1 and the run goes on with the next; a recipe
    // whose product is gone is passed over. No recipes: 1.
    int TransferPrices();

    // Appends the recipe and, only when that succeeded, sets its product's
    // Resepti flag, both in one transaction.
    int InsertRecipe(COB1Reseptit& recipe);
    // Writes own cost and action of the stored recipe of recipe.TuoteID.
    int UpdateRecipe(COB1Reseptit& recipe);
    // Deletes the recipe and clears its product's flag; its lines stay.
    int DeleteRecipe(std::int32_t recipeProductId);
    // The stored recipe of the product; 1 when there is none.
    int ReadRecipe(std::int32_t recipeProductId, COB1Reseptit& recipe);

    // A line without ReseptiID takes recipeId. A component twice in a recipe
    // is refused by the key ("Reseptin tuote on jo olemassa !!!").
    int InsertLine(COB1Resetuot& line, std::int32_t recipeId);
    int UpdateLine(COB1Resetuot& line);
    int DeleteLine(std::int32_t recipeId, std::int32_t componentId);

private:
    // Resepti of the product := value, inside the caller's transaction.
    int WriteRecipeFlag(std::int32_t productId, std::int16_t value);

    TVEK1Database* database_;
    std::unique_ptr<TDB1AResetuot> lines_;
};

// A recipe line as the lines window lists it: the component's texts and unit.
struct RecipeLineRow {
    RecipeComponentValues line;
    QString Yksikko;
};

// Recipes whose product exists, with the product's group, number and name,
// ordered by product number.
std::vector<RecipeValues> ListRecipes(TVEK1Database* database);
// The lines of one recipe whose component exists, ordered by product number.
std::vector<RecipeLineRow> ListRecipeLines(TVEK1Database* database, std::int32_t recipeId);

// One line of the recipe breakdown: recipe and component by group and number.
struct RecipeBreakdownRow {
    QString recipeGroup;
    QString recipeNumber;
    QString componentGroup;
    QString componentNumber;
    double quantity = 0;
};

// Every line whose recipe product and component both exist: recipes in
// TuoteID order, lines in key order.
std::vector<RecipeBreakdownRow> RecipeBreakdown(TVEK1Database* database);

} // namespace orvel
