/*
 * Chooses the database server for a test program from ORVEL_TEST_PG before main runs, and opens
 * temporary stores after that choice. With a server named, a clean-up at exit removes schemas
 * whose directories are gone; with the variable empty or unset no clean-up is registered.
 */
#include "tests/support/store_fixture.h"

#include "platform/store/commit_sync.h"
#include "platform/store/driver.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <libpq-fe.h>

#include <cstdlib>

namespace orvel::test {

namespace {

// Drops the schemas of test data directories that no longer exist, so a
// server that outlives the test run does not fill up. Directories of tests
// still running elsewhere exist and are left alone.
void DropSchemasOfRemovedDirectories() {
    const QByteArray conninfo = TestServer().toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) == CONNECTION_OK) {
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        const QByteArray prefix = QDir::cleanPath(QDir::tempPath()).toUtf8() + "/%";
        const char* values[] = {prefix.constData()};
        PGresult* rows = PQexecParams(conn, "SELECT schema_name, path FROM orvel_shared.data_sets WHERE path LIKE $1",
                                      1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(rows) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(rows); ++i) {
                const QString path = QString::fromUtf8(PQgetvalue(rows, i, 1));
                // dir() is the folder that holds the path: for /tmp/a/Orvel the check is whether
                // /tmp/a exists.
                if (QFileInfo(path).dir().exists())
                    continue;
                const char* name[] = {PQgetvalue(rows, i, 0)};
                PGresult* drop = PQexecParams(conn, "SELECT format('DROP SCHEMA IF EXISTS %I CASCADE', $1::text)", 1,
                                              nullptr, name, nullptr, nullptr, 0);
                if (PQresultStatus(drop) == PGRES_TUPLES_OK)
                    PQclear(PQexec(conn, PQgetvalue(drop, 0, 0)));
                PQclear(drop);
                PQclear(PQexecParams(conn, "DELETE FROM orvel_shared.data_sets WHERE schema_name = $1", 1, nullptr,
                                     name, nullptr, nullptr, 0));
            }
        }
        // The name pointers point into this result, so it is cleared only after the loop.
        PQclear(rows);
    }
    // A failed connection has to be finished too, to free its memory.
    PQfinish(conn);
}

bool ChooseEngine() {
    // No test looks at what a power cut would leave (commit_sync.h).
    store::SetCommitsReachDisk(false);
    const QString server = TestServer();
    store::SetDefaultServer(server);
    if (!server.isEmpty())
        std::atexit(DropSchemasOfRemovedDirectories);
    return true;
}

const bool kEngineChosen = ChooseEngine();

} // namespace

QString TestServer() {
    return qEnvironmentVariable("ORVEL_TEST_PG").trimmed();
}

void UseTestEngine() {
    // kEngineChosen is still false if a store is made during static initialisation before it is
    // set; a test may also have changed the server since.
    if (!kEngineChosen || store::DefaultServer() != TestServer())
        store::SetDefaultServer(TestServer());
}

TempStore::TempStore() : path_(dir_.path()) {
    UseTestEngine();
    connection.Open(path_, QStringLiteral("Orvel"), workPath());
}

} // namespace orvel::test
