/*
 * Reads incoming payments from two kinds of bank file: fixed-width reference payment records and
 * semicolon-separated Paytrail settlements. The bytes are first checked, split and decoded into
 * lines, and a reader then hands the lines one by one to its parser. Both parsers answer 0 for a
 * payment to keep, 1 for a line to pass over and 2 for an unreadable payment, with the reason in
 * problem. The readers treat a 2 differently: the fixed-width one gives up the whole file, while
 * the Paytrail one notes the line and goes on. Line numbers given to the user count from 1.
 */
#include "sales/payments/bank_payment_files.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/frames/older_layout.h"
#include "platform/ini/code_page.h"
#include "sales/payments/payment_entry.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

#include <limits>

namespace orvel {

namespace {

// The last field read, the amount, starts at offset 77 and is 10 long, so a record of 87
// characters covers each field ParseKtlLine takes.
constexpr int kKtlRecordLength = 87;
// The reference is read from index 15, so a line needs sixteen fields before any of them may be
// indexed freely.
constexpr int kPaytrailFields = 16;
constexpr int kPaytrailFirstSeparatorAfter = 12;
constexpr int kPaytrailNameLength = 30;
constexpr int kPaytrailOrderLength = 20;

// Bytes no text of Windows-1252 holds: control characters but tab, and the
// five the code page leaves undefined.
bool UnreadableByte(unsigned char byte) {
    if (byte < 0x20)
        return byte != '\t';
    return byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Nothing but white space (or nothing), as trimmed() would leave it empty.
bool IsBlank(QStringView text) {
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

bool AllDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A date of three two-digit fields, the year taken as 2000 + YY; 0 when any
// is not digits or the day does not exist.
std::int32_t KtlDate(const QString& line, int yearAt) {
    const QStringView text(line);
    const QStringView yy = text.mid(yearAt, 2), mm = text.mid(yearAt + 2, 2), dd = text.mid(yearAt + 4, 2);
    if (!AllDigits(yy) || !AllDigits(mm) || !AllDigits(dd))
        return 0;
    // "240229" gives 29 February 2024, while "230229" passes the digit check but is no real day
    // and ends as 0.
    const QDate date(2000 + yy.toInt(), mm.toInt(), dd.toInt());
    return date.isValid() ? DateToDayNumber(date) : 0;
}

// A number as the settlement report writes it: an optional minus, digits and
// a comma or a point as the decimal separator. Nothing else passes: not "inf",
// "nan", an exponent, a second separator, nor a value no entry field holds
// (past kFieldNumberLimit).
bool PaytrailNumber(const QString& field, double& value) {
    static const QRegularExpression kNumber(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    QString text = field.trimmed();
    if (!kNumber.match(text).hasMatch())
        return false;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= kFieldNumberLimit;
}

} // namespace

// The result is all or nothing: a line that is too long or holds an unreadable byte clears the
// lines already split, so that a caller never books half a file. An empty input gives no lines and
// no error.
BankFileLines SplitBankFileBytes(const QByteArray& bytes) {
    BankFileLines out;
    if (bytes.size() > kMaxBankFileBytes) {
        out.error = QStringLiteral("Tiedosto on liian suuri luettavaksi.");
        return out;
    }
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        ++number;
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        // A last line without a line feed ends with the data. A line feed at the very end starts
        // no further line, so "a\r\nb" and "a\r\nb\r\n" both give two lines.
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        if (stop - start > kMaxBankFileLineLength) {
            out.lines.clear();
            out.error = QStringLiteral("Rivi %1 on liian pitkä.").arg(number);
            return out;
        }
        const QByteArrayView line(bytes.constData() + start, stop - start);
        bool ascii = true;
        for (const char byte : line) {
            if (UnreadableByte(static_cast<unsigned char>(byte))) {
                out.lines.clear();
                out.error = QStringLiteral("Rivillä %1 on merkki, jota ei voi lukea.").arg(number);
                return out;
            }
            ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
        }
        // The code page is ASCII below 0x80; most lines of a bank file are.
        out.lines << (ascii ? QString::fromLatin1(line) : DecodeCodePage(line, CodePage::Windows1252));
        start = next;
    }
    return out;
}

BankFileLines ReadBankFileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BankFileLines out;
        out.error = QStringLiteral("Tiedostoa ei voi lukea:\n%1").arg(path);
        return out;
    }
    // One byte past the bound tells a file that is too large.
    return SplitBankFileBytes(file.read(kMaxBankFileBytes + 1));
}

// A limit of 0 at either end switches the check off. Otherwise the leading digits are compared as
// a number, so zeros in front do not count and reading stops at the first other character: with
// limits 1000 and 1999, "00001234 5" is read as 1234 and accepted. Text without leading digits
// counts as 0.
bool ReferenceInRange(const QString& reference, std::int32_t low, std::int32_t high) {
    if (low == 0 || high == 0)
        return true;
    const QString text = reference.trimmed();
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Saturates: a longer run of digits is above any 32-bit limit.
        if (value < std::numeric_limits<qint64>::max() / 10 - 10)
            value = value * 10 + (c.unicode() - u'0');
    }
    return value >= low && value <= high;
}

