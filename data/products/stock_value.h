#pragma once

#include <QString>

#include <vector>

namespace orvel {

class StockRunProgress;
class TVEK1Database;

// The stock value of one stock group as the stock-value window shows it.
struct StockValueRow {
    QString Index; // the group's Ryhmaindex
    QString Ryhma;
    QString Ryhmanimi;
    double Uusiarvo = 0;  // the value in stock now
    double Vanhaarvo = 0; // the value saved at the last confirmed close
    // Uusiarvo less Vanhaarvo, rounded to cents.
    double Erotus() const;
};

struct StockValueResult {
    std::vector<StockValueRow> rows; // in group key order
    double totalNew = 0;
    double totalOld = 0;
    bool cancelled = false;
    double TotalChange() const;
};

// The value of one product's stock as the stock value sums it: Keskihinta, or
// Ostohinta when Keskihinta is zero at PurchasePriceDecimals, times the
// quantity, rounded to cents; a negative value counts as 0.
double ProductStockValue(double keskihinta, double ostohinta, double quantity);

// The value of every stock group except those of kind 3 (Työhinnasto), with
// the values saved last time (0 for a group never saved). Every run starts
// from nothing. A cancel keeps the groups done so far, the interrupted one
// with the part of its products summed. Engine errors pass out.
StockValueResult CalculateStockValues(TVEK1Database* database, StockRunProgress* progress = nullptr);

// Makes the shown new values the saved old values of the next run: a group
// not yet in VARAARVO gets a row, an existing row only its Vanhaarvo. A row
// that cannot be locked or written keeps its old content (its message has
// been shown) and the others are saved; 1 when any was not saved.
int SaveStockValues(TVEK1Database* database, const std::vector<StockValueRow>& rows,
                    StockRunProgress* progress = nullptr);

} // namespace orvel
