/*
 * Judges typed order fields and turns an order row into a contract price record. The functions
 * work from their arguments, with the settings deciding which header fields are mandatory, and
 * they touch no widget or table: the caller gathers the values and acts on the result.
 */
#include "sales_windows/order_window/order_entry_checks.h"

#include "core/money.h"
#include "core/settings_values.h"

namespace orvel {

QStringList MissingMandatoryFields(const MandatoryFieldValues& values) {
    QStringList messages;
    const auto missing = [](const QString& text) { return text.trimmed().isEmpty(); };
    if (Settings().RequireOrderSalesperson && missing(values.salesperson))
        messages << QStringLiteral("Myyjä puuttuu");
    if (Settings().RequireOrderReference && missing(values.orderReference))
        messages << QStringLiteral("Tilausmerkki puuttuu");
    if (Settings().RequireOrderDeliveryMethod && missing(values.deliveryMethod))
        messages << QStringLiteral("Toimitustapa puuttuu");
    if (Settings().RequireOrderDeliveryTerms && missing(values.deliveryTerms))
        messages << QStringLiteral("Toimitusehto puuttuu");
    if (Settings().RequireOrderDeliveryCost && IsZeroAt(values.deliveryCosts, 2))
        messages << QStringLiteral("Toimituskulut puuttuuvat");
    return messages;
}

bool IsCustomerNameText(const QString& text) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.at(0).unicode() >= u'A';
}

void FillContractPriceFromRow(COB1Asiahint& contract, const RowContractPrice& row) {
    contract.Clear();
    contract.AsiakasID = row.customerId;
    contract.TuoteID = row.productId;
    contract.Hinta = row.price;
    const QString discount = row.discountText.trimmed();
    if (!discount.isEmpty())
        contract.Alennus = QString(discount).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    contract.Alvkoodi = row.vatCode;
    contract.Valkoodi = row.currency;
    // A zero rate cannot be divided by, so Valkurssi then stays as Clear left it; a rate of twice
    // FimPerEur gives 0.5.
    if (!IsZeroAt(row.salesRate, 5))
        contract.Valkurssi = RoundHalfAway(FimPerEur / row.salesRate, 5);
}

} // namespace orvel
