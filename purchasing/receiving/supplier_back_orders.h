#pragma once

#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// The supplier back-order picker's work table: one row per purchase row
// (OSTORIVI) of every back order (OSJALKTO) of a supplier, keyed by list and
// row number, without any quantity or product test: LISTA = Ostolista, RIVI =
// Ostorivi, NIMI = Ryhma, TEKSTI1 = Tuotenumero, TEKSTI2 = Tuotenimi, TEKSTI3
// = Yksikko, SUMMA1 = Maara, SUMMA2 = Hinta as stored, LUKU1 = TuoteID.
class TDR3Toimjalktoim : public TDR3Raportti {
public:
    using TDR3Raportti::TDR3Raportti;

    // Empties the (prepared) table and fills it with the back orders of the
    // supplier (ToimitusID), whose id is bound as a value; Ready := 1 at the
    // end. A key row or row that cannot be read is left out; engine errors pass
    // out with Ready as it was.
    void Build(std::int32_t supplierId, TVEK1Database* older = nullptr);
};

} // namespace orvel
