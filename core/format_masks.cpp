/*
 * Builds number texts and display masks from plain values, keeping no state between calls.
 */
#include "core/format_masks.h"

#include <cmath>
#include <cstdint>

namespace orvel {

QString FormatDecimals(double x, int n) {
    // A negative precision would count as none given and print six decimals, hence the 0.
    return QString::asprintf("%.*lf", n < 0 ? 0 : n, x);
}

QString FormatAmountDigits(double x, int n) {
    if (n < 0)
        n = 0;
    const double p = std::pow(10.0, n);
    // Rounded in one step, so a fraction that rounds up to a whole unit
    // carries into the whole part instead of vanishing.
    const auto scaled = static_cast<int64_t>(std::trunc(p * (std::fabs(x) + 0.5 / p)));
    const auto unit = static_cast<int64_t>(p);
    // For 1.999 at 2, scaled is trunc(100 * 2.004) = 200, so whole is 2 and fraction 0, which
    // gives "2" and "00".
    const int64_t whole = scaled / unit;
    const int64_t fraction = scaled % unit;
    QString result = QString::number(whole);
    // The fraction is padded to n digits, so that 7 at 2 decimals becomes "07" and keeps its place
    // value.
    if (n > 0)
        result += QStringLiteral("%1").arg(fraction, n, 10, QLatin1Char('0'));
    return result;
}

QString FormatWithDecimalComma(const QString& format, double x) {
    QString text = QString::asprintf(format.toLatin1().constData(), x);
    const qsizetype dot = text.indexOf(u'.');
    // A format without decimals, such as "%.0lf", prints no point and the text stays as it is.
    if (dot >= 0)
        text[dot] = u',';
    return text;
}

QString DotsToCommas(const QString& text) {
    QString copy = text;
    copy.replace(u'.', u',');
    return copy;
}

QString MakeOptionalDecimalsMask(int n) {
    return QStringLiteral("#########.") + QString(n > 0 ? n : 0, u'#');
}

QString MakeFixedDecimalsMask(int n) {
    if (n <= 0)
        return QStringLiteral("#");
    return QStringLiteral("0.") + QString(n, u'0');
}

QString GetDateDisplayFormat() {
    return QStringLiteral("dd/mm/yyyy");
}

} // namespace orvel
