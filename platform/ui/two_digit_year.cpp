/*
 * Reads and writes short dates; the reader checks the shape, expands the year by the caller's
 * epoch and lets QDate reject days such as 31.2.
 */
#include "platform/ui/two_digit_year.h"

#include <QRegularExpression>

namespace orvel {

int ExpandTwoDigitYear(int year, int digits, int epoch) {
    if (digits > 2 || year < 0 || year > 99)
        return year;
    // Epoch 1950 and year 7 give 1907, which lies before the epoch and so becomes 2007.
    const int century = epoch - epoch % 100;
    int full = century + year;
    if (full < epoch)
        full += 100;
    return full;
}

std::optional<QDate> ParseShortDate(const QString& text, int epoch, const QDate& today) {
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("."))
        return today;
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,4})$"));
    const QRegularExpressionMatch match = shape.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString yearText = match.captured(3);
    // The pattern lets three digits through, and they are neither a short year nor a full one.
    if (yearText.size() == 3)
        return std::nullopt;
    // The digit count keeps "0050" as the year 50, where "50" is expanded.
    const int year = ExpandTwoDigitYear(yearText.toInt(), static_cast<int>(yearText.size()), epoch);
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString FormatShortDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace orvel
