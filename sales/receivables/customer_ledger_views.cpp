/*
 * Builds the captions for a customer's statement and invoice lists, and points their cursors at
 * that customer's rows. The statement uses an index range, the invoice lists a filter whose field
 * depends on the customer. For the invoice lists the window id selects caption, stage and table
 * alike.
 */
#include "sales/receivables/customer_ledger_views.h"

#include "data/frames/older_table_component.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_key_record.h"
#include "platform/store/filter.h"

namespace orvel {

namespace {

constexpr int kOpenInvoicesWindow = 202;

} // namespace

CustomerLedgerView StatementView(const DO3Asiakas& customer) {
    CustomerLedgerView view;
    view.name = FormatPartyName(&customer);
    view.caption = QStringLiteral("Tiliote") + QLatin1Char(' ') + customer.NIMI;
    view.subtitle = QStringLiteral("Asiakas : ") + view.name;
    return view;
}

void ShowStatementRows(OlderTableCursor& receivables, std::int32_t customerId) {
    // The range values apply to the active index, so LaskuasID must be active before SetRange. The
    // index is left alone when it already is.
    if (receivables.IndexName() != QLatin1String("LaskuasID"))
        receivables.SetIndexName(QStringLiteral("LaskuasID"));
    receivables.SetRange({customerId}, {customerId});
    receivables.First();
}

CustomerLedgerView CustomerInvoicesView(int windowId, const DO3Asiakas& customer) {
    CustomerLedgerView view;
    view.name = FormatPartyName(&customer);
    // The same split of window ids as in CustomerInvoicesState; the two must agree, or a caption
    // would stand over the other stage's rows.
    view.caption = (windowId == kOpenInvoicesWindow ? QStringLiteral("Avoimet myyntilaskut : ")
                                                    : QStringLiteral("Maksetut myyntilaskut : ")) +
                   QLatin1Char(' ') + customer.NIMI;
    return view;
}

QString CustomerInvoiceField(const DO3Asiakas& customer) {
    // An InvoicingParty object with record id 0 counts as no invoicing party.
    const bool throughParty = customer.InvoicingParty && customer.InvoicingParty->RecordId != 0;
    return throughParty ? QStringLiteral("ToimasID") : QStringLiteral("LaskuasID");
}

void ShowCustomerInvoiceRows(OlderTableCursor& invoices, const DO3Asiakas& customer) {
    // The expression is replaced while filtering is off and takes effect when it is switched on
    // again.
    invoices.SetFiltered(false);
    invoices.SetFilter(
        store::FilterExpr::Where(CustomerInvoiceField(customer), store::CompareOp::Equal, customer.RecordId));
    invoices.SetFiltered(true);
    invoices.First();
}

int CustomerInvoicesState(int windowId) {
    return windowId == kOpenInvoicesWindow ? SalesState::kReceivables : SalesState::kPaid;
}

QString CustomerInvoicesTable(int windowId) {
    return SalesStageTableName(CustomerInvoicesState(windowId));
}

} // namespace orvel
