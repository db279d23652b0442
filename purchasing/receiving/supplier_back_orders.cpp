/*
 * Fills the picker's work table in two reads: the key table gives the list numbers of the
 * supplier's back orders, then the purchase rows of those lists are appended.
 */
#include "purchasing/receiving/supplier_back_orders.h"

#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "sales/earlier_documents/back_order_picker_rows.h"

#include <vector>

namespace orvel {

void TDR3Toimjalktoim::Build(std::int32_t supplierId, TVEK1Database* older) {
    ClearWorkTable();
    TDB1AOstokeyt keys(older, true, PurchaseStageTableName(PurchaseState::kBackOrder));
    const std::vector<std::int32_t> lists = ListsOfParty(keys, QString::fromLatin1(PurchaseStageColumns::ToimitusID),
                                                         supplierId, QString::fromLatin1(PurchaseStageColumns::Lista));
    TDB1AOstorivi rows(older, true);
    // The three stored fields the shared append code takes as the row's key.
    AppendBackOrderRows<COB1Ostorivi>(*this, rows, lists, [](const COB1Ostorivi& stored) {
        return BackOrderRowKey{stored.Ostolista, stored.Ostorivi, stored.TuoteID};
    });
}

} // namespace orvel
