#pragma once

#include <QString>
#include <QStringView>

namespace orvel::store {

// Whether the UTF-8 text, upper-cased as QString::toUpper does it, contains
// upperNeedle (already upper-cased by the caller). The same answer as
// upper-casing the whole text and searching it, without building a QString
// where every character lies below U+0100 and has a one-character upper case,
// which is nearly every stored name: a search calls this once per row.
bool UpperContains(const char* utf8, qsizetype length, QStringView upperNeedle);

} // namespace orvel::store
