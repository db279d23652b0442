/*
 * Collects the list numbers of one party by filtering the stage table and walking it from its
 * first row.
 */
#include "sales/earlier_documents/back_order_picker_rows.h"

#include "platform/store/filter.h"

namespace orvel {

std::vector<std::int32_t> ListsOfParty(TVEK1AFRTable& stage, const QString& partyColumn, std::int32_t partyId,
                                       const QString& listColumn) {
    stage.VEKTable->SetFilter(store::FilterExpr::Where(partyColumn, store::CompareOp::Equal, partyId));
    stage.VEKTable->SetFiltered(true);
    std::vector<std::int32_t> lists;
    // No matching row gives an empty result; a list found on several rows is returned once for
    // each.
    for (stage.VEKTable->First(); !stage.VEKTable->Eof(); stage.VEKTable->Next())
        lists.push_back(stage.GetIntField(listColumn));
    return lists;
}

} // namespace orvel
