/*
 * Text conversions and one input check for settings forms; each function works from its arguments
 * alone and keeps no state, so the calls need no order.
 */
#include "registers/settings_dialog_logic.h"

#include "core/text_helpers.h"

namespace orvel {

QString AccountNumberToField(const QString& stored) {
    if (stored.size() < 7)
        return stored;
    // The seventh character is dropped whatever it is: "123456-785" gives "123456" + "785" =
    // "123456785".
    return stored.left(6) + stored.mid(7).trimmed();
}

QString AccountNumberFromField(const QString& field) {
    QString text = field.trimmed();
    if (text.endsWith(QLatin1Char('-')))
        text = text.left(text.size() - 1).trimmed();
    // Tested after the dash is gone, so "12345-" counts as five characters and stores as empty.
    if (text.size() < 6)
        return QString();
    return text;
}

QString GroupIban(const QString& iban) {
    const QString plain = RemoveSpaces(iban);
    QString grouped;
    for (int i = 0; i < plain.size(); i += 4) {
        if (!grouped.isEmpty())
            grouped += QLatin1Char(' ');
        grouped += plain.mid(i, 4);
    }
    return grouped;
}

QString BankAccountChoiceText(const QString& iban, const QString& bankName) {
    return (iban + QLatin1Char(' ') + bankName).trimmed();
}

QString CheckFactoringChoice(int* choice, const QString& contractId, int financeCompanyNo, const QString& accountText) {
    // Either a contract id or a nonzero company number satisfies this first test; a choice outside
    // 1 to 4 passes both tests untouched.
    if (*choice >= 1 && *choice <= 4 && contractId.isEmpty() && financeCompanyNo == 0) {
        *choice = 0;
        return QStringLiteral("Sopimustiedot puuttuvat");
    }
    if (*choice >= 1 && *choice <= 4 && accountText.isEmpty()) {
        *choice = 0;
        return QStringLiteral("Pankkitilitiedot puuttuvat");
    }
    return QString();
}

} // namespace orvel
