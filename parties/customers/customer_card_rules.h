#pragma once

#include "core/settings_mandatory_fields.h"

#include <QString>
#include <QStringList>

namespace orvel {

// What the customer card's mandatory checks look at, as typed.
struct CustomerCardEntry {
    QString name;
    QString street;
    QString deliveryStreet;
    QString postal;
    QString deliveryPostal;
    QString phone;
    QString businessId;
    QString paymentTerms;
    double creditLimit = 0;
};

// The texts of the failing mandatory checks, in the card's order; empty when
// every switched-on check passes. A street or postal address passes when
// either the own or the delivery one is filled; the credit limit must differ
// from zero at two decimals.
QStringList MissingCustomerFields(const CustomerCardEntry& entry, const MandatoryFieldSettings& settings);

} // namespace orvel
