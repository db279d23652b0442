#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Asiakas;
class OlderTableCursor;

// What the customer statement (window 206) and the customer's open (202) and
// paid (203) invoices show for one customer, apart from the windows.
struct CustomerLedgerView {
    QString caption;
    QString subtitle; // the statement's print subtitle; empty for the invoice lists
    QString name;     // the customer's full name (NIMI and NIMI2)
};

// "Tiliote <NIMI>", "Asiakas : <full name>".
CustomerLedgerView StatementView(const DO3Asiakas& customer);
// The statement's rows on its MYYNSAAT cursor: index LaskuasID with the
// customer's id as range. Throws what the store throws.
void ShowStatementRows(OlderTableCursor& receivables, std::int32_t customerId);

// "Avoimet myyntilaskut : <NIMI>" (202) or "Maksetut myyntilaskut : <NIMI>" (203).
CustomerLedgerView CustomerInvoicesView(int windowId, const DO3Asiakas& customer);
// The invoice lists' filter: a customer whose invoices go to an invoicing
// party is found as the delivery customer, any other as the invoicing one.
// The value is the customer's record id. Throws what the store throws.
void ShowCustomerInvoiceRows(OlderTableCursor& invoices, const DO3Asiakas& customer);
// Which of the two fields the filter compares: "ToimasID" or "LaskuasID".
QString CustomerInvoiceField(const DO3Asiakas& customer);

// The stage and table of a customer's invoice list: 202 open invoices in
// receivables, anything else paid invoices.
int CustomerInvoicesState(int windowId);
QString CustomerInvoicesTable(int windowId);

} // namespace orvel
