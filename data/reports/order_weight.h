#pragma once

#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TDB1AMyynrivi;
class TDB1ATuotteet;
class TDB3Tarjousrivi;
class TVEK1Database;

// The work table of the order-weight window: one row per row of one sales
// order or one offer whose quantity is not zero at two decimals. LISTA the
// running row number from 1, TEKSTI1 the product group, NIMI the product
// number, TEKSTI2 the product name, SUMMA1 the quantity, and from the product
// register SUMMA2 the weight (kg), SUMMA3 the parcel weight (kg, parcels
// counted in fractions; 0 without units per parcel) and SUMMA4 the volume
// (dm3). A row whose product is missing keeps the three at 0. The window
// totals SUMMA2..SUMMA4 (unrounded) over the rows shown.
class TDR3Myynpaino : public TDR3Raportti {
public:
    // older: the module the order rows and products are read on (null:
    // module 3 of the session); database: the newer store of the offer rows
    // and of the work table (null: the session's).
    explicit TDR3Myynpaino(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The work table holds the rows of the order (its list number) or of the
    // offer (its TARJOUSID) and nothing else; the cursor on its first row.
    // Engine errors pass out.
    void FillFromOrder(std::int32_t orderNumber);
    void FillFromOffer(std::int32_t offerId);
    void AddOrderRows(std::int32_t orderNumber, TDB1AMyynrivi& rows, TDB1ATuotteet& products);
    void AddOfferRows(std::int32_t offerId, TDB3Tarjousrivi& rows, TDB1ATuotteet& products);

private:
    // Numbers the row, adds the weights of its quantity (SUMMA1) of the
    // product, and for an offer row its group, then appends it.
    void AppendWeightRow(DO3Raportti& row, TDB1ATuotteet& products, std::int32_t productId, bool groupFromProduct);
    TVEK1Database* older();

    TVEK1Database* older_;
    std::int32_t rowNumber_ = 0;
};

} // namespace orvel