// A record starting with 0 is a header: it sets euro, which the caller keeps and applies to the
// payments that follow. One starting with 3 is a payment, and other kinds are passed over without
// touching out. For a payment, out is filled step by step, so its content counts only when the
// result is 0.
int ParseKtlLine(const QString& line, std::int16_t account, std::int32_t low, std::int32_t high, bool& euro,
                 InvoicePaymentRecord& out, QString& problem) {
    problem.clear();
    const QChar kind = line.isEmpty() ? QChar() : line.front();
    if (kind == QLatin1Char('0')) {
        out = InvoicePaymentRecord();
        // A header too short to reach offset 22 counts as not in euros.
        euro = line.size() >= 23 && line[22] == QLatin1Char('1');
        return 1;
    }
    if (kind != QLatin1Char('3'))
        return 1;
    out = InvoicePaymentRecord();
    out.Pankkitili = account;
    // Offsets can be counted in characters because Windows-1252 decodes each byte to exactly one.
    // Longer records are accepted and the rest is ignored.
    if (line.size() < kKtlRecordLength) {
        problem = QStringLiteral("tietue on liian lyhyt");
        return 2;
    }
    out.Kirjauspaiva = KtlDate(line, 15);
    out.Maksupaiva = KtlDate(line, 21);
    if (out.Kirjauspaiva == 0 || out.Maksupaiva == 0) {
        problem = QStringLiteral("päiväys ei kelpaa");
        return 2;
    }
    const QStringView amount = QStringView(line).mid(77, 10);
    if (!AllDigits(amount)) {
        problem = QStringLiteral("summa ei ole numero");
        return 2;
    }
    // The field counts cents without a separator: "0000012345" is 123.45.
    out.Maksettu = ToEuros(amount.toLongLong());
    QString reference = line.mid(43, 20);
    // Trailing padding alone is removed; leading zeros stay in the stored reference.
    while (reference.endsWith(QLatin1Char(' ')))
        reference.chop(1);
    CopyTextToBuffer(reference, out.Pankkiviite, sizeof out.Pankkiviite);
    CopyTextToBuffer(line.mid(63, 12), out.Asiakasnimi, sizeof out.Asiakasnimi);
    return ReferenceInRange(reference, low, high) ? 0 : 1;
}

// One unreadable payment discards the ones read before it and ends the reading with an error.
// Blank lines are skipped but still counted, so the numbers in messages match the file.
BankFileReading ReadKtlLines(const QStringList& lines, std::int16_t account, std::int32_t low, std::int32_t high) {
    BankFileReading reading;
    reading.payments.reserve(static_cast<std::size_t>(lines.size()));
    bool euro = true;
    bool headerSeen = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsBlank(line))
            continue;
        // The first line that is not blank has to be a header, which also means euro has been set
        // from the file before any payment uses it. A later header changes it for the records
        // after it.
        if (!headerSeen && !line.startsWith(QLatin1Char('0'))) {
            reading.error = QStringLiteral("Rivi %1 ei ole viitesuoritusaineiston erätietue.").arg(i + 1);
            reading.payments.clear();
            return reading;
        }
        headerSeen = true;
        BankFilePayment payment;
        QString problem;
        const int result = ParseKtlLine(line, account, low, high, euro, payment.record, problem);
        if (result == 2) {
            reading.error = QStringLiteral("Rivin %1 viitesuoritusta ei voi lukea: %2.").arg(i + 1).arg(problem);
            reading.payments.clear();
            return reading;
        }
        if (result == 0) {
            payment.euro = euro;
            payment.line = i + 1;
            reading.payments.push_back(payment);
        }
    }
    return reading;
}

