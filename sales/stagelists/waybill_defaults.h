#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

class TVEK3Database;

// The forty texts of the freight waybill that are remembered between
// waybills as company settings (SETUPASC keys 70 to 109, in the order of the
// waybill dialog's fields: sender's customer and contract numbers, receiver's
// numbers, carrier, stations, payer, clauses, instructions, other data,
// reservations, sender's reference, parcel marks, kinds and contents).
inline constexpr int kWaybillFirstKey = 70;
inline constexpr int kWaybillRememberedTexts = 40;
using WaybillTexts = std::array<QString, kWaybillRememberedTexts>;

// The remembered texts; all empty when the settings tables do not exist.
WaybillTexts LoadWaybillDefaults(TVEK3Database* database = nullptr);

// Writes the forty texts in one transaction of the session database, so
// another copy sees all or none of them. 0 written; 1 when no transaction
// could be begun (nothing written) or a write failed (all rolled back, the
// table frame has shown the engine's message).
int SaveWaybillDefaults(const WaybillTexts& texts, TVEK3Database* database = nullptr);

// The first "Muut tiedot" line of a waybill for an order when the delivery
// note number goes there: "LÄHETENRO : 000042".
QString WaybillDeliveryNoteLine(std::int32_t deliveryNoteNo);

} // namespace orvel
