#pragma once

#include <QDate>
#include <QString>

namespace orvel {

// The names a payment run gives its credit-transfer file, from the run's date
// and the payment-file number of the data set (sequence 3).

// The message number: the file number in six digits ("000042").
QString PaymentMessageNumber(qint64 fileNumber);

// MsgId of the group header: the date "yyyymmdd", "-" and the message number
// ("20250303-000042").
QString PaymentMessageId(const QDate& date, qint64 fileNumber);

// The file name without its extension, stored with each booked payment:
// "C2B", the date "yyyymmdd" and the message number ("C2B20250303000042").
QString PaymentFileBaseName(const QDate& date, qint64 fileNumber);

// The extension of credit-transfer files, ".XM".
QString PaymentFileExtension();

} // namespace orvel
