#include "purchasing/lists/purchase_list_search.h"

#include "data/purchases/purchase_tables.h"

namespace orvel {

namespace {

// The order number is the header's: OSTOTILA's Ostolista is the row's Lista.
// Each order has a number of its own: a match a few rows on is rare, and each
// row looked at one by one costs a read of its header, so the headers of 16
// rows are read one by one before the headers are searched whole.
constexpr ListSearchHeaders kPurchaseOrderHeaders{"OSTOTILA", PurchaseStageColumns::Lista, OstotilaColumns::Ostolista,
                                                  16};

constexpr ListSearchField kPurchaseSearchFields[] = {
    ExactListSearchField(PurchaseSearchKind::InvoiceNo, PurchaseStageColumns::Sisainenlasku, "Haetaan laskunumerolla",
                         "Anna laskunumero", 6),
    ScannedListSearchField(PurchaseSearchKind::SupplierInvoiceNo, PurchaseSearchState::kSupplierInvoiceNo,
                           PurchaseStageColumns::Lasku, "Haetaan toimittajan laskuno", "Anna laskuno", 12, false),
    ScannedListSearchField(PurchaseSearchKind::SupplierName, PurchaseSearchState::kSupplierName,
                           PurchaseStageColumns::Toimittaja, "Haetaan toimittajanimellä", "Anna toimittajanimi", 30,
                           false),
    ScannedListSearchField(PurchaseSearchKind::SupplierNo, PurchaseSearchState::kSupplierNo,
                           PurchaseStageColumns::Toimittajanum, "Haetaan toimittajanumerolla", "Anna toimittajanumero",
                           6, true),
    ExactListSearchField(PurchaseSearchKind::ListNo, PurchaseStageColumns::Lista, "Haetaan ostolistanumerolla",
                         "Anna ostolistanumero", 6),
    ScannedListSearchField(PurchaseSearchKind::OrderNo, PurchaseSearchState::kOrderNo, OstotilaColumns::Tilausnumero,
                           "Haetaan tilausnumerolla", "Anna tilausnumero", 20, false, &kPurchaseOrderHeaders),
};

constexpr ListSearchRules kPurchaseSearchRules{.keepLastRowAtEnd = false, .scanEmptyText = false};

} // namespace

PurchaseSearchPrompt PurchaseSearchPromptOf(PurchaseSearchKind kind) {
    return ListSearchPromptOf(kPurchaseSearchFields, static_cast<int>(kind));
}

PurchaseListSearch::PurchaseListSearch(OlderTableCursor& table, DataControls* controls)
    : ListSearch(table, controls, kPurchaseSearchFields, kPurchaseSearchRules) {}

int PurchaseDaysFromToday(int day, int today) {
    return day - today;
}

} // namespace orvel
