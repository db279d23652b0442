#pragma once

#include "data/frames/database.h"
#include "platform/store/connection.h"
#include "tests/support/temp_data_dir.h"

#include <QString>

namespace orvel::test {

// The engine of the storage tests: the PostgreSQL server that the environment
// variable ORVEL_TEST_PG names (a libpq conninfo), the embedded SQLite when it
// is not set. Every connection made without a driver in a test program that
// uses these fixtures takes it, second copies included; each test's own data
// directory gives it its own schemas on the server, and the schemas of
// directories that are gone are dropped when the program ends.
QString TestServer();
// Makes sure the choice is in force (it is taken when the program starts).
void UseTestEngine();

// A temporary data directory with a fresh store opened on it: the database
// "Orvel" ("<dir>/Orvel.db") as schema main, its work directory "<dir>/work".
// Everything is removed when the object goes. Use it as a member of a test
// fixture or as a local; declare tables with connection.EnsureTable(...).
//
// For the newer-store module (SETUPSEQ and its counters) use TempDatabase.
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

// A temporary data directory with the newer-store module connected on it, as a
// new installation finds it: SETUPSEQ with counters 1, 2 and 3 at 1. The
// work directory is "<dir>/work". Defined inline so that only test programs
// linking orvel_data use it.
class TempDatabase {
    TempDataDir dir_;

public:
    TempDatabase() {
        UseTestEngine();
        database.Connect(dir_.path(), dir_.path() + QStringLiteral("/work"));
    }
    QString path() const { return dir_.path(); }
    TVEK3Database database;
};

// A new data set in the directory, as a first start makes it: a connection
// through the settings opens an existing data set only. Defined inline so
// that only test programs linking orvel_data use it.
inline void CreateDataSet(const QString& directory) {
    UseTestEngine();
    TVEK3Database database;
    database.Connect(directory, directory + QStringLiteral("/work"));
}

} // namespace orvel::test
