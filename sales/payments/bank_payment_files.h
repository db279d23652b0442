#pragma once

#include "data/sales/invoice_payment_table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace orvel {

// Files of payments from outside (bank reference-payment files, settlement
// reports) are read whole, within these bounds, before anything is written.
inline constexpr qint64 kMaxBankFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxBankFileLineLength = 2000;

// The lines of a file in Windows-1252, without their line ends. error is set
// (a Finnish text naming the line) when the file is larger than the bound, a
// line is longer than the bound, or a line holds a byte that no text of the
// code page holds (control characters other than tab, the five undefined
// bytes): nothing of such a file is taken.
struct BankFileLines {
    QStringList lines;
    QString error;
};
BankFileLines SplitBankFileBytes(const QByteArray& bytes);
// The file read within the bound; error also when it cannot be opened.
BankFileLines ReadBankFileLines(const QString& path);

// One payment of a file, with the line it came from.
struct BankFilePayment {
    InvoicePaymentRecord record;
    bool euro = true; // the batch's currency is the euro
    int line = 0;     // 1-based
};

// The payments of a file, or the error that refuses it whole. problems: rows
// that did not convert (each named by its line) and were left out.
struct BankFileReading {
    std::vector<BankFilePayment> payments;
    QStringList problems;
    QString error;
};

// The reference range of reference-payment files: a payment is taken when the
// value of its reference's leading digits lies in [low, high]; either limit 0
// takes every payment. Values beyond 32 bits compare as what they are.
bool ReferenceInRange(const QString& reference, std::int32_t low, std::int32_t high);

// One line of a reference-payment (KTL) file: 0 a payment to take (out
// filled), 1 no payment (header, trailer, other record, outside the range),
// 2 a payment record that cannot be read (problem names what). A batch
// header ("0") sets euro by its currency code at position 23 ("1" = euro).
int ParseKtlLine(const QString& line, std::int16_t account, std::int32_t low, std::int32_t high, bool& euro,
                 InvoicePaymentRecord& out, QString& problem);
// Every line of a KTL file; a file that does not start with a batch header or
// holds a payment record that cannot be read is refused whole.
BankFileReading ReadKtlLines(const QStringList& lines, std::int16_t account, std::int32_t low, std::int32_t high);

// The fields of one settlement-report line: separated by ";", each usually in
// double quotes, in which ";" and doubled quotes stand for themselves.
QStringList SplitPaytrailFields(const QString& line);
// One line of a Paytrail settlement report (not the heading): 0 a payment to
// take, 1 passed over silently (first ";" at position 12 or earlier, no ";",
// a row of another type), 2 a payment row that does not convert (problem).
int ParsePaytrailLine(const QString& line, std::int16_t account, InvoicePaymentRecord& out, QString& problem);
// Every line after the heading; rows that do not convert are named in
// problems and left out. A file whose heading is no settlement heading is
// refused whole.
BankFileReading ReadPaytrailLines(const QStringList& lines, std::int16_t account);

} // namespace orvel
