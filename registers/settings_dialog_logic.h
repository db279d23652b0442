#pragma once

#include <QString>

namespace orvel {

// The domestic account number as its field shows it: six digits followed by
// the trimmed rest from the eighth character on (the field's mask supplies
// the dash); a stored text shorter than seven characters as it is.
QString AccountNumberToField(const QString& stored);

// What an account-number field stores: "six digits-rest" as typed, trimmed;
// a dash with nothing after it is dropped, and a text shorter than six
// characters stores as the empty text.
QString AccountNumberFromField(const QString& field);

// An IBAN shown in groups of four characters ("FI21 1234 5600 0007 85").
QString GroupIban(const QString& iban);

// The text of a bank account in the factoring choice: IBAN, a blank and the
// bank name, trimmed; empty when both are empty.
QString BankAccountChoiceText(const QString& iban, const QString& bankName);

// The checks made when the factoring-account choice is left. Returns the
// message to show ("Sopimustiedot puuttuvat" or "Pankkitilitiedot puuttuvat")
// and sets *choice back to 0, or returns the empty text and leaves it.
QString CheckFactoringChoice(int* choice, const QString& contractId, int financeCompanyNo, const QString& accountText);

} // namespace orvel
