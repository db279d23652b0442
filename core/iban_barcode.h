#pragma once

#include <QString>

namespace orvel {

// The company's Finnish bank accounts: the IBAN check, the IBAN in groups of
// four, and the Finnish bank barcode (version 4 written, versions 2 and 4
// read). Pure text operations apart from the error boxes they show through
// ShowErrorMessage; they hold no state.

// True when the IBAN is 18 characters long and its ISO 13616 check remainder
// is 1. Otherwise an error box ("IBAN pankkitilissä väärä pituus " or "Virhe
// IBAN pankkitilissä " followed by the IBAN as given) has been shown and the
// result is false. The country code is not examined. Letters count only in
// upper case, so an IBAN typed in lower case fails; so does one with blanks.
bool IsValidIban(const QString& iban);

// The ISO 7064 mod 97-10 remainder (0 to 96) of the IBAN with its first four
// characters moved to the end and its letters replaced by IbanLetterValue.
// 1 means valid. A text that does not turn into digits (blanks, dashes) gives 0.
int IbanRemainder(const QString& iban);

// The character's code minus 55 as "%2ld": "A" gives "10", "Z" gives "35".
QString IbanLetterValue(QChar letter);

// The trimmed text in groups of four characters joined by one blank; the last
// group is shorter when the length is not a multiple of four.
QString GroupIbanByFour(const QString& iban);

// The version 4 bank barcode: always 54 digits, or empty.
//   "4", characters 3-18 of the IBAN, whole euros "%06ld", cents "%02ld",
//   "000", the reference left-padded with "0" to 20, the due date as
//   yymmdd ("000000" for day 0).
// The amount's absolute value is used (a credit note gives the barcode of the
// positive amount), rounded to cents by adding 0.005 and cutting. An amount
// above 999 999.99 cannot be carried and is written as zeros in the euro and
// cent fields, as the barcode standard says. Empty, after an error box, when
// the IBAN fails IsValidIban or holds other than digits after its country
// code, when the reference is empty, longer than 20 characters or holds other
// than digits, or when the due date (other than 0) is not in 2000-2099, the
// years the two-digit year field reads back.
QString BuildBankBarcode(const QString& iban, int dueDate, const QString& reference, double amount);

// The payment reference of a version 2 (positions 24-43) or version 4
// (positions 29-48) barcode without its leading zeros. Any other first
// character shows an error box with that character alone and gives an empty
// text; an empty barcode gives an empty text without a box.
QString ReferenceFromBankBarcode(const QString& barcode);

// The due date of a version 4 barcode (its last six characters, yymmdd, year
// 2000 + yy) as a day number; 0 when they are "000000". Any other version
// (version 2 included) shows an error box with the first character alone and
// gives 0. Throws ConversionError when the date field is not digits or names
// a day that does not exist.
int DueDateFromBankBarcode(const QString& barcode);

} // namespace orvel
