#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace orvel {

// The tags that mark the lines of an order-terminal file (settings TALDEK).
// An empty tag marks nothing.
struct TerminalTags {
    QString order = QStringLiteral("...");
    QString comment = QStringLiteral("???");
    QString purchase = QStringLiteral("%%%");

    static TerminalTags FromSettings();
};

enum class TerminalKind : std::uint8_t { Sales = 0, Purchase = 1 };

// One comment or product line of the file, as its work-table row holds it.
struct TerminalLine {
    // The list number of the last order start before the line (0 before any).
    std::int32_t list = 0;
    // The line's number among the file's lines that start no order, from 1.
    std::int32_t row = 0;
    TerminalKind kind = TerminalKind::Sales;
    bool comment = false;
    // Product line: the barcode before the first comma, blanks included.
    // Comment line: characters 1-36, 37-72 and 73-80 after the tag.
    QString text1;
    QString text2;
    QString text3;
    // Product line: the quantity after the comma; 0 on comment lines.
    double quantity = 0;

    bool operator==(const TerminalLine&) const = default;
};

// What a file gave: its lines up to the first line that could not be read,
// and that line's number (from 1, counting every line of the file) with the
// reason in Finnish. failedLine 0 with a reason: the file as a whole could not
// be read (missing, too large).
struct TerminalFileContent {
    std::vector<TerminalLine> lines;
    int failedLine = 0;
    QString reason;

    bool Ok() const { return reason.isEmpty(); }
};

// The file is read whole, but never more than this: a terminal's file holds
// a few thousand short lines.
inline constexpr qint64 kTerminalFileLimit = 16 * 1024 * 1024;
// A line longer than this (in bytes, without its line end) is no terminal line.
inline constexpr qsizetype kTerminalLineLimit = 512;

// The lines of a file's bytes (Windows-1252; lines end with CR LF or LF; a
// last line without a line end counts). Each line is, by its tags:
// - a line that starts with a tag is of that tag's kind; any other line that
//   contains the order tag starts a sales order, else one that contains the
//   purchase tag starts a purchase order, else one that contains the comment
//   tag is a comment. An order start carries the list number after its tag
//   (digits, blanks around them ignored); the comment the text after its tag;
// - any other line with a comma is a product line: the barcode before the
//   first comma, the quantity after it (blanks ignored, a decimal comma or
//   point, whatever the locale);
// - a line without a comma is ignored, but takes a row number.
// A list number or quantity that is no number, a line past
// kTerminalLineLimit and a line holding control characters (binary noise)
// stop the reading at that line.
TerminalFileContent ParseTerminalText(QByteArrayView bytes, const TerminalTags& tags);
// ParseTerminalText of the file; a missing or unreadable file, or one larger
// than kTerminalFileLimit, gives no lines and a reason.
TerminalFileContent ReadTerminalFile(const QString& path, const TerminalTags& tags);

// A quantity as the terminal writes it: blanks ignored, one decimal comma or
// point. False for anything else, for a value no quantity field holds
// (kFieldNumberLimit) and for an empty text.
bool ParseTerminalQuantity(QStringView text, double& value);

// "Tiedostoa <path>\nei voitu lukea", then for a failed line "\nRivi <n>: "
// and the reason, or for the whole file "\n" and the reason.
QString TerminalReadFailureText(const QString& path, const TerminalFileContent& content);

// The lines in the order the import adds them: by kind (sales first), list
// number and row, so that every document's lines come together, each in file
// order, and sales and purchase lines of one list number never mix.
std::vector<TerminalLine> InImportOrder(std::vector<TerminalLine> lines);

// Removes the file. 0 removed; 1 and, in error, "Ei voitu poistaa tiedostoa "
// + path + " " + the system's reason.
int DeleteTerminalFile(const QString& path, QString* error);

} // namespace orvel
