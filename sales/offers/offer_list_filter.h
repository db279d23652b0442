#pragma once

#include "data/sales/offer_daos.h"

#include <cstdint>

namespace orvel {

// What an offer list's "&Näytä" filters keep between commands: the list's
// state, which every filter keeps, the two date ranges and the chosen
// handler. Each command returns the filter to apply.
class OfferListFilter {
public:
    explicit OfferListFilter(std::int32_t state = 0) : state_(state) {}

    void SetState(std::int32_t state) { state_ = state; }
    std::int32_t State() const { return state_; }
    std::int32_t HandlerId() const { return handlerId_; }

    // "&Asiakkaan tarjoukset": the date ranges emptied; the offer's party and
    // name row (a prospect's offers share the name row), with the chosen
    // handler when there is one.
    OfferFilter ForCustomer(std::int32_t partyId, std::int32_t nameId);
    // "Käsitt&elijän tarjoukset": the new handler kept, the date ranges
    // emptied, that handler alone.
    OfferFilter ForHandler(std::int32_t handlerId);
    // "&Tarjouspäivä aikavälillä" and "&Seurantapäivä aikavälillä": both
    // ranges emptied, the new one kept, filtered with the chosen handler.
    // Day numbers; 0 leaves that end open.
    OfferFilter ForOfferDates(std::int32_t from, std::int32_t to);
    OfferFilter ForFollowUpDates(std::int32_t from, std::int32_t to);
    // "&Kaikki": the ranges and the handler emptied; the state alone.
    OfferFilter All();

    // The ranges last chosen, for prefilling the range prompt.
    std::int32_t OfferDateFrom() const { return offerFrom_; }
    std::int32_t OfferDateTo() const { return offerTo_; }
    std::int32_t FollowUpFrom() const { return followFrom_; }
    std::int32_t FollowUpTo() const { return followTo_; }

private:
    OfferFilter Base() const;
    void EmptyRanges();

    std::int32_t state_;
    std::int32_t handlerId_ = 0;
    std::int32_t offerFrom_ = 0;
    std::int32_t offerTo_ = 0;
    std::int32_t followFrom_ = 0;
    std::int32_t followTo_ = 0;
};

} // namespace orvel
