/*
 * Turns the bytes of an order-terminal file into a flat list of comment and product lines, each
 * carrying the kind and list number of the last order start before it. ReadTerminalFile checks
 * access and size, then hands the bytes to ParseTerminalText, which splits, decodes and classifies
 * line by line and stops at the first line it cannot accept, keeping those before it. A failure
 * travels in the result's reason and failedLine, which TerminalReadFailureText puts into words.
 * Sorting for the import and deleting the file are separate steps left to the caller.
 */
#include "purchasing/terminal_import/terminal_file.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "platform/ini/code_page.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace orvel {

namespace {

// Comment parts: characters 1-36, 37-72 and 73-80 after the tag.
constexpr qsizetype kCommentPartWidth = 36;
constexpr qsizetype kCommentLastWidth = 8;
// A list number is a number series value: at most nine digits.
constexpr qsizetype kListNumberDigits = 9;

enum class TerminalLineType { SalesStart, PurchaseStart, Comment, Product, Ignored };

struct TerminalLineTag {
    TerminalLineType type = TerminalLineType::Ignored;
    // The text after the tag (order starts and comments).
    QString rest;
};

// A tab passes. Codes 0x80 to 0x9F are refused only when they are not printable. The CR of a CR LF
// ending is cut off before this test, so a CR elsewhere in the line fails it.
bool HasControlCharacters(QStringView line) {
    return std::any_of(line.begin(), line.end(), [](QChar c) {
        return c != QLatin1Char('\t') && (c.unicode() < 0x20 || c.unicode() == 0x7F ||
                                          (c.unicode() >= 0x80 && c.unicode() < 0xA0 && !c.isPrint()));
    });
}

// The tag of the line: one at its start first, so that a comment may hold
// the characters of an order tag in its text.
TerminalLineTag TagOfTerminalLine(const QString& line, const TerminalTags& tags) {
    const std::pair<const QString*, TerminalLineType> byPriority[] = {
        {&tags.order, TerminalLineType::SalesStart},
        {&tags.purchase, TerminalLineType::PurchaseStart},
        {&tags.comment, TerminalLineType::Comment},
    };
    for (const auto& [tag, type] : byPriority) {
        if (!tag->isEmpty() && line.startsWith(*tag))
            return {type, line.mid(tag->size())};
    }
    for (const auto& [tag, type] : byPriority) {
        if (tag->isEmpty())
            continue;
        if (const qsizetype at = line.indexOf(*tag); at >= 0)
            return {type, line.mid(at + tag->size())};
    }
    // Tested after the tags, so a comment whose text holds a comma stays a comment.
    if (line.contains(QLatin1Char(',')))
        return {TerminalLineType::Product, {}};
    return {};
}

// Nine digits reach at most 999999999, which fits in 32 bits, so toInt cannot overflow. list is
// written only on success.
bool ParseListNumber(const QString& text, std::int32_t& list) {
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > kListNumberDigits)
        return false;
    if (!std::all_of(digits.begin(), digits.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return false;
    list = digits.toInt();
    return true;
}

} // namespace

// The values go by position, in the order the struct declares its members: order, comment,
// purchase.
TerminalTags TerminalTags::FromSettings() {
    return {Settings().OrderTerminalOrderTag, Settings().OrderTerminalCommentTag, Settings().OrderTerminalPurchaseTag};
}

// "1 250,5" becomes "1250.5" and is accepted; "1.250,5" becomes "1.250.5" and fails on its two
// points. value keeps its old content on failure.
bool ParseTerminalQuantity(QStringView text, double& value) {
    QString number;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        number += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    if (number.isEmpty())
        return false;
    // Only digits, one sign in front and one decimal point: no exponents,
    // no "inf", no thousands.
    qsizetype points = 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c == QLatin1Char('.'))
            ++points;
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0)
            continue;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const double parsed = QLocale::c().toDouble(number, &ok);
    // A lone sign gets through the character loop and is caught here by ok.
    if (!ok || points > 1 || !std::isfinite(parsed) || std::fabs(parsed) > kFieldNumberLimit)
        return false;
    value = parsed;
    return true;
}

