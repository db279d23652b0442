#include "products/pricing/group_pricing_run.h"

#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "products/pricing/mass_pricing.h"
#include "products/products_logging.h"

#include <memory>

namespace orvel {

GroupPricingRun::GroupPricingRun(TVEK1Database* database) : database_(database) {}

GroupRunResult GroupPricingRun::Run(const std::vector<StockGroupValues>& groups, const ProductStep& step,
                                    PricingProgress& progress) {
    GroupRunResult result;
    for (const StockGroupValues& group : groups) {
        int changed = 0;
        const GroupOutcome outcome = RunGroup(group, step, progress, changed);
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

GroupPricingRun::GroupOutcome GroupPricingRun::RunGroup(const StockGroupValues& group, const ProductStep& step,
                                                        PricingProgress& progress, int& changed) {
    progress.StartGroup(QStringLiteral("Asetetaan ryhmään ") + group.Ryhma);
    if (progress.Cancelled())
        return GroupOutcome::Cancelled;
    try {
        store::Connection& connection = database_->VEKSession()->Connection();
        store::TransactionScope transaction(connection);
        TDB1ATuotteet products(database_, true);
        products.SetIndexName(QStringLiteral("idxRyhma"));
        // The key is a bound range value, never spliced into a filter text.
        products.SetRangeText(group.Ryhmaindex);
        const auto count = static_cast<int>(products.VEKTable->RecordCount());
        int position = 0;
        products.VEKTable->First();
        while (!products.VEKTable->Eof()) {
            COB1Tuotteet product;
            // A row another user holds is passed over; the frame has shown its lock message.
            if (products.EditReadInto(&product) == 0) {
                COB1Tuotteet priced(&product);
                step(priced, group);
                if (!PricedFieldsDiffer(product, priced)) {
                    products.VEKTable->Cancel();
                } else if (products.UpdateObject(&priced, 0) == 0) {
                    ++changed;
                } else {
                    products.VEKTable->Cancel();
                    progress.WriteFailed(product.Tuotenumero, product.Tuotenimi);
                    transaction.Rollback();
                    changed = 0;
                    return GroupOutcome::Failed;
                }
            }
            ++position;
            progress.Advance(position, count);
            if (progress.Cancelled()) {
                transaction.Rollback();
                changed = 0;
                return GroupOutcome::Cancelled;
            }
            products.VEKTable->Next();
        }
        products.VEKTable->CancelRange();
        transaction.Commit();
        return GroupOutcome::Done;
    } catch (...) {
        LogProductFailure("pricing the products of a stock group", QStringLiteral("TUOTTEET"));
        progress.WriteFailed(group.Ryhma, group.Ryhmanimi);
        changed = 0;
        return GroupOutcome::Failed;
    }
}

QString GroupRunSummary(const GroupRunResult& result) {
    QString text = QStringLiteral("Tuotteita muutettu: %1").arg(result.changed);
    if (result.cancelled)
        text += QStringLiteral("\nAjo keskeytettiin.");
    if (result.failedGroups > 0)
        text += QStringLiteral("\nRyhmiä jäi muuttamatta: %1").arg(result.failedGroups);
    return text;
}

} // namespace orvel
