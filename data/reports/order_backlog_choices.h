#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace orvel {

// Which sales order stages an order-backlog report counts: one bit per stage
// table that holds the orders' key rows before invoicing. A build scans only
// the stage tables whose bits are set; 0 scans none (an empty report).
using OrderStageMask = std::uint8_t;

inline constexpr OrderStageMask kStageLahelupa = 1; // LAHELUPA, delivery permission, DocumentState 10
inline constexpr OrderStageMask kStageJalktoim = 2; // JALKTOIM, back order, 20
inline constexpr OrderStageMask kStageLasklupa = 4; // LASKLUPA, invoicing permission, 30
inline constexpr OrderStageMask kStageLaskutus = 8; // LASKUTUS, invoicing, 40
inline constexpr OrderStageMask kAllOrderStages = 15;

// One stage of the mask: its bit, its document state, its stage table and the
// caption of its check box in the "Tilauskantaan huomioidaan" box.
struct OrderStage {
    OrderStageMask bit;
    int documentState;
    QString table;
    QString caption;
};

// The four stages in the order of their check boxes (bits 1, 2, 4, 8).
const std::array<OrderStage, 4>& OrderStages();

// The mask of the four check boxes, in the order of OrderStages().
OrderStageMask OrderStageMaskOf(bool lahelupa, bool jalktoim, bool lasklupa, bool laskutus);

// Whether the mask counts the stage of this bit.
constexpr bool CountsStage(OrderStageMask mask, OrderStageMask bit) {
    return (mask & bit) != 0;
}

// The stages the mask counts, in the order of OrderStages(); bits above 8 are
// ignored.
std::vector<OrderStage> CountedStages(OrderStageMask mask);

// The stage of a document state (10, 20, 30, 40); nullptr for any other state.
const OrderStage* OrderStageOfState(int documentState);

// Which product rows a backlog report lists and whether it sums them: the item
// of the four-item radio group "Tuoterivien valinta". The numbers are the
// items, and the windows keep them as such.
enum class ProductRowChoice : int {
    StockItemised = 0, // "Varastotuotteet": rows with a product id, a line per row
    StockSummed = 1,   // "Varastotuotteet yht.": rows with a product id, a line per product
    AllItemised = 2,   // "Kaikki tuoterivit": every row with a quantity, a line per row
    AllSummed = 3,     // "Kaikki tuoterivit yht.": a line per product, the rows without one on one line
};

// The choice of a radio item; an item outside 0..3 (none chosen) is
// StockItemised, the dialogs' initial item.
ProductRowChoice ProductRowChoiceOf(int item);

// A line per product (true) or per order row (false).
constexpr bool SumsRows(ProductRowChoice choice) {
    return choice == ProductRowChoice::StockSummed || choice == ProductRowChoice::AllSummed;
}

// Only rows that carry a product id (true) or also the free-text rows (false).
constexpr bool StockRowsOnly(ProductRowChoice choice) {
    return choice == ProductRowChoice::StockItemised || choice == ProductRowChoice::StockSummed;
}

// The sort items of one "Lajittelu" dialog, as a report uses it.
enum class BacklogSortList {
    ProductRows,        // TUIP3TilkanLaj: product number, product name, delivery date, sales list
    ProductCustomers,   // TUIP3TilkanTuoLaj: customer, delivery date, sales list
    ProductGroupRows,   // TUIP3TilkanTuoLaj with item 0 as product number: product number, delivery date, sales list
    SupplierDeliveries, // TUIP3ToimtilkanLaj: product number, product name, delivery date
};

// The ReportSort codes of the sort items, item 0 first, all ascending: ByName,
// ByText1 or ByText3 (these ignoring case), ByDate, ByInvoiceNumber.
const std::vector<int>& BacklogSortCodes(BacklogSortList list);

// The item the dialog starts with (2 for the supplier deliveries, else 0).
int BacklogInitialSortItem(BacklogSortList list);

// The ReportSort code of a sort item; an item outside the list (none chosen) gives
// the code of the initial item.
int BacklogSortCode(BacklogSortList list, int item);

} // namespace orvel
