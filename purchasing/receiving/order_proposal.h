#pragma once

#include "data/products/stock_groups.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

class TDB1AVartilli;
class TVEK1Database;

// What the quantity to order is for a product whose free stock over its alarm
// limit is freeStock (below 0: to be ordered). Without a batch (zero at 2
// decimals, or negative: a negative batch cannot round a shortage up) the
// shortage itself; otherwise the smallest positive multiple of the batch that
// lifts the free stock above 0, so a shortage of exactly one batch orders two.
double OrderProposalQuantity(double freeStock, double batch);

// What the build tells its progress window and asks of it.
class OrderProposalProgress {
public:
    virtual ~OrderProposalProgress() = default;
    // A group begins: the meter at 0 with the text.
    virtual void StartGroup(const QString& text) = 0;
    // After each product: the meter in per cent of the group.
    virtual void SetPercent(int percent) = 0;
    // Lets pending events through and says whether "Peruuta" was pressed.
    virtual bool Cancelled() = 0;
};

struct OrderProposalResult {
    int rows = 0;
    // Keys (Ryhmaindex) of the groups whose products were all gone through.
    std::vector<QString> doneGroups;
    // The build stopped at a cancel or a failed append; the rows appended stay.
    bool stopped = false;
};

// Fills the (empty) order list with one row per product of the groups whose
// free stock is below 0: the wanted delivery date today plus the product's
// delivery time, no supplier. The groups' products are read first, in one
// pass and without locks, each group's in the group index's order. A failed
// append (a second product with the same group and number) or a cancel stops
// the build; the rows appended until then stay. On a server the rows go in
// batches, each group's when the group ends (a group counts as done once its
// rows are written), so a failed append may be found at the end of its group:
// the rows before it stay as well, and rows counts the rows written. The rows
// are committed together when the build ends; when reading or the commit
// fails, nothing stays and the result says so. today is a day number.
OrderProposalResult BuildOrderProposal(const std::vector<StockGroupValues>& groups, TDB1AVartilli& list,
                                       TVEK1Database* products, int today, OrderProposalProgress* progress = nullptr);

} // namespace orvel
