/*
 * Checks 18-character IBANs and converts payment data to and from the digit string of a bank
 * barcode. BuildBankBarcode puts the account, reference and due date through their tests before it
 * joins the fields, and the two readers cut their field back out by position. Refused input is
 * reported through Refuse and comes back as an empty text or 0, except an impossible date field,
 * which throws.
 */
#include "core/iban_barcode.h"

#include "core/date_helpers.h"
#include "core/diagnostics.h"
#include "core/helper_errors.h"
#include "core/message_catalogue.h"

#include <QDate>

#include <cmath>
#include <cstdint>

namespace orvel {

namespace {

constexpr int kIbanLength = 18;
constexpr int kReferenceLength = 20;
// The sum of the fields: 1 version, 16 account, 6 euros, 2 cents, 3 zeros, 20 reference and 6 date
// digits.
constexpr int kBarcodeLength = 54;
// The euro field has six digits: 999 999.99 is the largest amount it carries.
constexpr double kBarcodeCentLimit = 100000000.0;

// An empty text passes, so a caller that needs content tests for that itself.
bool AllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Only reports; the caller must still return its own failure value.
void Refuse(const QString& text) {
    qCInfo(lcCore).noquote() << "bank barcode:" << text;
    ShowErrorMessage(kTextOnly, text);
}

} // namespace

QString IbanLetterValue(QChar letter) {
    return QString::asprintf("%2ld", static_cast<long>(letter.unicode()) - 55);
}

int IbanRemainder(const QString& iban) {
    const QString moved = iban.mid(4) + iban.left(4);
    QString digits;
    for (const QChar c : moved)
        digits += c.unicode() >= u'A' ? IbanLetterValue(c) : QString(c);
    if (!AllDigits(digits))
        return 0;
    // Pieces of seven digits keep every step within a 32-bit integer.
    std::int64_t remainder = 0;
    for (qsizetype pos = 0; pos < digits.size(); pos += 7) {
        QString piece = digits.mid(pos, 7);
        // Putting the remainder in front multiplies it by ten for each digit of the piece, so a
        // short last piece works too: remainder 5 and "12" give 512, and 512 mod 97 is 27.
        if (pos > 0)
            piece.prepend(QString::asprintf("%02ld", static_cast<long>(remainder)));
        remainder = piece.toLongLong() % 97;
    }
    return static_cast<int>(remainder);
}

bool IsValidIban(const QString& iban) {
    if (iban.size() != kIbanLength) {
        Refuse(QStringLiteral("IBAN pankkitilissä väärä pituus ") + iban);
        return false;
    }
    if (IbanRemainder(iban) != 1) {
        Refuse(QStringLiteral("Virhe IBAN pankkitilissä ") + iban);
        return false;
    }
    return true;
}

QString GroupIbanByFour(const QString& iban) {
    const QString text = iban.trimmed();
    QStringList groups;
    for (qsizetype pos = 0; pos < text.size(); pos += 4)
        groups << text.mid(pos, 4);
    return groups.join(QLatin1Char(' '));
}

QString BuildBankBarcode(const QString& iban, int dueDate, const QString& reference, double amount) {
    if (!IsValidIban(iban))
        return {};
    // An IBAN of another country may carry letters, which a barcode cannot.
    const QString account = iban.mid(2, 16);
    if (!AllDigits(account)) {
        Refuse(QStringLiteral("Virhe IBAN pankkitilissä ") + iban);
        return {};
    }
    // Tested apart because AllDigits accepts an empty text, which would be padded to twenty zeros.
    if (reference.isEmpty()) {
        Refuse(QStringLiteral("Pankkiviite puuttuu, pankkiviivakoodia ei voi tehdä"));
        return {};
    }
    if (reference.size() > kReferenceLength || !AllDigits(reference)) {
        Refuse(QStringLiteral("Virhe pankkiviitteessä ") + reference);
        return {};
    }
    // The date field has two digits of the year: only 2000-2099 reads back.
    const QDate due = dueDate != 0 ? DayNumberToDate(dueDate) : QDate();
    if (dueDate != 0 && (!due.isValid() || due.year() < 2000 || due.year() > 2099)) {
        Refuse(QStringLiteral("Eräpäivä %1 ei mahdu pankkiviivakoodiin: vuoden on oltava 2000-2099")
                   .arg(due.isValid() ? due.toString(QStringLiteral("d.M.yyyy")) : QString::number(dueDate)));
        return {};
    }

    QString code = QStringLiteral("4") + account;
    // The half cent makes up for amounts stored slightly low: -19.99 becomes 19.995, then about
    // 1999.5, cut to 1999 and written as "000019" and "99".
    const double cents = std::floor((std::fabs(amount) + 0.005) * 100.0);
    std::int64_t whole = 0;
    // Tested before the cast, which is undefined for NaN, infinity or a value the integer cannot
    // hold; those leave whole at 0.
    if (std::isfinite(cents) && cents < kBarcodeCentLimit)
        whole = static_cast<std::int64_t>(cents);
    code += QString::asprintf("%06ld", static_cast<long>(whole / 100));
    code += QString::asprintf("%02ld", static_cast<long>(whole % 100));
    code += QStringLiteral("000");
    code += reference.rightJustified(kReferenceLength, QLatin1Char('0'));
    if (dueDate != 0) {
        code += QString::asprintf("%02d%02d%02d", due.year() % 100, due.month(), due.day());
    } else {
        code += QStringLiteral("000000");
    }
    Q_ASSERT(code.size() == kBarcodeLength);
    return code;
}

QString ReferenceFromBankBarcode(const QString& barcode) {
    if (barcode.isEmpty())
        return {};
    QString reference;
    const QChar version = barcode.at(0);
    // Offsets count from 0: in version 4 the reference follows 1 + 16 + 6 + 2 + 3 = 28 characters.
    // A barcode that ends early gives a shorter or empty text without a box.
    if (version == QLatin1Char('2'))
        reference = barcode.mid(23, kReferenceLength);
    else if (version == QLatin1Char('4'))
        reference = barcode.mid(28, kReferenceLength);
    else
        Refuse(QString(version));
    qsizetype zeros = 0;
    while (zeros < reference.size() && reference.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return reference.mid(zeros);
}

int DueDateFromBankBarcode(const QString& barcode) {
    if (barcode.isEmpty())
        return 0;
    if (barcode.at(0) != QLatin1Char('4')) {
        Refuse(QString(barcode.at(0)));
        return 0;
    }
    const QString field = barcode.right(6);
    if (field == QLatin1String("000000"))
        return 0;
    // A barcode under six characters comes back whole from right(6), hence the length test before
    // the cuts. "260230" passes it but names 30 February, so the date is invalid.
    const QDate date = field.size() == 6 && AllDigits(field)
                           ? QDate(2000 + field.left(2).toInt(), field.mid(2, 2).toInt(), field.mid(4, 2).toInt())
                           : QDate();
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' ei ole kelvollinen päivämäärä").arg(field));
    return DateToDayNumber(date);
}

} // namespace orvel
