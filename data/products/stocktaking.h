#pragma once

#include "data/products/stock_groups.h"

#include <QDate>
#include <QString>

namespace orvel {

class TDR3Raportti;
class TVEK1Database;

// What a long pass over products tells its progress window and asks of it.
class StockRunProgress {
public:
    virtual ~StockRunProgress() = default;
    // A group begins: the meter at 0 with the caption.
    virtual void StartGroup(const QString& caption) = 0;
    // After each product: done of count.
    virtual void Advance(int done, int count) = 0;
    // Lets pending events through; true once "Peruuta" was pressed.
    virtual bool Cancelled() = 0;
};

// The unit cost a stocktaking row records: Keskihinta, or Ostohinta when
// Keskihinta is zero at PurchasePriceDecimals.
double StocktakingUnitCost(double keskihinta, double ostohinta);

// The counting sheet of one stock group. For every product of the group (in
// number order) that can be locked: its INVENTAR row is written (date, the
// balance as recorded and counted quantity, the unit cost), the product is
// marked as being counted (Inventaario 1), and a sheet row is appended to
// sheet (LISTA running from 1, NIMI number, TEKSTI1 name, TEKSTI2 the blank
// for the count, TEKSTI3 shelf place, SUMMA1 balance). A failed INVENTAR
// write leaves the product unmarked and off the sheet. Cancelling stops the
// pass; the products handled so far keep their rows and marks.
struct CountingSheetResult {
    int rows = 0;
    bool cancelled = false;
};
CountingSheetResult MakeCountingSheet(TVEK1Database* database, const StockGroupValues& group, TDR3Raportti& sheet,
                                      StockRunProgress* progress, QDate today = QDate::currentDate());

// The count list of one stock group: the work table emptied, then one row per
// product of the group that has an INVENTAR row (LISTA running, NIMI number,
// TEKSTI1 name, SUMMA1 recorded balance, SUMMA2 unit cost, SUMMA3 the count
// being entered (Valiarvo), SUMMA4 the applied count, SUMMA5 and SUMMA6
// shrinkage quantity and value, LASKUSUMMA counted stock value, LUKU1
// TuoteID). A failed append throws store::StoreError.
void LoadCountList(TVEK1Database* database, const StockGroupValues& group, TDR3Raportti& list);

// Makes every count of the list (SUMMA3) the product's balance, clears its
// being-counted mark and records the count in INVENTAR, all in one
// transaction: every product gets its new balance or none does. Afterwards
// the list's rows show the applied count and the shrinkage. Empty: nothing
// changes.
enum class BalanceUpdate { Updated, Empty, Failed };
BalanceUpdate UpdateStockBalances(TVEK1Database* database, TDR3Raportti& list);

// The shrinkage figures of an applied count, rounded to cents.
struct ShrinkageFigures {
    double quantity = 0; // counted less recorded
    double value = 0;    // unit cost times that quantity
    double stockValue = 0;
};
ShrinkageFigures ShrinkageOf(double recorded, double counted, double unitCost);

} // namespace orvel
