#pragma once

#include "data/frames/older_table.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// The work tables of the back-order pickers, of customers and of suppliers
// alike: the lists a party has in its back-order stage table, then every
// stored row of those lists, one work-table row each, keyed by list and row.

// Where a stored row keeps its list, its row number and its product: the
// sales and the purchase rows name them apart.
struct BackOrderRowKey {
    std::int32_t list = 0;
    std::int32_t row = 0;
    std::int32_t product = 0;
};

// The lists of the stage rows whose partyColumn holds partyId (a bound
// value), in the stage table's order. The stage table is left filtered.
std::vector<std::int32_t> ListsOfParty(TVEK1AFRTable& stage, const QString& partyColumn, std::int32_t partyId,
                                       const QString& listColumn);

// One picker row of a stored row: LISTA, RIVI and LUKU1 from key, NIMI =
// Ryhma, TEKSTI1 = Tuotenumero, TEKSTI2 = Tuotenimi, TEKSTI3 = Yksikko,
// SUMMA1 = Maara, SUMMA2 = Hinta as stored.
template <class Row> void FillBackOrderPickerRow(DO3Raportti& out, const Row& stored, const BackOrderRowKey& key) {
    out.Clear();
    out.LISTA = key.list;
    out.RIVI = key.row;
    out.NIMI = stored.Ryhma;
    out.TEKSTI1 = stored.Tuotenumero;
    out.TEKSTI2 = stored.Tuotenimi;
    out.TEKSTI3 = stored.Yksikko;
    out.SUMMA1 = stored.Maara;
    out.SUMMA2 = stored.Hinta;
    out.LUKU1 = key.product;
}

// Appends to the report's work table a picker row for every row that rows
// holds on each of lists (ranged on the list), in that order; a row that
// cannot be read is left out. keyOf gives the key of a Record read. Then the
// work table stands on its first row and Ready := true. Engine errors pass
// out with Ready as it was.
template <class Record, class KeyOf>
void AppendBackOrderRows(TDR3Raportti& report, TVEK1AFRTable& rows, const std::vector<std::int32_t>& lists,
                         KeyOf keyOf) {
    DO3Raportti& out = *report.RowBuffer;
    for (const std::int32_t list : lists) {
        rows.SetRangeInt(list);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            Record stored;
            if (rows.ReadInto(&stored) != 0)
                continue;
            FillBackOrderPickerRow(out, stored, keyOf(stored));
            report.AppendObject(&out);
        }
    }
    report.VEKTable.First();
    report.Ready = true;
}

} // namespace orvel
