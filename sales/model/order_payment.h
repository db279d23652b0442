#pragma once

#include "core/invoice_payment.h"

namespace orvel {

class BC1Myyntila;
struct SalesKeyRecord;

// The payment of the order's invoice (MakeInvoicePayment): its reference from
// key, its total, added reminder fee and due date from the order.
// factoringCustomer is the invoicing customer's factoring flag.
InvoicePayment OrderPayment(const BC1Myyntila& order, const SalesKeyRecord& key, bool factoringCustomer);

} // namespace orvel
