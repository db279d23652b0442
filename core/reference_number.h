#pragma once

#include <QString>

namespace orvel {

// The Finnish 7-3-1 check digit of a reference base: the digits weighted 7, 3,
// 1, 7, ... from the right, the check digit is 10 minus the last digit of the
// sum (0 when that is 0). Throws HelperError "Tarkistetta ei voi laskea" when
// the text is empty or holds anything but the digits 0-9.
int ReferenceCheckDigit(const QString& digits);

// The payment reference of an invoice by the setting ReferenceMode:
// 0 invoice number "%06ld"; 1 customer number and invoice number, each
// "%06ld"; 2 order number "%06ld"; 3 FactoringContractNo padded with "0" to 5,
// FactoringContractId, invoice number "%011ld"; 4 FinanceCompanyNo "%04ld",
// "000", invoice number "%06ld"; 5 "7", FinanceCompanyNo "%08ld", invoice
// number "%010ld". A base of fewer than three digits after its leading zeros
// (invoice 1 to 99 in mode 0) becomes "1" and those digits padded with "0" to
// ten, so that the reference has at least four significant digits. Modes 0-5
// append the check digit; mode 6 (and any other)
// gives an empty reference. Throws HelperError "Tarkistetta ei voi laskea"
// when the base holds anything but digits (a factoring setting with letters or
// blanks, a negative number), so no invalid reference reaches an invoice.
QString MakePaymentReference(int invoiceNo, int customerNo, int orderNo);

} // namespace orvel
