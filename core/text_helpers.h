#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The first len characters when text is longer, padded with blanks to len when
// shorter.
QString FitToLength(const QString& text, int len);

// Pads text with blanks to len characters, then cuts it at len (fixed-width
// columns of text lines).
void PadCString(QString& text, int len);

// Trimmed, then every blank removed.
QString RemoveSpaces(const QString& text);

// Trimmed, then every occurrence of part removed.
QString RemoveAll(const QString& text, const QString& part);

// Completes a date typed as digits: a text of 3 or more characters without
// "." or "," gets a "." after its second character and, when it is then at
// least 6 long, another after its fifth: "241224" becomes "24.12.24".
void InsertDateDots(QString& text);

// Splits a postal-address line such as "00100 HELSINKI" into the post code as a
// number (leading zeros lost: 100) and the town. Text before the first digit
// is dropped. Without a number followed by a blank and more text, the code is
// 0 and the town is the text from the first digit on (or the whole trimmed
// text when it holds no digit).
void SplitPostcode(const QString& text, int& code, QString& town);

// A typed number as the number it makes, written back as text ("007" gives
// "7"), the number into value when given; empty when the text makes no number.
QString TypedNumberText(const QString& text, std::int32_t* value = nullptr);

} // namespace orvel
