#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

class COB1Ostotila;

// The stages of a purchase order (DocumentState); each has a key-row table.
namespace PurchaseState {
inline constexpr int kWaitingForDelivery = 10;
inline constexpr int kBackOrder = 20;
inline constexpr int kWaitingForInvoice = 40;
inline constexpr int kProcessed = 100;
inline constexpr int kPayable = 200;
inline constexpr int kPaid = 210;
} // namespace PurchaseState

// The state table of a purchase state: 10 "ODOTATOI", 20 "OSJALKTO", 40
// "OSTOLASK", 100 "OSTOKAST", 200 "OSTOVELK", 210 "OSTOMAKS"; empty for any
// other state.
QString PurchaseStageTableName(int state);

// The bits of a purchase key row's Toiminta that purchasing uses; every other
// bit is carried unchanged.
namespace PurchaseKeyFlags {
// The payable was returned to waiting for the invoice: the order cannot be
// cancelled and a later invoice keeps the stored payment reference.
inline constexpr std::int16_t kReturnedFromPayables = 0x20;
// Laskusumma is in euros.
inline constexpr std::int16_t kSumInEuros = 0x100;
// Set on every save of the order.
inline constexpr std::int16_t kSaveMark = 0x200;
} // namespace PurchaseKeyFlags

// The day count a date's day number is offset by in OstotilaID: 1 January of
// year 1 is day 1, so an empty date (0) gives 693594.
inline constexpr std::int32_t kDayNumberOffset = 693594;

// Where a key row sorts within its state table.
struct PurchaseKeyPlace {
    int Tilapaiva = 0; // day number, 0 = no date
    std::int32_t OstotilaID = 0;
};

// The place of an order's key row in a state as the order's save writes it.
// earliestRowDelivery is the earliest non-empty delivery date of the order's
// product rows (0 when none has one). State 210 is placed by the payment run
// and any other state by nobody: both give an empty place.
PurchaseKeyPlace PurchaseKeyPlaceFor(int state, const COB1Ostotila& header, int earliestRowDelivery);

} // namespace orvel
