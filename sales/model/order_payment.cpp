/*
 * Combines order and key into one payment; PrepareKeyRecord must already have set the key's
 * reference and invoice kind.
 */
#include "sales/model/order_payment.h"

#include "data/sales/sales_key_record.h"
#include "sales/model/sales_order.h"

namespace orvel {

InvoicePayment OrderPayment(const BC1Myyntila& order, const SalesKeyRecord& key, bool factoringCustomer) {
    return MakeInvoicePayment(factoringCustomer, KeyPankkiviite(key), order.Tilausyht, order.AddReminderFee != 0,
                              order.ReminderFee, order.Nettopaiva, key.Laskulaji);
}

} // namespace orvel
