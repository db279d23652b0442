#pragma once

#include "data/products/stock_groups.h"

#include <QString>

#include <functional>
#include <vector>

namespace orvel {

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

// Walks the products of the chosen stock groups and rewrites each with the
// step. Each group is one transaction: its products are read in key order
// through the group index, priced in memory, and only the changed ones are
// locked and written, as one set. "Peruuta" is seen while a group is priced
// and between groups, before anything of the group is written; a failed
// write rolls the group back. So a group is either wholly done or as it was.
// A cancel ends the whole run; after a failure the run goes on with the next
// group.
class GroupPricingRun {
public:
    using ProductStep = std::function<void(ProductValues& product, const StockGroupValues& group)>;

    explicit GroupPricingRun(TVEK1Database* database);

    GroupRunResult Run(const std::vector<StockGroupValues>& groups, const ProductStep& step, PricingProgress& progress);

private:
    enum class GroupOutcome { Done, Cancelled, Failed };
    GroupOutcome RunGroup(const StockGroupValues& group, const ProductStep& step, PricingProgress& progress,
                          int& changed);

    TVEK1Database* database_;
};

// The closing notice of a run: how many products were changed, and that the
// run was interrupted when it was.
QString GroupRunSummary(const GroupRunResult& result);

} // namespace orvel
