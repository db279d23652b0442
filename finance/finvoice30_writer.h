#pragma once

#include "finance/finvoice_writer.h"

namespace orvel {

// Writes one sales invoice as a Finvoice 3.0 message, "Lasku_%06li.xml" in
// DocumentDirectory. The sections it shares with the 1.3 writer come from
// FinvoiceWriter; these are its own. Product names, codes and comment texts go
// into CDATA sections (split at "]]>", so no text can end one early) unless
// the customer takes plain text.
class TUIX4Finvoice30 : public FinvoiceWriter {
public:
    // An empty Finvoice 3.0 document under its stylesheet instruction.
    TUIX4Finvoice30();

    // The company's business id, name, trading name (InvoicingName when it
    // differs from CompanyName), VAT number and address.
    void WriteSellerPartyDetails();
    // The invoicing name and address of the order with the customer's
    // identifiers; town and post code always.
    void WriteBuyerPartyDetails(const BC1Myyntila& order);
    // Kind, numbers, references, totals, VAT breakdown, free text, payment
    // terms, discounts and charges of the invoice. reminderTextSet chooses the
    // reminder texts of a reminder invoice (0 first, 1 second, other none).
    void WriteInvoiceDetails(const BC1Myyntila& order, bool factoring, int reminderTextSet);
    // The bank barcode; nothing when ReferenceMode is 6 (no references).
    void WriteVirtualBankBarcode(const BC1Myyntila& order, bool factoring);
    // One row; the driver has set the row's order number (SetRowOrderNumbers).
    void WriteInvoiceRow(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer);
    void WriteRowsExtension() {}
    // The payment instruction; the payee's name cut to 35 characters, no
    // remittance reference when ReferenceMode is 6.
    void WriteEpiDetails(const BC1Myyntila& order, bool factoring);

private:
    void WriteDiscountsAndCharges(XmlElement details, const BC1Myyntila& order);
};

} // namespace orvel
