/*
 * Bills the prepared order to the customers named by the product numbers of one group, asking the
 * host for the products, the customer lookup and the save, and counting the saves that succeed.
 */
#include "sales/earlier_documents/repeat_invoicing.h"

#include "core/message_catalogue.h"

namespace orvel {

int RunRepeatInvoicing(const QString& group, RepeatInvoicingHost& host) {
    const QString key = group.trimmed().toUpper();
    if (key.isEmpty())
        return 0;
    int saved = 0;
    for (const RepeatInvoicingProduct& product : host.ProductsOfGroup(key)) {
        bool whole = false;
        const std::int32_t number = product.number.trimmed().toInt(&whole);
        // toInt also refuses empty text and numbers too large for an int, so these end the run as
        // well.
        if (!whole) {
            ShowErrorMessage(kTextOnly, QStringLiteral("'%1' ei ole kelvollinen asiakasnumero").arg(product.number));
            return saved;
        }
        if (!host.LocateCustomer(number)) {
            ShowErrorMessage(kErrorCustomerNotFound, QStringLiteral("\nAsiakasnumero ") + product.number);
            continue;
        }
        if (host.InvoiceLocatedCustomer(product.price1) == 0)
            ++saved;
    }
    return saved;
}

} // namespace orvel
