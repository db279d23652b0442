/*
 * Turns each filter command into an OfferFilter and remembers what later commands reuse. Base
 * supplies the state to all of them, and a handler chosen by ForHandler narrows the later customer
 * and date filters until All drops it.
 */
#include "sales/offers/offer_list_filter.h"

namespace orvel {

OfferFilter OfferListFilter::Base() const {
    OfferFilter filter;
    filter.state = state_;
    return filter;
}

void OfferListFilter::EmptyRanges() {
    offerFrom_ = offerTo_ = followFrom_ = followTo_ = 0;
}

OfferFilter OfferListFilter::ForCustomer(std::int32_t partyId, std::int32_t nameId) {
    EmptyRanges();
    OfferFilter filter = Base();
    filter.partyId = partyId;
    filter.nameVersionId = nameId;
    filter.handlerId = handlerId_;
    return filter;
}

OfferFilter OfferListFilter::ForHandler(std::int32_t handlerId) {
    handlerId_ = handlerId;
    EmptyRanges();
    OfferFilter filter = Base();
    filter.handlerId = handlerId_;
    return filter;
}

OfferFilter OfferListFilter::ForOfferDates(std::int32_t from, std::int32_t to) {
    EmptyRanges();
    offerFrom_ = from;
    offerTo_ = to;
    OfferFilter filter = Base();
    filter.handlerId = handlerId_;
    filter.offerDateFrom = from;
    filter.offerDateTo = to;
    return filter;
}

OfferFilter OfferListFilter::ForFollowUpDates(std::int32_t from, std::int32_t to) {
    // Emptying first leaves one range at a time: after ForOfferDates(100, 200),
    // ForFollowUpDates(150, 0) sets offerFrom_ and offerTo_ back to 0.
    EmptyRanges();
    followFrom_ = from;
    followTo_ = to;
    OfferFilter filter = Base();
    filter.handlerId = handlerId_;
    filter.stateDateFrom = from;
    filter.stateDateTo = to;
    return filter;
}

OfferFilter OfferListFilter::All() {
    EmptyRanges();
    handlerId_ = 0;
    return Base();
}

} // namespace orvel
