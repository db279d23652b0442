/*
 * Checks a customer card against the mandatory-field settings and collects a Finnish message for
 * each switched-on check that fails. The checks are independent of each other, so one call can
 * report several gaps.
 */
#include "parties/customers/customer_card_rules.h"

#include "core/money.h"

namespace orvel {

QStringList MissingCustomerFields(const CustomerCardEntry& entry, const MandatoryFieldSettings& settings) {
    // Trimmed before the test, so a field holding only spaces counts as not filled.
    const auto empty = [](const QString& text) { return text.trimmed().isEmpty(); };
    QStringList missing;
    if (settings.RequireCustomerName && empty(entry.name))
        missing << QStringLiteral("Asiakasnimi puuttuu");
    if (settings.RequireCustomerStreet && empty(entry.street) && empty(entry.deliveryStreet))
        missing << QStringLiteral("Lähiosoite puuttuu");
    if (settings.RequireCustomerPostal && empty(entry.postal) && empty(entry.deliveryPostal))
        missing << QStringLiteral("Postiosoite puuttuu");
    if (settings.RequireCustomerPhone && empty(entry.phone))
        missing << QStringLiteral("Puhelinnumero puuttuu");
    if (settings.RequireCustomerBusinessId && empty(entry.businessId))
        missing << QStringLiteral("Y-Tunnus puuttuu");
    if (settings.RequireCustomerPaymentTerms && empty(entry.paymentTerms))
        missing << QStringLiteral("Maksuehto puuttuu");
    // A double has no empty state, so zero stands for a missing limit: 0.001 is zero at two
    // decimals and is reported, 0.01 is not.
    if (settings.RequireCustomerCreditLimit && IsZeroAt(entry.creditLimit, 2))
        missing << QStringLiteral("Luottoraja puuttuu");
    return missing;
}

} // namespace orvel
