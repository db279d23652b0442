/*
 * Derives a payment file's message id and file name from one date and one number, padded by a
 * shared helper.
 */
#include "finance/payment_file_names.h"

namespace orvel {

QString PaymentMessageNumber(qint64 fileNumber) {
    // Six is a minimum width, so 1234567 keeps its seven digits.
    return QStringLiteral("%1").arg(fileNumber, 6, 10, QLatin1Char('0'));
}

QString PaymentMessageId(const QDate& date, qint64 fileNumber) {
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + PaymentMessageNumber(fileNumber);
}

QString PaymentFileBaseName(const QDate& date, qint64 fileNumber) {
    return QStringLiteral("C2B") + date.toString(QStringLiteral("yyyyMMdd")) + PaymentMessageNumber(fileNumber);
}

QString PaymentFileExtension() {
    return QStringLiteral(".XM");
}

} // namespace orvel
