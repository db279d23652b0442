#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// A product of the group that repeat invoicing bills: its number names a
// customer.
struct RepeatInvoicingProduct {
    QString number; // Tuotenumero
    double price1 = 0;
};

// What repeat invoicing needs of the order window and the registers.
class RepeatInvoicingHost {
public:
    virtual ~RepeatInvoicingHost() = default;
    // The products of the stock group (Ryhmaindex, bound as a value) in table order.
    virtual std::vector<RepeatInvoicingProduct> ProductsOfGroup(const QString& group) = 0;
    // True when a customer has the number.
    virtual bool LocateCustomer(std::int32_t number) = 0;
    // The located customer becomes the order's delivery and invoicing
    // customer, the first row gets quantity 1 and, when price1 is not zero at
    // SalesPriceDecimals, that price; then the order is saved without a list
    // number into invoicing as a new document and kept in the window. 0 saved
    // (a failed save has shown its reason).
    virtual int InvoiceLocatedCustomer(double price1) = 0;
};

// Repeat invoicing of the prepared order to every customer listed as a product
// of the group: one new document in invoicing per customer found. A number of
// no customer gives error 15 and is passed over; a failed save of one
// customer's document goes on with the next; a number that is not a whole
// number ends the run with a message, the documents saved so far staying
// saved. An empty group does nothing. Returns the documents saved.
int RunRepeatInvoicing(const QString& group, RepeatInvoicingHost& host);

} // namespace orvel
