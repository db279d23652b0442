/*
 * Turns the build-time macro ORVEL_SOURCE_DIR into a QString for tests.
 */
#include "tests/support/source_tree.h"

namespace orvel::test {

QString SourceTree() {
    return QStringLiteral(ORVEL_SOURCE_DIR);
}

} // namespace orvel::test
