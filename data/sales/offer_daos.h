#pragma once

#include "data/frames/dao.h"
#include "data/sales/offer_objects.h"
#include "platform/store/filter.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class DataControls;

// The conditions of an offer list. Ids of 0 and dates whose whole-day number
// (days from 30.12.1899, the fraction dropped) is 0 add no condition.
struct OfferFilter {
    std::int32_t state = 0;
    std::int32_t partyId = 0;       // SIDOSID
    std::int32_t nameVersionId = 0; // SIDOSNIMIID
    std::int32_t handlerId = 0;     // KASITTELIJAID
    double offerDateFrom = 0;       // TARJOUSPAIVA
    double offerDateTo = 0;
    double stateDateFrom = 0; // TILAPAIVA
    double stateDateTo = 0;
};

// The filter as typed conditions on TARJOUS; every value is bound when it is applied.
store::FilterExpr MakeOfferFilter(const OfferFilter& filter);
// The same filter as the engine's filter text, for showing:
// "(TILA = 20) AND (SIDOSID = 5) AND (TARJOUSPAIVA >= '2024-03-01' AND ...)".
QString OfferFilterText(const OfferFilter& filter);

// Offer headers (TARJOUS).
class CDAO3Tarjous : public CVEK3Dao {
public:
    CDAO3Tarjous() = default;
    // The table becomes this DAO's; view: the offer list's grid (may be null).
    CDAO3Tarjous(std::unique_ptr<TVEK3Table> table, DataControls* view);

    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // The rows of one OfferState.
    void FilterByState(std::int32_t state);
    void FilterOffers(const OfferFilter& filter);
};

// Appends the stored rows of the offer to its row list: product rows in row
// order with their amounts computed, then each comment row inserted at its
// position, or at the end of the rows loaded so far when its position lies
// past them. The list is not emptied first. database null: the session's.
// Throws the store's error when a table cannot be opened.
void LoadOfferRows(std::int32_t offerId, DO3Tarjous& offer, TVEK3Database* database = nullptr);

// Replaces the stored rows of the offer by the rows of the list, numbering them
// from 0 in list order (RecordId := offerId, RIVI := position): comment rows
// into TARJOUSKOMM, the others into TARJOUSRIVI. 0 success; 1 when a delete or
// an append failed (the rows after a failed one are not written). Runs inside
// the caller's transaction, which must roll back on 1.
int SaveOfferRows(std::int32_t offerId, CVEK3Oblist& rows, TVEK3Database* database = nullptr);

// The free texts of offers (TARJOUSTEXT).
class CDAO3Tarjoustext : public CVEK3Dao {
public:
    CDAO3Tarjoustext() = default;

    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // Positions the table on the text; true when found.
    bool LocateText(std::int32_t offerId, std::int16_t textType);
    // The text, or null when the offer has none of that type. Shows nothing.
    static std::unique_ptr<DO3Tilaustext> FindText(std::int32_t offerId, std::int16_t textType,
                                                   TVEK3Database* database = nullptr);
};

// Payments waiting in a payment run (OSTOLAMA); code searches on OMALASKUNO.
class CDAO3Ostolama : public CVEK3Dao {
public:
    CDAO3Ostolama() = default;
    explicit CDAO3Ostolama(std::unique_ptr<TVEK3Table> table);
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
};

// Payments made (OSTOSUOR).
class CDAO3Ostosuor : public CVEK3Dao {
public:
    CDAO3Ostosuor() = default;
    explicit CDAO3Ostosuor(std::unique_ptr<TVEK3Table> table);
    // Makes and opens its table on that database at once.
    explicit CDAO3Ostosuor(TVEK3Database* database);
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
};

// The generic operations on a report work table that stays with the report
// window: the DAO never frees it.
class CDAO3Raportti : public CVEK3Dao {
public:
    explicit CDAO3Raportti(TVEK3Table& workTable);
    // Nothing: this DAO is always given its table.
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
};

} // namespace orvel
