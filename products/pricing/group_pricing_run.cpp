/*
 * Applies a caller's pricing step to the products of the chosen stock groups and stores those that
 * changed, with one transaction for each group or one for the whole run. Both ways go through
 * PriceGroup, which calculates a group in memory, then locks and writes its rows. PriceGroup never
 * commits: its caller does so on Done alone, and a transaction left without a commit is undone.
 * Counts and finished groups in the result therefore describe committed work only.
 */
#include "products/pricing/group_pricing_run.h"

#include "data/frames/older_database.h"
#include "data/products/product_price_batch.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "products/products_logging.h"

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

// Products priced between two looks at "Peruuta": letting events through
// after every product would cost more than the pricing itself.
constexpr int kCancelCheckEvery = 256;

} // namespace

GroupPricingRun::GroupPricingRun(TVEK1Database* database, PricingScope scope) : database_(database), scope_(scope) {}

GroupRunResult GroupPricingRun::Run(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                                    PricingProgress& progress) {
    return scope_ == PricingScope::WholeRun ? RunWhole(groups, step, progress) : RunEachGroup(groups, step, progress);
}

// Each group stands or falls alone: if the second of three fails, the first and third are still
// committed, doneGroups holds two entries and failedGroups is 1.
GroupRunResult GroupPricingRun::RunEachGroup(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                                             PricingProgress& progress) {
    GroupRunResult result;
    for (const StockGroupValues& group : groups) {
        int changed = 0;
        GroupOutcome outcome = GroupOutcome::Failed;
        try {
            // Batch and transaction live inside the try, so a failure to open them counts against
            // the group, and uncommitted writes are undone before the catch reports.
            ProductPriceBatch batch(database_);
            store::TransactionScope transaction(batch.Connection());
            outcome = PriceGroup(batch, group, step, progress, changed);
            if (outcome == GroupOutcome::Done) {
                // An exception from the release or the commit comes after outcome was set to Done;
                // the catch turns it back to Failed.
                batch.ReleaseLocks();
                transaction.Commit();
            }
        } catch (...) {
            LogProductFailure("pricing the products of a stock group", QStringLiteral("TUOTTEET"));
            progress.WriteFailed(group.Ryhma, group.Ryhmanimi);
            outcome = GroupOutcome::Failed;
        }
        // Groups committed earlier stay in the result; the cancelled one is counted neither as
        // done nor as failed.
        if (outcome == GroupOutcome::Cancelled) {
            result.cancelled = true;
            break;
        }
        if (outcome == GroupOutcome::Failed) {
            ++result.failedGroups;
            continue;
        }
        result.changed += changed;
        result.doneGroups.push_back(group.Ryhmaindex);
    }
    return result;
}

GroupRunResult GroupPricingRun::RunWhole(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                                         PricingProgress& progress) {
    GroupRunResult result;
    GroupOutcome outcome = GroupOutcome::Done;
    // Names the group for the catch. It is still null when the batch or the transaction could not
    // be opened, and then there is no group to report.
    const StockGroupValues* current = nullptr;
    try {
        ProductPriceBatch batch(database_);
        store::TransactionScope transaction(batch.Connection());
        for (const StockGroupValues& group : groups) {
            current = &group;
            int changed = 0;
            outcome = PriceGroup(batch, group, step, progress, changed);
            if (outcome != GroupOutcome::Done)
                break;
            result.changed += changed;
            result.doneGroups.push_back(group.Ryhmaindex);
        }
        if (outcome == GroupOutcome::Done) {
            batch.ReleaseLocks();
            transaction.Commit();
            return result;
        }
    } catch (...) {
        LogProductFailure("pricing the products of every chosen stock group", QStringLiteral("TUOTTEET"));
        if (current != nullptr)
            progress.WriteFailed(current->Ryhma, current->Ryhmanimi);
        outcome = GroupOutcome::Failed;
    }
    // Nothing was kept: every group stays chosen for the next run.
    result.changed = 0;
    result.doneGroups.clear();
    result.cancelled = outcome == GroupOutcome::Cancelled;
    // Every group counts as failed, also those priced before the fault: a failure in the second of
    // five gives 5.
    if (outcome == GroupOutcome::Failed)
        result.failedGroups = static_cast<int>(groups.size());
    return result;
}

