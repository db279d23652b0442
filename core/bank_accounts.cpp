/*
 * Answers questions about the bank accounts kept as numbered settings fields, and turns
 * payment-account kinds and currency flags into texts. GetAccount is the one place that maps an
 * account number to its fields; the other account functions reach the settings through it and turn
 * its false into an empty text or false.
 */
#include "core/bank_accounts.h"

#include "core/settings_bank_accounts.h"

namespace orvel {

namespace {

// Points at the settings strings instead of copying them. The pointers are null until GetAccount
// has returned true, so they may be read only after that.
struct BankAccount {
    const QString* name;
    const QString* bic;
    const QString* iban;
};

bool GetAccount(int n, BankAccount& account) {
    const BankAccountSettings& s = BankAccountGroup();
    switch (n) {
    case 0:
        account = {&s.BankName1, &s.BankBic1, &s.BankIban1};
        return true;
    case 1:
        account = {&s.BankName2, &s.BankBic2, &s.BankIban2};
        return true;
    case 2:
        account = {&s.BankName3, &s.BankBic3, &s.BankIban3};
        return true;
    case 3:
        account = {&s.BankName4, &s.BankBic4, &s.BankIban4};
        return true;
    default:
        return false;
    }
}

} // namespace

QString GetBankAccountIban(int n) {
    BankAccount account{};
    return GetAccount(n, account) ? account.iban->trimmed() : QString();
}

QString GetBankAccountText(int n) {
    BankAccount account{};
    if (!GetAccount(n, account))
        return QString();
    // Trimming the joined text also removes the blank between the parts when the IBAN or the name
    // is empty.
    return (*account.iban + u' ' + *account.name).trimmed();
}

QStringList BankAccountTexts() {
    QStringList texts;
    // An account that is not filled in still adds its empty text, so the list index stays equal to
    // the account number.
    for (int account = 0; account < 4; ++account)
        texts << GetBankAccountText(account);
    return texts;
}

bool IsBankAccountConfigured(int n) {
    BankAccount account{};
    // GetAccount stands first so that the null pointers of an unknown number are never read.
    // Fields holding only blanks count as missing.
    return GetAccount(n, account) && !account.bic->trimmed().isEmpty() && !account.iban->trimmed().isEmpty();
}

bool AnyBankAccountConfigured() {
    for (int n = 0; n < 4; ++n) {
        if (IsBankAccountConfigured(n))
            return true;
    }
    return false;
}

QString GetPaymentAccountName(int kind, int flag) {
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Kinds 0 to 3 are account numbers as they stand; flag matters for kind 5 only.
        return GetBankAccountIban(kind);
    case 4:
        return QStringLiteral("Kassa");
    case 5:
        return flag != 0 ? QStringLiteral("Muu kirjaustili") : QStringLiteral("Luottotappiot");
    case 6:
        return QStringLiteral("Muu kirjaustili");
    default:
        return QString();
    }
}

QString CurrencyCodeByFlags(int flags) {
    return (flags & 0x100) != 0 ? QStringLiteral("EUR") : QStringLiteral("FIM");
}

// Tests another bit than CurrencyCodeByFlags and with the opposite sense: flags 0 gives EUR here
// and FIM there, so the two cannot replace each other.
QString LegacyCurrencyCode(int flags) {
    return (flags & 1) != 0 ? QStringLiteral("FIM") : QStringLiteral("EUR");
}

} // namespace orvel
