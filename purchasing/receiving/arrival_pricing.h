#pragma once

#include "purchasing/receiving/arrival_receiving.h"
#include "purchasing/receiving/row_transaction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace orvel {

class COB1Ostorivi;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;
struct ProductValues;

// Where the price of an unpriced arrival comes from.
enum class PriceBasis { PurchasePrice = 0, FactoryPrice = 1 };

// The row total of quantity at the product's price, not rounded. Purchase
// price: Maara x Ostohinta. Factory price: Tehdashinta converted by the rate
// (a rate zero at 5 decimals converts nothing: the start value is then the
// row's current Hinta), less Tehdasalennus per cent, divided by Hintakerroin
// (each step only when its figure is not zero at 2 decimals), times Maara.
double PricedRowTotal(const COB1Ostorivi& row, const ProductValues& product, PriceBasis basis, double rate);

// What the row totals are multiplied by to carry the extra costs of the
// delivery: 1 + extra costs without their VAT / total, or 1 when either is
// zero at 2 decimals. vatPercent 0 at 2 decimals: the costs carry no VAT.
double ExtraCostFactor(double total, double extraCosts, double vatPercent);

// The product's average price once the row is counted as priced on arrival,
// from the stock (Luku 1) and the average price (Luku 2) just before it; not
// rounded. Where the figures give none, current (the product's Keskihinta).
double AverageAfterPricing(const COB1Ostorivi& row, double current);

struct PricingOutcome {
    // Rows priced, in the order given; the first failing row ends the run.
    int priced = 0;
    double total = 0;
    bool failed = false;
};

struct ProcessingOutcome {
    // Rows processed, in the order given (their selection goes).
    std::vector<PurchaseRowKey> processed;
    // Of those, the rows moved into OSTORIVI (gone from Sapeihin).
    std::vector<PurchaseRowKey> moved;
    bool failed = false;
};

// The commands over the arrivals awaiting a price (Sapeihin).
class ArrivalPricing {
public:
    explicit ArrivalPricing(TVEK1Database* older, TVEK3Database* newer = nullptr);
    ~ArrivalPricing();

    // Writes each row's total at the basis (PricedRowTotal); ends at the first
    // row that cannot be read, has no product or cannot be written.
    PricingOutcome PriceRows(const std::vector<PurchaseRowKey>& rows, PriceBasis basis, double rate);
    // Multiplies each row's total by factor; a row that cannot be read or
    // written is passed over.
    void SpreadExtraCosts(const std::vector<PurchaseRowKey>& rows, double factor);

    // Processes the rows in order, each in one transaction: the product's
    // average price (AverageAfterPricing), that price as the cost price of
    // every sales row of the product dated on or after the arrival date, and,
    // when the row has a price, its move into OSTORIVI with its unit price.
    // An unpriced row stays in Sapeihin. The run ends at the first row that
    // fails or has no arrival date. Then the margin of each sales document
    // whose rows were changed is summed again from all its rows.
    ProcessingOutcome ProcessRows(const std::vector<PurchaseRowKey>& rows);

    void FailAfterStep(std::optional<RowStep> step) { failAfter_ = step; }

private:
    int ProcessRow(const PurchaseRowKey& key, bool& moved, std::set<std::int32_t>& documents);
    void RecomputeMargins(const std::set<std::int32_t>& documents);

    TVEK1Database* older_;
    TVEK3Database* newer_;
    std::unique_ptr<TDB1ATuotteet> products_;
    std::optional<RowStep> failAfter_;
};

} // namespace orvel