// Splits at semicolons outside quotes; inside quotes a doubled quote stands for one. The line
// a;"b;""c""" gives the two fields a and b;"c". A quote left open takes the rest of the line into
// its field.
QStringList SplitPaytrailFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            // A quote opens a quoted part only as the first character of a field; anywhere later
            // it is ordinary text, as in ab"c.
            quoted = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // Text after the last semicolon is a field, and so is a quoted empty one, but a bare semicolon
    // at the end adds nothing: a;b; gives two fields.
    if (!field.isEmpty() || wasQuoted)
        fields << field;
    return fields;
}

// Lines that are not payment events are passed over before any field is checked, so summary or
// other rows cause no problem text. The first semicolon's position is measured in the raw line,
// quotes included.
int ParsePaytrailLine(const QString& line, std::int16_t account, InvoicePaymentRecord& out, QString& problem) {
    problem.clear();
    const qsizetype separator = line.indexOf(QLatin1Char(';'));
    if (separator < 0 || separator < kPaytrailFirstSeparatorAfter)
        return 1;
    const QStringList fields = SplitPaytrailFields(line);
    if (fields.size() < 2 || fields[1] != QLatin1String("Maksutapahtuma"))
        return 1;
    out = InvoicePaymentRecord();
    out.Pankkitili = account;
    if (fields.size() < kPaytrailFields) {
        problem = QStringLiteral("rivillä on liian vähän kenttiä");
        return 2;
    }
    double number = 0;
    // These three are checked but not kept; number is overwritten each time.
    if (!PaytrailNumber(fields[2], number) || !PaytrailNumber(fields[10], number) ||
        !PaytrailNumber(fields[11], number)) {
        problem = QStringLiteral("numerokenttä ei ole numero");
        return 2;
    }
    double amount = 0;
    if (!PaytrailNumber(fields[12], amount)) {
        problem = QStringLiteral("summa ei ole numero tai on liian suuri");
        return 2;
    }
    // A refund is no payment of an invoice: booked as one, its sign would
    // turn into a cash discount larger than the invoice.
    if (amount < 0) {
        problem = QStringLiteral("summa on negatiivinen");
        return 2;
    }
    const QString date = fields[14].trimmed();
    const QStringView view(date);
    // Digits are required at the year, month and day positions, while the characters between them
    // and after the tenth are not looked at, so a time of day may follow: "2024-03-05 12:00" gives
    // 5 March 2024.
    if (date.size() < 10 || !AllDigits(view.mid(0, 4)) || !AllDigits(view.mid(5, 2)) || !AllDigits(view.mid(8, 2))) {
        problem = QStringLiteral("päiväys ei kelpaa");
        return 2;
    }
    int year = view.mid(0, 4).toInt();
    if (year < 2000)
        year += 2000;
    const QDate day(year, view.mid(5, 2).toInt(), view.mid(8, 2).toInt());
    if (!day.isValid()) {
        problem = QStringLiteral("päiväys ei kelpaa");
        return 2;
    }
    out.Maksupaiva = DateToDayNumber(day);
    // The line's single date serves as both payment and booking date.
    out.Kirjauspaiva = out.Maksupaiva;
    // Going through cents leaves an amount in whole cents, as in the fixed-width records.
    out.Maksettu = ToEuros(ToCents(amount));
    CopyTextToBuffer(fields[3].left(kPaytrailNameLength), out.Asiakasnimi, sizeof out.Asiakasnimi);
    CopyTextToBuffer(fields[15].trimmed().left(kPaytrailOrderLength), out.Pankkiviite, sizeof out.Pankkiviite);
    return 0;
}

// The first line is the heading: it has to contain a semicolon and is not read as a payment. An
// unreadable payment adds to problems and the others are still returned, so a caller has to look
// at problems as well as error.
BankFileReading ReadPaytrailLines(const QStringList& lines, std::int16_t account) {
    BankFileReading reading;
    if (lines.isEmpty())
        return reading;
    if (!lines.front().contains(QLatin1Char(';'))) {
        reading.error = QStringLiteral("Rivi 1 ei ole Paytrail-tilityksen otsikkorivi.");
        return reading;
    }
    for (int i = 1; i < lines.size(); ++i) {
        BankFilePayment payment;
        QString problem;
        const int result = ParsePaytrailLine(lines[i], account, payment.record, problem);
        if (result == 2)
            reading.problems << QStringLiteral("Rivin %1 maksutapahtumaa ei voi lukea: %2.").arg(i + 1).arg(problem);
        if (result != 0)
            continue;
        payment.line = i + 1;
        reading.payments.push_back(payment);
    }
    return reading;
}

} // namespace orvel
