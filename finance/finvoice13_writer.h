#pragma once

#include "finance/finvoice_writer.h"

#include <QStringList>

namespace orvel {

// Writes one sales invoice as a Finvoice 1.3 message, "Lasku_%06li.xml" in
// DocumentDirectory, for receivers that still take the older version. Its
// sections are those of the 3.0 writer with the differences below; it writes
// none of the extra Finvoice fields, discounts or charges as elements, and
// lists the header's discounts and charges as SpecificationDetails lines.
class TUIX4Finvoice13 : public FinvoiceWriter {
public:
    // An empty Finvoice 1.3 document under its stylesheet instruction.
    TUIX4Finvoice13();

    // CompanyName as one or two SellerOrganisationName elements (characters 1
    // to 35 and 36 on), then InvoicingName the same way when it differs; no
    // trading name.
    void WriteSellerPartyDetails();
    // As 3.0, but the town and post code only when Laskupostios is not empty.
    void WriteBuyerPartyDetails(const BC1Myyntila& order);
    // As 3.0 without classification, buyer's customer number, buyer
    // reference, rows total, account dimension, discounts, charges and tender
    // reference; VAT rates as whole numbers; no fine free text.
    void WriteInvoiceDetails(const BC1Myyntila& order, bool factoring, int reminderTextSet);
    // The bank barcode, whatever ReferenceMode is.
    void WriteVirtualBankBarcode(const BC1Myyntila& order, bool factoring);
    // As 3.0 with RowVatRatePercent a whole number ("%d" of Maksalvpros / 10).
    void WriteInvoiceRow(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer);
    // SpecificationDetails, always, with one SpecificationFreeText line for
    // each discount, charge, cent rounding and reminder fee of the header.
    void WriteSpecificationDetails(const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer);
    // As 3.0, but the payee's name whole and the remittance reference always.
    void WriteEpiDetails(const BC1Myyntila& order, bool factoring);
};

// The SpecificationFreeText lines of the 1.3 message, in order.
QStringList SpecificationLines(const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer);

} // namespace orvel
