/*
 * Maps a purchase state to its key-row table and works out the date and number under which the
 * order's key row sorts there. The waiting states are numbered by a day, the processed and payable
 * ones by a number from the order header.
 */
#include "data/purchases/purchase_key_rules.h"

#include "data/purchases/purchase_records.h"

#include <algorithm>

namespace orvel {

QString PurchaseStageTableName(int state) {
    switch (state) {
    case PurchaseState::kWaitingForDelivery:
        return QStringLiteral("ODOTATOI");
    case PurchaseState::kBackOrder:
        return QStringLiteral("OSJALKTO");
    case PurchaseState::kWaitingForInvoice:
        return QStringLiteral("OSTOLASK");
    case PurchaseState::kProcessed:
        return QStringLiteral("OSTOKAST");
    case PurchaseState::kPayable:
        return QStringLiteral("OSTOVELK");
    case PurchaseState::kPaid:
        return QStringLiteral("OSTOMAKS");
    default:
        return {};
    }
}

PurchaseKeyPlace PurchaseKeyPlaceFor(int state, const COB1Ostotila& header, int earliestRowDelivery) {
    PurchaseKeyPlace place;
    switch (state) {
    case PurchaseState::kWaitingForDelivery:
    case PurchaseState::kBackOrder:
        place.Tilapaiva = header.Toimpaiva;
        // 0 means no date and would win a plain minimum, so it is tested on both sides. Header day
        // 100 and earliest row day 90 give Tilapaiva 90 and OstotilaID 693684.
        if (earliestRowDelivery != 0 && (place.Tilapaiva == 0 || earliestRowDelivery < place.Tilapaiva))
            place.Tilapaiva = earliestRowDelivery;
        place.OstotilaID = place.Tilapaiva + kDayNumberOffset;
        break;
    case PurchaseState::kWaitingForInvoice:
        place.Tilapaiva = std::max(header.Lahetepaiva, header.Toimpaiva);
        place.OstotilaID = place.Tilapaiva + kDayNumberOffset;
        break;
    case PurchaseState::kProcessed:
        // Here Lahetepaiva wins whenever it is set, even if Toimpaiva is later, unlike the
        // later-of-two rule for kWaitingForInvoice.
        place.Tilapaiva = header.Lahetepaiva != 0 ? header.Lahetepaiva : header.Toimpaiva;
        place.OstotilaID = header.Ostolista;
        break;
    case PurchaseState::kPayable:
        place.Tilapaiva = header.Nettopaiva;
        place.OstotilaID = header.Omalaskuno;
        break;
    default:
        break;
    }
    return place;
}

} // namespace orvel
