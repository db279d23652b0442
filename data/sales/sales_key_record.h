#pragma once

#include <QString>

#include <cstdint>
#include <type_traits>

namespace orvel {

// The in-memory copy of one key row of a sales stage table, in the field order
// of the stage tables. It is copied as one block of bytes, so it holds no
// pointers: the three texts are zero-terminated Latin-1 arrays whose sizes
// include the terminator (30 + 1 and 20 + 1 characters). Dates are day numbers
// from 30.12.1899, 0 = no date; Laskusumma is in euros.
struct SalesKeyRecord {
    std::int32_t Index = 0; // first sort key of the stage (see PrepareKeyRecord)
    std::int32_t Tilapaiva = 0;
    std::int32_t Lista = 0;
    std::int32_t Lahete = 0;
    std::int32_t Lasku = 0;
    std::int32_t LaskuasID = 0;
    std::int32_t ToimasID = 0;
    char Laskunimi[31] = {};
    char Toimnimi[31] = {};
    std::int32_t Laskupaiva = 0;
    double Laskusumma = 0;
    std::int16_t Laskulaji = 0;
    std::int16_t Laskutyyppi = 0;
    std::int32_t Laskuasnum = 0;
    std::int32_t Toimasnum = 0;
    std::int32_t MyyjaID = 0;
    char Pankkiviite[21] = {};
    std::int16_t Huomautuksia = 0; // payment reminders sent
    std::int16_t Toiminta = 0;     // SalesKeyFlags
};
static_assert(std::is_trivially_copyable_v<SalesKeyRecord>);

// The texts of a key record. Setting cuts a longer text to the array and
// writes a character outside Latin-1 as "?".
QString KeyLaskunimi(const SalesKeyRecord& key);
QString KeyToimnimi(const SalesKeyRecord& key);
QString KeyPankkiviite(const SalesKeyRecord& key);
void SetKeyLaskunimi(SalesKeyRecord& key, const QString& text);
void SetKeyToimnimi(SalesKeyRecord& key, const QString& text);
void SetKeyPankkiviite(SalesKeyRecord& key, const QString& text);

// The flag word Toiminta of a sales key row.
namespace SalesKeyFlags {
// Bits 0x01 to 0x10: the periodic-invoicing mode 0 to 4 of the invoicing
// customer, exactly one bit.
inline constexpr std::int16_t kPeriodicModeMask = 0x1F;
// An invoice taken back from receivables to invoicing: its stock is taken and
// its invoice number stays.
inline constexpr std::int16_t kReturnedInvoice = 0x20;
// Credited rows (negative quantity) are not returned to stock.
inline constexpr std::int16_t kCreditedRowsNotToStock = 0x40;
// Laskusumma is in euros.
inline constexpr std::int16_t kSumInEuros = 0x100;
// The rows' purchase prices are in euros.
inline constexpr std::int16_t kEuroPurchasePrices = 0x200;
// Saved from the back-order stage: no small-invoice surcharge.
inline constexpr std::int16_t kFromBackOrders = 0x400;
// Sent to factoring.
inline constexpr std::int16_t kFactored = 0x800;
// What a document built from stored ones keeps of its sources' flags.
inline constexpr std::int16_t kKeptByNewDocument = 0x31F;

// The bit of a periodic-invoicing mode (KAUSILASKUTUS) 0 to 4; 0 for any other mode.
constexpr std::int16_t PeriodicModeBit(int mode) {
    return mode >= 0 && mode <= 4 ? static_cast<std::int16_t>(1 << mode) : std::int16_t{0};
}
// The mode whose bit is set (the lowest when several are); -1 when none is.
int PeriodicModeOf(std::int16_t toiminta);
} // namespace SalesKeyFlags

// The flag word Riveja of a sales header (MYYNTILA): only these two bits are
// ever written.
namespace SalesHeaderFlags {
inline constexpr std::int16_t kEuroPurchasePrices = 0x200;
inline constexpr std::int16_t kCashOnDelivery = 0x400;
} // namespace SalesHeaderFlags

// The stages of a sales document (DocumentState) that have a key-row table.
namespace SalesState {
inline constexpr int kDeliveryPermission = 10;
inline constexpr int kBackOrders = 20;
inline constexpr int kInvoicingPermission = 30;
inline constexpr int kInvoicing = 40;
inline constexpr int kPeriodic = 50;
inline constexpr int kCashSale = 60; // prepared, never stored
inline constexpr int kSamples = 70;
inline constexpr int kProcessed = 100;
inline constexpr int kReceivables = 200;
inline constexpr int kPaid = 210;
} // namespace SalesState

// The stage table that holds the key rows of a state: 10 "LAHELUPA", 20
// "JALKTOIM", 30 "LASKLUPA", 40 "LASKUTUS", 50 "KAUSLASK", 70 "NAYTTEET", 100
// "KASTELTY", 200 "MYYNSAAT", 210 "MAKSETUT"; empty for any other state (60
// has no table).
QString SalesStageTableName(int state);

// Tables of the stage-table layout that hold no documents.
inline constexpr const char* kPeriodicTotalsTable = "KAUSRIVI"; // one row per periodic customer
inline constexpr const char* kInterestClaimsTable = "KORKSAAT"; // one row per interest claim
inline constexpr const char* kInterestTotalsTable = "KORKRIVI"; // one row per customer with claims

} // namespace orvel
