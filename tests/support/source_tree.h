#pragma once

#include <QString>

namespace orvel::test {

// The checkout the tests were built from, for fixtures and source scans. It is
// defined in one file so that the other test objects do not carry the path and
// the compile cache serves them to every checkout.
QString SourceTree();

} // namespace orvel::test
