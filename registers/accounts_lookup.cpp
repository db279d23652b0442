/*
 * Turns account ids into account numbers for list cells, and sales or role codes into revenue
 * accounts. NumberOf keeps one open table and a map of results between calls until Clear drops
 * both, whereas AccountNumberByRole opens its own table each time. SalesRevenueRole supplies a
 * role code that AccountNumberByRole can resolve, with 0 meaning none in both.
 */
#include "registers/accounts_lookup.h"
#include "data/frames/dao.h"

#include "data/frames/table_frame.h"
#include "data/registers/register_tables_finance.h"
#include "registers/registers_log.h"

#include <cmath>

namespace orvel {

std::int32_t CurrentAccountingPeriod = 0;

AccountNumberLookup::AccountNumberLookup() = default;
AccountNumberLookup::~AccountNumberLookup() = default;

store::Value AccountNumberLookup::NumberOf(std::int32_t accountId) {
    if (accountId == 0)
        return {};
    // Empty results are kept too, so an id without a row is read only once until Clear.
    const auto kept = numbers_.find(accountId);
    if (kept != numbers_.end())
        return kept->second;
    store::Value number;
    // Painting asks for these: a read that fails is an empty cell, never an exception.
    try {
        if (!table_) {
            table_ = std::make_unique<TDB3Kptili>();
            table_->OpenTable();
        }
        if (table_->GotoId(accountId)) {
            if (const std::unique_ptr<DO3Kptili> account = ReadNewAs<DO3Kptili>(*table_))
                number = store::Value(static_cast<std::int64_t>(account->TILINO));
        }
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "account" << accountId << "could not be read:" << error.what();
        // The next uncached id opens a fresh table; the failed id itself stays empty until Clear.
        table_.reset();
    }
    numbers_.emplace(accountId, number);
    return number;
}

void AccountNumberLookup::Clear() {
    numbers_.clear();
    // Opened again on the next look-up, so rows written meanwhile are seen.
    table_.reset();
}

std::int16_t SalesRevenueRole(double vatPercent, SalesArea area) {
    if (area == SalesArea::EuropeanUnion)
        return AccountRole::SalesEuropeanUnion;
    if (area == SalesArea::OutsideUnion)
        return AccountRole::SalesOutsideUnion;
    // Rates are kept to one decimal (24.0, 25.5).
    const double rate = std::round(vatPercent * 10.0) / 10.0;
    // Rounding makes the exact comparisons below work: 13.04 becomes 13.0 and matches, and 21.96
    // becomes 22.0 and counts as high. A rate of 11.0 matches nothing and gives 0.
    if (rate >= 22.0)
        return AccountRole::SalesHighRate;
    if (rate == 12.0 || rate == 13.0 || rate == 14.0)
        return AccountRole::SalesMiddleRate;
    if (rate == 8.0 || rate == 9.0 || rate == 10.0)
        return AccountRole::SalesLowRate;
    if (rate == 0.0)
        return AccountRole::SalesWithoutVat;
    return 0;
}

std::int32_t AccountNumberByRole(std::int16_t roleCode) {
    if (roleCode == 0)
        return 0;
    TDB3Kptili table;
    table.OpenTable();
    // The primary order is the record-id order.
    table.ApplyFilter(CVEK3Dao::MakeStatusFilter(0) +
                      QStringLiteral(" AND (%1 = %2)").arg(QLatin1String(KptiliColumns::TILIKOODI)).arg(roleCode));
    // Moves to the first matching record before the read; being at the end straight away means no
    // account has the role.
    table.VEKTable.First();
    if (table.VEKTable.Eof())
        return 0;
    const std::unique_ptr<DO3Kptili> account = ReadNewAs<DO3Kptili>(table);
    return account ? account->TILINO : 0;
}

} // namespace orvel
