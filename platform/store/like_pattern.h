#pragma once

#include <QString>

namespace orvel::store {

// A LIKE pattern that matches any text containing text: "%" + text + "%",
// with the wild cards "%" and "_" and the escape character "\" inside text
// escaped, so that what a user types matches only itself. Use it with
// kLikeEscapeClause after the parameter; the same on both engines.
QString ContainsLikePattern(const QString& text);

// Appended after "LIKE ?".
inline constexpr const char* kLikeEscapeClause = " ESCAPE '\\'";

} // namespace orvel::store