// Reads and prices, then locks and writes. changed is meaningful only with Done; the caller must
// roll back on Failed, since rows may already be written.
GroupPricingRun::GroupOutcome GroupPricingRun::PriceGroup(ProductPriceBatch& batch, const StockGroupValues& group,
                                                          const ProductStep& step, PricingProgress& progress,
                                                          int& changed) {
    progress.StartGroup(QStringLiteral("Asetetaan ryhmään ") + group.Ryhma);
    // This look also covers a group without products, which has no row to trigger the one below.
    if (progress.Cancelled())
        return GroupOutcome::Cancelled;
    // The group is priced in memory first, keeping only what changed;
    // "Peruuta" is looked at every few hundred products and before anything
    // of the group is written.
    std::vector<ProductPriceBatch::Pending> priced;
    const bool whole =
        batch.ReadGroup(group.Ryhmaindex, [&](std::int64_t rowId, ProductValues& product, int place, int count) {
            if (place == 1)
                priced.reserve(static_cast<std::size_t>(count));
            // step alters the product in place, so the copy is what Changes compares with; a shape
            // of 0 means there is nothing to write.
            const ProductValues before = product;
            step(product, group);
            ProductPriceBatch::Pending pending = ProductPriceBatch::Changes(rowId, before, product);
            if (pending.shape != 0)
                priced.push_back(std::move(pending));
            progress.Advance(place, count);
            // Returning false stops the reading. A group of 600 products is checked at 256, 512
            // and 600; after that last look the group can no longer be cancelled.
            return !((place % kCancelCheckEvery == 0 || place == count) && progress.Cancelled());
        });
    if (!whole)
        return GroupOutcome::Cancelled;
    // The rows are locked a few dozen ahead of their writes: on a server one
    // round trip each time instead of one a row.
    QHash<std::int64_t, ProductPriceBatch::Refusal> refusedAhead;
    // These point into priced, which must not grow or be reordered from here on.
    std::vector<const ProductPriceBatch::Target*> ahead;
    for (std::size_t i = 0; i < priced.size(); ++i) {
        // If kLockAhead were 32, 70 rows would be locked at i = 0, 32 and 64, the last time only
        // 6. Each call replaces refusedAhead, which is enough because row i lies in the current
        // stretch.
        if (i % ProductPriceBatch::kLockAhead == 0) {
            ahead.clear();
            for (std::size_t j = i; j < std::min(priced.size(), i + ProductPriceBatch::kLockAhead); ++j)
                ahead.push_back(&priced[j].target);
            refusedAhead = batch.LockAhead(ahead);
        }
        ProductPriceBatch::Pending& pending = priced[i];
        ProductPriceBatch::Refusal refusal;
        const auto refusedNow = refusedAhead.constFind(pending.target.rowId);
        try {
            // A row refused ahead is not tried again; a refusal by Write itself takes the same
            // path below.
            if (refusedNow != refusedAhead.cend()) {
                refusal = *refusedNow;
            } else if (batch.Write(pending, refusal)) {
                ++changed;
                continue;
            }
        } catch (const store::StoreError& error) {
            // Caught here so that the product can be named. Returning Failed instead of throwing
            // keeps the caller from reporting the group as well; other exceptions go on to its
            // catch.
            qCWarning(lcProducts) << "pricing product" << pending.target.number << "failed:" << error.message();
            progress.WriteFailed(pending.target.number, pending.target.name);
            changed = 0;
            return GroupOutcome::Failed;
        }
        // Another user holds the row: it is passed over, as a locked row is,
        // unless the run must reach every product.
        progress.Locked(refusal.number, refusal.holder.table, refusal.holder.user);
        // With a transaction for each group the loop goes on, and the group can end as Done with
        // the locked product left out of changed.
        if (scope_ == PricingScope::WholeRun) {
            changed = 0;
            return GroupOutcome::Failed;
        }
    }
    return GroupOutcome::Done;
}

// Both extra lines can appear together when groups have their own transactions: one group fails,
// and the user stops a later one.
QString GroupRunSummary(const GroupRunResult& result) {
    QString text = QStringLiteral("Tuotteita muutettu: %1").arg(result.changed);
    if (result.cancelled)
        text += QStringLiteral("\nAjo keskeytettiin.");
    if (result.failedGroups > 0)
        text += QStringLiteral("\nRyhmiä jäi muuttamatta: %1").arg(result.failedGroups);
    return text;
}

} // namespace orvel
