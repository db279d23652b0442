#include "tests/support/store_fixture.h"

namespace orvel::test {

TempStore::TempStore() : path_(dir_.path()) {
    connection.Open(path_, QStringLiteral("Orvel"), workPath());
}

} // namespace orvel::test
