/*
 * Builds a LIKE pattern, doubling backslashes first because the later replacements add backslashes
 * that must stay single: "5%" gives "%5\%%".
 */
#include "platform/store/like_pattern.h"

namespace orvel::store {

QString ContainsLikePattern(const QString& text) {
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

} // namespace orvel::store
