#pragma once

#include <cstdint>
#include <memory>

namespace orvel {

class COB1Ostokeyt;
class COB1Ostotila;
class DO3Ostolama;
class TVEK1Database;
class TVEK3Database;

// What the payment editor reads to plan a payment: the payable's key row in
// OSTOVELK, its purchase order and payment terms.
class PayableLookup {
public:
    // older: the older store's module the payables are read from (module 4
    // of the session when null).
    explicit PayableLookup(TVEK1Database* older = nullptr);

    // The key row of the own invoice number in OSTOVELK; null when the
    // invoice is not there (paid, returned or never entered). Shows nothing.
    std::unique_ptr<COB1Ostokeyt> FindPayable(std::int32_t invoice);
    // The purchase order of the list number; null when it cannot be read.
    std::unique_ptr<COB1Ostotila> ReadPurchaseOrder(std::int32_t list);
    // The payment filled from the key row, its order and payment terms
    // (FillPaymentFromPayable). 0 when filled; 1 when the order cannot be
    // read, and the payment is left as it was. Terms that are not found show
    // the register's own message and add nothing; an order without terms
    // adds nothing silently.
    int FillFromKeyRow(DO3Ostolama& payment, const COB1Ostokeyt& key);

private:
    TVEK1Database* older_;
};

// How many payments waiting in OSTOLAMA pay the own invoice number: a second
// one would pay the supplier twice.
// database: the session's newer store when null.
int WaitingPaymentCount(std::int32_t invoice, TVEK3Database* database = nullptr);

} // namespace orvel
