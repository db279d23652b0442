#pragma once

#include "platform/store/connection.h"
#include "tests/support/temp_data_dir.h"

#include <QString>

namespace orvel::test {

// A temporary data directory with a fresh store opened on it: the database
// "Orvel" ("<dir>/Orvel.db") as schema main, its work directory "<dir>/work".
// Everything is removed when the object goes. Use it as a member of a test
// fixture or as a local; declare tables with connection.EnsureTable(...).
//
// For the newer-store module (TVEK3Database: SETUPSEQ and its counters) use
// TempDatabase in tests/support/store_fixture_database.h.
class TempStore {
    // Declared first so that the directory outlives the connection.
    TempDataDir dir_;
    QString path_;

public:
    TempStore();
    const QString& path() const { return path_; }
    QString workPath() const { return path_ + QStringLiteral("/work"); }
    store::Connection connection;
};

} // namespace orvel::test
