#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print a QString as its text rather than as UTF-16 code
// units. Include it in every test file that compares QStrings, so that all of
// them print alike.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
