#include "purchasing/receiving/supplier_back_orders.h"

#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/filter.h"

#include <vector>

namespace orvel {

void TDR3Toimjalktoim::Build(std::int32_t supplierId, TVEK1Database* older) {
    ClearWorkTable();
    TDB1AOstokeyt keys(older, true, PurchaseStageTableName(PurchaseState::kBackOrder));
    keys.VEKTable->SetFilter(store::FilterExpr::Where(QString::fromLatin1(PurchaseStageColumns::ToimitusID),
                                                      store::CompareOp::Equal, supplierId));
    keys.VEKTable->SetFiltered(true);
    std::vector<std::int32_t> lists;
    for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next())
        lists.push_back(keys.GetIntField(QString::fromLatin1(PurchaseStageColumns::Lista)));

    TDB1AOstorivi rows(older, true);
    DO3Raportti& out = *RowBuffer;
    for (const std::int32_t list : lists) {
        rows.SetRangeInt(list);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            COB1Ostorivi stored;
            if (rows.ReadInto(&stored) != 0)
                continue;
            out.Clear();
            out.LISTA = stored.Ostolista;
            out.RIVI = stored.Ostorivi;
            out.NIMI = stored.Ryhma;
            out.TEKSTI1 = stored.Tuotenumero;
            out.TEKSTI2 = stored.Tuotenimi;
            out.TEKSTI3 = stored.Yksikko;
            out.SUMMA1 = stored.Maara;
            out.SUMMA2 = stored.Hinta;
            out.LUKU1 = stored.TuoteID;
            AppendObject(&out);
        }
    }
    VEKTable.First();
    Ready = true;
}

} // namespace orvel
