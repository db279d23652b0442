#pragma once

#include <QString>

#include <string>

namespace orvel {

// Characters that must not reach a file or sheet name: control characters,
// invisible format characters (the bidirectional overrides and isolates that
// make "xlsx.exe" read as "exe.xlsx", zero-width marks), line and paragraph
// separators and lone surrogates.
bool IsHiddenControl(char32_t character);

// The text's characters (code points) in order; a lone surrogate stays
// itself, so IsHiddenControl catches it.
std::u32string CodePoints(const QString& text);

// The text cut to at most maxCharacters UTF-16 units (the characters that
// spreadsheet programs and Windows paths count) and, when
// maxUtf8Bytes is not negative, to that many bytes of UTF-8, always between
// two whole user-visible characters: no half surrogate pair, no accent torn
// from its letter.
QString CutAtCharacterBoundary(const QString& text, int maxCharacters, int maxUtf8Bytes = -1);

// A file-name part taken from data made safe: path separators, "..", the
// characters \ / : * ? " < > |, control characters and invisible format
// characters (bidirectional overrides, zero-width marks) become "_", trailing
// dots and blanks go.
QString SafeFileNamePart(const QString& part);

// A sheet name a spreadsheet program accepts: []:*?/\ and hidden controls
// left out, no apostrophe at either end, at most 31 characters; an empty
// result becomes "Taulukko" + number.
QString CleanSheetName(const QString& name, int number);

} // namespace orvel