TerminalFileContent ParseTerminalText(QByteArrayView bytes, const TerminalTags& tags) {
    TerminalFileContent content;
    // State carried from line to line: an order start replaces list and kind, while counter runs
    // through the whole file and does not restart with a new order.
    std::int32_t list = 0;
    TerminalKind kind = TerminalKind::Sales;
    std::int32_t counter = 1;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // Without a further line end the rest of the bytes is the last line, and next at the size
        // ends the loop. A file that ends in a line end gives no extra empty line.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView raw = bytes.sliced(start, end - start);
        start = next;
        ++lineNumber;
        if (raw.endsWith('\r'))
            raw.chop(1);
        const auto fail = [&content, lineNumber](const QString& reason) {
            content.failedLine = lineNumber;
            content.reason = reason;
            return content;
        };
        // Measured in bytes before decoding, so an overlong line is not decoded at all.
        if (raw.size() > kTerminalLineLimit)
            return fail(QStringLiteral("rivi on yli %1 merkkiä pitkä").arg(kTerminalLineLimit));
        const QString line = DecodeCodePage(raw, CodePage::Windows1252);
        if (HasControlCharacters(line))
            return fail(QStringLiteral("rivillä on merkkejä, jotka eivät ole tekstiä"));
        const TerminalLineTag tag = TagOfTerminalLine(line, tags);
        if (tag.type == TerminalLineType::SalesStart || tag.type == TerminalLineType::PurchaseStart) {
            if (!ParseListNumber(tag.rest, list))
                return fail(QStringLiteral("tilauksen numero ei ole kokonaisluku"));
            kind = tag.type == TerminalLineType::SalesStart ? TerminalKind::Sales : TerminalKind::Purchase;
            continue;
        }
        // Taken before the test for ignored lines, so those leave gaps: a product, a blank line
        // and a product get rows 1, 2 and 3, of which 1 and 3 are stored.
        const std::int32_t row = counter++;
        if (tag.type == TerminalLineType::Ignored)
            continue;
        TerminalLine stored;
        stored.list = list;
        stored.row = row;
        stored.kind = kind;
        if (tag.type == TerminalLineType::Comment) {
            stored.comment = true;
            // A part that begins past the end of the text is empty: 40 characters give 36, 4 and
            // none. Characters after the 80th are dropped.
            stored.text1 = tag.rest.mid(0, kCommentPartWidth);
            stored.text2 = tag.rest.mid(kCommentPartWidth, kCommentPartWidth);
            stored.text3 = tag.rest.mid(2 * kCommentPartWidth, kCommentLastWidth);
        } else {
            // A product line has a comma by its classification, so the position is valid. Only the
            // first comma separates: "123,4,5" is barcode 123 with quantity 4.5.
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            stored.text1 = line.left(comma);
            if (!ParseTerminalQuantity(QStringView(line).mid(comma + 1), stored.quantity))
                return fail(QStringLiteral("määrä ei ole luku"));
        }
        content.lines.push_back(std::move(stored));
    }
    return content;
}

TerminalFileContent ReadTerminalFile(const QString& path, const TerminalTags& tags) {
    TerminalFileContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.reason = QStringLiteral("tiedostoa ei voi avata");
        return content;
    }
    // One byte past the limit tells a file that is too large.
    const QByteArray bytes = file.read(kTerminalFileLimit + 1);
    if (bytes.size() > kTerminalFileLimit) {
        content.reason = QStringLiteral("tiedosto on yli %1 Mt").arg(kTerminalFileLimit / (1024 * 1024));
        return content;
    }
    // A read that breaks off can still return some bytes, so the error is asked for separately;
    // otherwise a cut file would be parsed as a whole one.
    if (file.error() != QFileDevice::NoError) {
        content.reason = QStringLiteral("tiedostoa ei voi lukea");
        return content;
    }
    return ParseTerminalText(bytes, tags);
}

QString TerminalReadFailureText(const QString& path, const TerminalFileContent& content) {
    QString text = QStringLiteral("Tiedostoa ") + path + QStringLiteral("\nei voitu lukea");
    if (content.failedLine > 0)
        text += QStringLiteral("\nRivi %1: %2").arg(content.failedLine).arg(content.reason);
    else if (!content.reason.isEmpty())
        text += QLatin1Char('\n') + content.reason;
    return text;
}

std::vector<TerminalLine> InImportOrder(std::vector<TerminalLine> lines) {
    // Row numbers run through the whole file, so a list started twice, as in 5, 7, 5, has its two
    // parts joined in file order.
    std::stable_sort(lines.begin(), lines.end(), [](const TerminalLine& a, const TerminalLine& b) {
        return std::tuple(a.kind, a.list, a.row) < std::tuple(b.kind, b.list, b.row);
    });
    return lines;
}

int DeleteTerminalFile(const QString& path, QString* error) {
    std::error_code code;
    // remove gives false without an error code when the file does not exist. That counts as a
    // failure here, and a code is filled in below so that the message has a reason.
    if (std::filesystem::remove(std::filesystem::path(QFile::encodeName(path).toStdString()), code) && !code)
        return 0;
    if (!code)
        code = std::make_error_code(std::errc::no_such_file_or_directory);
    if (error != nullptr)
        *error = QStringLiteral("Ei voitu poistaa tiedostoa ") + path + QLatin1Char(' ') +
                 QString::fromLocal8Bit(code.message());
    return 1;
}

} // namespace orvel
