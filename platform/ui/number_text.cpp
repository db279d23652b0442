#include "platform/ui/number_text.h"

#include <cmath>

namespace orvel {

std::optional<double> ReadNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    bool separator = false;
    QString plain = trimmed.left(i);
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            plain += c;
        } else if ((c == u',' || c == u'.') && !separator) {
            separator = true;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator passes the loop, so "-" and "," end here.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A long enough run of digits passes the scan and still overflows a double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ShowNumberText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', u',');
    return text;
}

} // namespace orvel
