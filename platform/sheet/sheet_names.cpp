/*
 * Turns names that come from data into names for files and sheets. Both cleaners walk the text by
 * code point, so that a character outside the 16-bit range is judged whole, and share one test for
 * hidden characters. A file name gets "_" in place of a refused character, while a sheet name
 * simply loses it and is then cut to length.
 */
#include "platform/sheet/sheet_names.h"

#include <QChar>
#include <QTextBoundaryFinder>

namespace orvel {

namespace {

constexpr int kSheetNameLength = 31;

} // namespace

bool IsHiddenControl(char32_t character) {
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

std::u32string CodePoints(const QString& text) {
    std::u32string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        } else {
            out += c.unicode();
        }
    }
    return out;
}

QString CutAtCharacterBoundary(const QString& text, int maxCharacters, int maxUtf8Bytes) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    int characters = 0;
    qsizetype bytes = 0;
    qsizetype previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        const QStringView cluster = QStringView(text).mid(previous, next - previous);
        characters += static_cast<int>(cluster.size());
        bytes += cluster.toUtf8().size();
        // The sums already include the cluster at hand, so fits stays at the end of the one
        // before. With a limit of 3, "ab" and an emoji of two units come to 4, and "ab" is kept.
        if (characters > maxCharacters || (maxUtf8Bytes >= 0 && bytes > maxUtf8Bytes))
            break;
        fits = next;
        previous = next;
    }
    return text.left(fits);
}

QString SafeFileNamePart(const QString& part) {
    QString out;
    for (const char32_t c : CodePoints(part)) {
        // The test against 0x80 comes first because a QChar holds 16 bits and the listed
        // characters are all ASCII.
        if (IsHiddenControl(c) || (c < 0x80 && QStringLiteral("\\/:*?\"<>|").contains(QChar(c))))
            out += u'_';
        else
            out += QString::fromUcs4(&c, 1);
    }
    // Pairs go before the trailing dots: "..." becomes "__." and then "__".
    out.replace(QStringLiteral(".."), QStringLiteral("__"));
    while (!out.isEmpty() && (out.endsWith(u'.') || out.endsWith(u' ')))
        out.chop(1);
    return out;
}

QString CleanSheetName(const QString& name, int number) {
    QString out;
    for (const char32_t c : CodePoints(name)) {
        if (IsHiddenControl(c) || (c < 0x80 && QStringLiteral("[]:*?/\\").contains(QChar(c))))
            continue;
        out += QString::fromUcs4(&c, 1);
    }
    // Spreadsheet programs quote sheet names in apostrophes in formulas, so a
    // name may neither start nor end with one.
    auto strip = [](QString text) {
        while (!text.isEmpty() && (text.front() == u'\'' || text.front().isSpace()))
            text.remove(0, 1);
        while (!text.isEmpty() && (text.back() == u'\'' || text.back().isSpace()))
            text.chop(1);
        return text;
    };
    // The first strip keeps leading blanks from using up the length; the second is needed because
    // the cut may leave a blank or an apostrophe at the new end.
    out = strip(CutAtCharacterBoundary(strip(out), kSheetNameLength));
    return out.isEmpty() ? QStringLiteral("Taulukko%1").arg(number) : out;
}

} // namespace orvel
