/*
 * Small text routines for fixed-width output, typed input and address lines. They return a new
 * string or change the caller's in place, and unusable input gives an empty or unsplit text
 * instead of an error.
 */
#include "core/text_helpers.h"

namespace orvel {

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// A negative length counts as 0 and gives an empty text.
QString FitToLength(const QString& text, int len) {
    if (len < 0)
        len = 0;
    if (text.size() > len)
        return text.left(len);
    return text.leftJustified(len, u' ');
}

void PadCString(QString& text, int len) {
    text = FitToLength(text, len);
}

QString RemoveSpaces(const QString& text) {
    QString result = text.trimmed();
    result.remove(u' ');
    return result;
}

QString RemoveAll(const QString& text, const QString& part) {
    QString result = text.trimmed();
    if (!part.isEmpty())
        result.remove(part);
    return result;
}

void InsertDateDots(QString& text) {
    if (text.size() < 3 || text.contains(u'.') || text.contains(u','))
        return;
    text.insert(2, u'.');
    // The length is tested after the first dot went in: "2412" becomes "24.12" and stops there,
    // "24122" becomes "24.122" and then "24.12.2".
    if (text.size() >= 6)
        text.insert(5, u'.');
}

void SplitPostcode(const QString& text, int& code, QString& town) {
    code = 0;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        town.clear();
        return;
    }
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (IsAsciiDigit(trimmed.at(i))) {
            firstDigit = i;
            break;
        }
    }
    if (firstDigit < 0) {
        town = trimmed;
        return;
    }
    const QString rest = trimmed.mid(firstDigit);
    // Set before the checks below, so each early return leaves code 0 and the unsplit text: "12A
    // TOWN" keeps all of it as the town.
    town = rest;
    const qsizetype blank = rest.indexOf(u' ');
    if (blank < 0 || blank == rest.size() - 1)
        return;
    bool ok = false;
    const int number = rest.left(blank).trimmed().toInt(&ok, 10);
    if (!ok)
        return;
    code = number;
    town = rest.mid(blank).trimmed();
}

// On failure value keeps what it held before.
QString TypedNumberText(const QString& text, std::int32_t* value) {
    bool ok = false;
    const std::int32_t number = text.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (value != nullptr)
        *value = number;
    return QString::number(number);
}

} // namespace orvel
