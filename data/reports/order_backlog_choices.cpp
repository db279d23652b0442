/*
 * Turns the dialogs' check boxes and item numbers into the values a backlog report works with.
 * OrderStages is the one table of stages, and both the walk of a mask and the search by document
 * state read it, so bit, state and table name stay together. Item numbers of the row choice and
 * the sort lists are checked before use, and one outside the range falls back to a starting item
 * instead of reaching a cast or an index.
 */
#include "data/reports/order_backlog_choices.h"

#include "data/reports/report_sort.h"

namespace orvel {

const std::array<OrderStage, 4>& OrderStages() {
    // Built on the first call and kept until the program ends, which is why OrderStageOfState may
    // hand out pointers into it.
    static const std::array<OrderStage, 4> stages{{
        {kStageLahelupa, 10, QStringLiteral("LAHELUPA"), QStringLiteral("Lähetysluvan tilaukset")},
        {kStageJalktoim, 20, QStringLiteral("JALKTOIM"), QStringLiteral("Jälkitoim. tilaukset")},
        {kStageLasklupa, 30, QStringLiteral("LASKLUPA"), QStringLiteral("Laskutusluvan tilaukset")},
        {kStageLaskutus, 40, QStringLiteral("LASKUTUS"), QStringLiteral("Laskutuksen tilaukset")},
    }};
    return stages;
}

OrderStageMask OrderStageMaskOf(bool lahelupa, bool jalktoim, bool lasklupa, bool laskutus) {
    OrderStageMask mask = 0;
    if (lahelupa)
        mask |= kStageLahelupa;
    if (jalktoim)
        mask |= kStageJalktoim;
    if (lasklupa)
        mask |= kStageLasklupa;
    if (laskutus)
        mask |= kStageLaskutus;
    return mask;
}

std::vector<OrderStage> CountedStages(OrderStageMask mask) {
    std::vector<OrderStage> counted;
    // Mask 5, for example, gives LAHELUPA (1) and then LASKLUPA (4).
    for (const OrderStage& stage : OrderStages())
        if (CountsStage(mask, stage.bit))
            counted.push_back(stage);
    return counted;
}

const OrderStage* OrderStageOfState(int documentState) {
    for (const OrderStage& stage : OrderStages())
        if (stage.documentState == documentState)
            return &stage;
    return nullptr;
}

ProductRowChoice ProductRowChoiceOf(int item) {
    // The bound 3 is the last value of ProductRowChoice; the two must change together.
    if (item < 0 || item > 3)
        return ProductRowChoice::StockItemised;
    return static_cast<ProductRowChoice>(item);
}

const std::vector<int>& BacklogSortCodes(BacklogSortList list) {
    using S = ReportSort;
    // A code's place in its list is the dialog's item number, so a code put in the middle shifts
    // the items after it.
    static const std::vector<int> productRows{S::ByName, S::ByText1, S::ByDate, S::ByInvoiceNumber};
    static const std::vector<int> productCustomers{S::ByName, S::ByDate, S::ByInvoiceNumber};
    static const std::vector<int> productGroupRows{S::ByText3, S::ByDate, S::ByInvoiceNumber};
    static const std::vector<int> supplierDeliveries{S::ByName, S::ByText1, S::ByDate};
    switch (list) {
    case BacklogSortList::ProductRows:
        return productRows;
    case BacklogSortList::ProductCustomers:
        return productCustomers;
    case BacklogSortList::ProductGroupRows:
        return productGroupRows;
    case BacklogSortList::SupplierDeliveries:
        return supplierDeliveries;
    }
    // Reached only by a value outside the enum.
    return productRows;
}

int BacklogInitialSortItem(BacklogSortList list) {
    return list == BacklogSortList::SupplierDeliveries ? 2 : 0;
}

int BacklogSortCode(BacklogSortList list, int item) {
    const std::vector<int>& codes = BacklogSortCodes(list);
    // For SupplierDeliveries, item -1 becomes 2 and gives ByDate. The initial item must exist in
    // its list, since it is not checked again.
    if (item < 0 || item >= static_cast<int>(codes.size()))
        item = BacklogInitialSortItem(list);
    return codes[static_cast<std::size_t>(item)];
}

} // namespace orvel
