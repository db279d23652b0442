#pragma once

#include "data/registers/register_tables_finance.h"
#include "platform/store/value.h"

#include <cstdint>
#include <map>
#include <memory>

namespace orvel {

// The accounting period in which account numbers are looked up. Nothing sets
// it: it stays 0 for the whole run, and new accounts are written in period 0.
extern std::int32_t CurrentAccountingPeriod;

// The account numbers (TILINO) of account ids, for the look-up columns of the
// VAT-code and account lists (LOOK_MYYNTILINO, LOOK_OSTOTILINO,
// LOOK_ALVTILINO). Read from KPTILI by id, so a deleted account still shows;
// an id of 0 or without a row is an empty cell. Numbers are kept until Clear,
// which the lists call whenever they read their rows again.
class AccountNumberLookup {
public:
    AccountNumberLookup();
    ~AccountNumberLookup();
    AccountNumberLookup(const AccountNumberLookup&) = delete;
    AccountNumberLookup& operator=(const AccountNumberLookup&) = delete;

    store::Value NumberOf(std::int32_t accountId);
    void Clear();

private:
    std::unique_ptr<TDB3Kptili> table_;
    std::map<std::int32_t, store::Value> numbers_;
};

// Role codes (TILIKOODI) that the automatic postings of invoices look for.
namespace AccountRole {
inline constexpr std::int16_t Cash = 8;
inline constexpr std::int16_t SalesReceivables = 10;
inline constexpr std::int16_t SalesHighRate = 50;   // 22.0 % or more
inline constexpr std::int16_t SalesMiddleRate = 51; // 12, 13 or 14 %
inline constexpr std::int16_t SalesLowRate = 52;    // 8, 9 or 10 %
inline constexpr std::int16_t SalesWithoutVat = 53; // 0 %
inline constexpr std::int16_t SalesEuropeanUnion = 56;
inline constexpr std::int16_t SalesOutsideUnion = 57;
inline constexpr std::int16_t PurchasePayables = 200; // + purchase invoice type 0, 1 or 2
} // namespace AccountRole

// Where a sale goes for VAT: at home, to another member state of the
// European Union, or outside it.
enum class SalesArea { Domestic, EuropeanUnion, OutsideUnion };

// The role code of the revenue account of a sale at the VAT rate (percent);
// 0 for a domestic rate that has no revenue role (say 17 %).
std::int16_t SalesRevenueRole(double vatPercent, SalesArea area);

// The number of the live account that carries the role code and comes first
// in record-id order; 0 when there is none (or for role code 0). A table that
// cannot be opened shows message 13 and throws SilentAbort.
std::int32_t AccountNumberByRole(std::int16_t roleCode);

} // namespace orvel
