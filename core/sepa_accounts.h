#pragma once

#include <QString>

namespace orvel {

// The payee and payer accounts of SEPA credit transfers. Pure text checks
// without message boxes: the payment file refuses the whole file when one
// account fails, because a transfer to a mistyped account is paid to nobody
// or, worse, to somebody else.

// The IBAN in its electronic form: white space removed, letters in upper
// case ("fi21 1234 5600 0007 85" gives "FI2112345600000785").
QString ElectronicIban(const QString& iban);

// True when the electronic form of the IBAN starts with the country code of
// a SEPA country, has that country's length, holds only letters and digits
// and its ISO 7064 mod 97-10 remainder is 1.
bool IsSepaIban(const QString& iban);

// The length of an IBAN of the SEPA country ("FI" gives 18); 0 for a code
// outside SEPA.
int SepaIbanLength(const QString& countryCode);

// The BIC in its electronic form: trimmed, letters in upper case.
QString ElectronicBic(const QString& bic);

// True when the electronic form of the BIC is a bank identifier code of 8 or
// 11 characters as ISO 9362 and the credit-transfer schema write it: six
// letters, a location of a letter or digit 2-9 and a letter or digit other
// than "O", then an optional branch of three letters or digits.
bool IsValidBic(const QString& bic);

} // namespace orvel
