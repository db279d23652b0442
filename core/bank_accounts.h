#pragma once

#include <QString>
#include <QStringList>

namespace orvel {

// The company's four bank accounts are numbered 0..3 here (settings BankIban1..4
// and so on). An account number outside 0..3 gives an empty text or false.

// The IBAN of account n, trimmed.
QString GetBankAccountIban(int n);

// The IBAN, a blank and the bank name of account n, trimmed.
QString GetBankAccountText(int n);

// GetBankAccountText of the four accounts, in their order: the first choices
// of a payment's account.
QStringList BankAccountTexts();

// True when account n has both a BIC and an IBAN.
bool IsBankAccountConfigured(int n);

// True when any of the four accounts is configured; document windows need one.
bool AnyBankAccountConfigured();

// Caption of a payment-account kind: 0-3 the IBAN of account 1-4, 4 "Kassa",
// 5 "Luottotappiot" (or "Muu kirjaustili" when flag is non-zero), 6 "Muu
// kirjaustili"; other kinds give an empty text.
QString GetPaymentAccountName(int kind, int flag);

// "EUR" when bit 0x100 of flags is set, else "FIM".
QString CurrencyCodeByFlags(int flags);

// "FIM" when bit 0 of flags is set, else "EUR".
QString LegacyCurrencyCode(int flags);

} // namespace orvel
