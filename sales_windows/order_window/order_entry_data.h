#pragma once

#include <QStringList>

#include <cstdint>

namespace orvel {

class COB1Asiahint;
class TVEK1Database;

// What typing an order reads and writes beside the order itself: a product's
// texts and the customer's contract prices. No widgets; the tables' own
// messages report a failure. database null: the session's module of the table.

// The product's sales-order texts (TUOTTEXT rows of kind 1) in line order;
// empty when it has none or they cannot be read.
QStringList ReadProductSalesTexts(std::int32_t productId, TVEK1Database* database = nullptr);

// Whether the customer has a contract price row for the product.
bool ContractPriceExists(std::int32_t customerId, std::int32_t productId, TVEK1Database* database = nullptr);

// Writes the contract price: over the customer's row for the product when
// there is one, otherwise as a new row. 0 written; 1 not (the table has shown
// why, nothing is left half written).
int WriteContractPrice(COB1Asiahint& price, TVEK1Database* database = nullptr);

} // namespace orvel
