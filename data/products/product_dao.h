#pragma once

#include "data/frames/older_dao.h"
#include "data/products/product_tables.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class COB1Ostorivi;

// The product data-access object: every stock movement of the program is
// written through it, and the product list, lookups, texts, suppliers and
// recipes use its finders and flag writers.
//
// Writing: each operation writes only the figures it changes (Edit, the
// fields, Post), so the product's change stamp Viimmuutos stays; every write
// runs inside the caller's open transaction of the store, or, when none is
// open, inside one of its own that commits or rolls back with its result. An
// operation that fails (result 1) has written nothing, also when it had
// booked part of a recipe: what it wrote is taken back, so the caller may
// retry it or roll its transaction back. A lock or engine error has shown its
// message (ShowParadoxTableError) before 1 is returned.
//
// Quantities and money are doubles; results are 0 done, 1 failed.
class CDAO1Tuotteet : public CVEK1Dao {
public:
    // Table made on first use on the session's module 4 and owned.
    CDAO1Tuotteet();
    // The caller's table (it stays open and the caller's): bookings then run
    // on the caller's table and session.
    explicit CDAO1Tuotteet(TDB1ATuotteet* table);
    // Table made at once on database and owned.
    explicit CDAO1Tuotteet(TVEK1Database* database);
    ~CDAO1Tuotteet() override;

    std::unique_ptr<DA3OrvelObj> NewObject() override;
    // Created when missing, opened.
    std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) override;
    QString GetKeyFieldName() override { return QStringLiteral("TUOTENIMI"); }

    // The product table, opened.
    TDB1ATuotteet* Products();

    // Readers of the current row (the caller has positioned the table).
    std::unique_ptr<COB1Tuotteet> GetCurrent();
    double GetStockQty();
    std::int16_t GetLeadTimeDays();
    QString GetBarcode();

    // Ostohinta, or Keskihinta when Ostohinta is zero at 2 decimals (the
    // recipe own cost); 0 when the product is not there. A product that
    // cannot be read throws the store's error: a 0 would pass for its cost.
    double GetCostPrice(std::int32_t id);
    // which 0 writes Keskihinta and Ostohinta, 1 only Keskihinta, 2 only
    // Ostohinta. 0 also when the product is not there (nothing written); 1
    // when the write failed.
    int SetCostPrices(std::int32_t id, int which, double value);

    // Reserves (qty > 0) or releases (qty < 0). cost gets the booking cost
    // (Keskihinta, or Ostohinta when Keskihinta is zero at 2 decimals) unless
    // qty is zero at 2 decimals, which books nothing and gives 0. Varattu never
    // goes below 0. A recipe product books what its own free stock does not
    // cover on its components (BookWithRecipe).
    int AddReserved(std::int32_t id, double& cost, double qty);
    // Takes out of stock (qty > 0) or returns to it (qty < 0); the stock may go
    // negative. Otherwise as AddReserved.
    int TakeFromStock(std::int32_t id, double& cost, double qty);
    // An arrival of the purchase row's quantity, with the weighted average
    // price (UpdateAveragePriceOnArrival). fromOrderSave 1: Hinta is a unit
    // price and the quantity on order was already released; 0 (the arrival
    // list): Hinta is the row total and the quantity on order is released here.
    // rate is the order's currency rate (markkas per unit of the currency).
    int ReceiveArrival(const COB1Ostorivi& row, std::uint8_t fromOrderSave, double rate);
    // Tilattuna += qty, 0 when the sum is below -0.0001.
    int AddOnOrder(std::int32_t id, double qty);
    // Varastossa += qty without touching the prices.
    int AddToStock(std::int32_t id, double qty);

    // Stock figures of the current row. Read: Varastossa, Varattu,
    // Halytysraja, Tilattuna, Tilausera (after Edit when editFirst is 1).
    // Write (Edit first when editFirst is 1 and not yet editing): reads
    // Keskihinta and Ostohinta into the object, writes the five figures (a
    // negative Varattu becomes 0, in the object too) and Varastoarvo, posts.
    // 1 when the engine failed (an edit begun here is cancelled).
    int ReadStockFigures(COB1Tuotteet* product, std::uint8_t editFirst);
    int WriteStockFigures(COB1Tuotteet* product, std::uint8_t editFirst);

    // Quantity times Keskihinta, or Ostohinta when Keskihinta is zero at
    // PurchasePriceDecimals; never negative; rounded half away to
    // PurchasePriceDecimals (the rule of COB1Tuotteet::StockValue).
    static double StockValueOf(double ostohinta, double keskihinta, double quantity);

    // Class-level operations: each works on a table of its own on the
    // session's module 4 unless a table is given.
    static std::unique_ptr<COB1Tuotteet> ProductFromTableRow(OlderTableCursor* component);
    // The product of the group key (an absent key is the empty text) whose
    // Tuoteindex equals number without regard to case, or null. The table is
    // left on its primary index without a range.
    static std::unique_ptr<COB1Tuotteet> FindByGroupAndNumber(const QString& groupKey, const QString& number,
                                                              TDB1ATuotteet* table = nullptr);
    // TuoteID of the last product in id order; 0 when there is none.
    static std::int32_t LastProductId();
    // Resepti := value; nothing when the product is not there; a failure is
    // logged.
    static void SetRecipeFlag(std::int32_t id, std::int16_t value);
    // Lisakentta |= bits (on 1) or &= ~bits; 0 written, 1 not found or failed.
    static int SetExtraFlagBits(std::int32_t id, std::int16_t bits, std::uint8_t on);

private:
    enum class Booking { Reserve, Take };
    int Book(std::int32_t id, double& cost, double qty, Booking mode);
    // The recipe product is the current row, in edit state.
    int BookWithRecipe(std::int32_t id, Booking mode, double qty);
    // Books qty x Maara of every line of the recipe; on a failure takes back
    // what it booked and gives 1.
    int BookComponents(std::int32_t recipeId, Booking mode, double qty);
    bool Position(std::int32_t id);
    // Finds product id, edits its row, runs change on it and posts the row
    // when change gives 0, inside the caller's transaction or one of its own.
    // A missing product gives whenMissing; any failure is logged (what,
    // field) and gives 1 with the edit cancelled.
    int EditProductRow(std::int32_t id, int whenMissing, const char* what, const QString& field,
                       const std::function<int(TDB1ATuotteet&)>& change);
    TDB1ATuotteet* Components();

    std::unique_ptr<TDB1ATuotteet> components_;
};

} // namespace orvel
