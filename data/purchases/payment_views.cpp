/*
 * Adds to the two payment tables what their lists show: display formats chosen by column name and
 * calculated texts for the current row. The calculated texts read the table's fields directly, not
 * a row object, and an exception in one is logged and turned into an empty text, so the list can
 * still be shown.
 */
#include "data/purchases/payment_views.h"

#include "core/bank_accounts.h"
#include "core/format_masks.h"
#include "data/data_log.h"

namespace orvel {

namespace {

// The account names of both payment lists; the second argument names kind 5
// "Muu kirjaustili".
QString PaymentAccountOfRow(TVEK3Table& table) {
    try {
        return GetPaymentAccountName(table.VEKTable.FieldByName(QStringLiteral("PANKKITILI")).AsInteger(), 1);
    } catch (...) {
        LogSwallowed("CALC_PANKKITILI", table.TableName);
        return {};
    }
}

// Compares whole names and ignores case, so "maksupaiva" matches MAKSUPAIVA; a column found in no
// list gets an empty format.
bool IsOneOf(const QString& column, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TDV3Ostolama::TDV3Ostolama(TVEK3Database* database, bool open) : TDB3Ostolama(database, open) {}

QString TDV3Ostolama::DisplayFormat(const QString& column) {
    if (IsOneOf(column, {"MAKSUPAIVA", "KASSAPAIVA", "NETTOPAIVA"}))
        return GetDateDisplayFormat();
    if (IsOneOf(column, {"MAKSETTAVA", "MAKSETTU", "KASSAALEN", "AVOIMENA", "EROTUS"}))
        return MakeFixedDecimalsMask(2);
    return {};
}

QString TDV3Ostolama::CalcPankkitili() {
    return PaymentAccountOfRow(*this);
}

void TDV3Ostolama::ComputeTotal() {
    // PaidTotal is not kept up to date by itself: after rows change, this has to be called again.
    PaidTotal = SumFloatField(QStringLiteral("MAKSETTU"));
}

TDV3Ostosuor::TDV3Ostosuor(TVEK3Database* database, bool open) : TDB3Ostosuor(database, open) {}

QString TDV3Ostosuor::DisplayFormat(const QString& column) {
    if (IsOneOf(column, {"MAKSUPAIVA"}))
        return GetDateDisplayFormat();
    if (IsOneOf(column, {"MAKSETTU"}))
        return MakeFixedDecimalsMask(2);
    return {};
}

QString TDV3Ostosuor::CalcPankkitili() {
    return PaymentAccountOfRow(*this);
}

QString TDV3Ostosuor::CalcValuutta() {
    try {
        // Passes the whole LISATIETO value; picking out the marker bit is left to
        // LegacyCurrencyCode.
        return LegacyCurrencyCode(VEKTable.FieldByName(QStringLiteral("LISATIETO")).AsInteger());
    } catch (...) {
        LogSwallowed("CALC_VALUUTTA", TableName);
        return {};
    }
}

} // namespace orvel
