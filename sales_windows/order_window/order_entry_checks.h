#pragma once

#include "data/products/stock_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvel {

// The header fields the mandatory-field settings look at.
struct MandatoryFieldValues {
    QString salesperson;
    QString orderReference; // Tilausmerkki
    QString deliveryMethod;
    QString deliveryTerms;
    double deliveryCosts = 0;
};

// The message of every mandatory field that is missing, in the order the
// window shows them; empty when the order may be saved.
QStringList MissingMandatoryFields(const MandatoryFieldValues& values);

// True for a customer typed as a name: its first character is from "A"
// upward (any letter, Å, Ä and Ö included); anything else is a number.
bool IsCustomerNameText(const QString& text);

// What the row gives a contract price ("Lisää asiakkaan hintoihin").
struct RowContractPrice {
    std::int32_t customerId = 0;
    std::int32_t productId = 0;
    double price = 0;
    QString discountText;
    std::int16_t vatCode = 1;
    QString currency;
    double salesRate = 0; // Myyntikurssi, markkas per unit
};

// The contract price row of the row: the discount text as a number (a
// decimal comma allowed), and the rate in euros per unit when the order has a
// sales rate.
void FillContractPriceFromRow(COB1Asiahint& contract, const RowContractPrice& row);

} // namespace orvel
