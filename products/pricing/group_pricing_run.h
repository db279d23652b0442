#pragma once

#include "data/products/stock_groups.h"

#include <QString>

#include <functional>
#include <vector>

namespace orvel {

class ProductPriceBatch;
class TVEK1Database;
struct ProductValues;

// What a run tells its progress window and asks of it.
class PricingProgress {
public:
    virtual ~PricingProgress() = default;
    // A group begins: the meter at 0 with the text.
    virtual void StartGroup(const QString& text) = 0;
    // After each product: done of count products of the group.
    virtual void Advance(int done, int count) = 0;
    // Lets pending events through and says whether "Peruuta" was pressed.
    virtual bool Cancelled() = 0;
    // A product that could not be written (its group is then rolled back).
    virtual void WriteFailed(const QString& number, const QString& name) = 0;
    // A product that another user holds (table and user as the lock names
    // them): it is passed over and the group goes on.
    virtual void Locked(const QString& number, const QString& table, const QString& user) = 0;
};

struct GroupRunResult {
    // Products changed in the groups that were committed.
    int changed = 0;
    // Keys of the groups that were committed (their rows are deselected).
    std::vector<QString> doneGroups;
    bool cancelled = false;
    // Groups rolled back after a failure.
    int failedGroups = 0;
};

// How much of a run stands or falls together.
enum class PricingScope {
    // Each group is one transaction; a product another user holds is passed
    // over and its group goes on.
    EachGroup,
    // The whole run is one transaction, for a change that must reach every
    // product exactly once (a new VAT rate): a failure, a cancel or a product
    // another user holds leaves every product as it was, so the run can
    // simply be made again.
    WholeRun
};

// Walks the products of the chosen stock groups and rewrites each with the
// step. The products of a group are read in key order through the group
// index, priced in memory, and only the changed ones are locked and written,
// as one set. "Peruuta" is seen while a group is priced and between groups,
// before anything of the group is written; a failed write rolls back what the
// scope holds together. A cancel ends the whole run; after a failure the run
// goes on with the next group when each group stands alone.
class GroupPricingRun {
public:
    using ProductStep = std::function<void(ProductValues& product, const StockGroupValues& group)>;

    explicit GroupPricingRun(TVEK1Database* database, PricingScope scope = PricingScope::EachGroup);

    GroupRunResult Run(const std::vector<StockGroupValues>& groups, const ProductStep& step, PricingProgress& progress);

private:
    enum class GroupOutcome { Done, Cancelled, Failed };
    GroupRunResult RunEachGroup(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                                PricingProgress& progress);
    GroupRunResult RunWhole(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                            PricingProgress& progress);
    // Prices and writes one group inside the caller's transaction.
    GroupOutcome PriceGroup(ProductPriceBatch& batch, const StockGroupValues& group, const ProductStep& step,
                            PricingProgress& progress, int& changed);

    TVEK1Database* database_;
    PricingScope scope_;
};

// The closing notice of a run: how many products were changed, and that the
// run was interrupted when it was.
QString GroupRunSummary(const GroupRunResult& result);

} // namespace orvel
