#pragma once

// The data set of the product benchmarks: a temporary data directory whose
// TUOTTEET holds count products, each described by the benchmark, written in
// one transaction; on SQLite the same file can also be opened straight for the
// plain-SQL side that the figures are measured against.
#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/driver.h"
#include "platform/store/record_locks.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <memory>

class ProductBenchData {
public:
    using Describe = std::function<void(int i, orvel::COB1Tuotteet& product)>;

    // Products 1 to count, each given TuoteID i before describe fills the rest;
    // rawFlags opens the plain side (SQLITE_OPEN_READONLY or READWRITE; 0 for
    // none). A server (a libpq conninfo) puts the data set there instead.
    ProductBenchData(int count, const Describe& describe, int rawFlags, const QString& server = QString()) {
        using namespace orvel;
        if (!server.isEmpty())
            store::SetDefaultServer(server);
        connection.Open(dir.path(), "Orvel", dir.filePath("work"));
        SetOlderStoreConnectionSource([this] { return &connection; });
        const QString path = dir.path();
        SetOlderStoreAliasDirectorySource([path](const QString&) { return path; });
        database = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        TDB1ATuotteet table(database.get(), false);
        table.CreateTableIfMissing();
        table.OpenTable();
        store::TransactionScope fill(connection);
        for (int i = 1; i <= count; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            describe(i, product);
            table.AppendObject(&product);
        }
        fill.Commit();
        // A server's automatic vacuum visits a table soon after a bulk load;
        // without it every read walks pages whose rows it cannot yet see as
        // settled. Both sides then read the table as a user's data set has it.
        if (!server.isEmpty()) {
            const store::Cursor& cursor = *table.VEKTable;
            connection.Execute(QStringLiteral("VACUUM ANALYZE ") +
                               connection.dialect().Table(cursor.SchemaName(), cursor.TableName()));
        }
        table.VEKTable->Close();
        if (rawFlags != 0)
            sqlite3_open_v2(QFile::encodeName(dir.filePath("OrvelParadox.db")).constData(), &raw, rawFlags, nullptr);
    }

    ~ProductBenchData() {
        rawLocks.reset();
        sqlite3_close_v2(raw);
        database.reset();
        orvel::SetOlderStoreConnectionSource({});
        orvel::SetOlderStoreAliasDirectorySource({});
        connection.Close();
    }

    // The plain side locks each row it writes as the program does: the row's
    // record lock taken, then kept until the transaction ends (the program may
    // not write a row that another copy is editing). false when refused.
    bool LockWrittenRow(std::int64_t rowId) {
        if (!rawLocks)
            rawLocks = std::make_unique<orvel::store::RecordLockFile>(dir.filePath("OrvelParadox.db"));
        const std::uint64_t key = orvel::store::RecordLockFile::KeyOf(QStringLiteral("TUOTTEET"), rowId);
        if (!rawLocks->TryLock(key, this, QStringLiteral("TUOTTEET"), QStringLiteral("BENCH")))
            return false;
        rawLocks->Unlock(key, this, true);
        return true;
    }
    // After the plain side's commit.
    void ReleaseRawLocks() {
        if (rawLocks)
            rawLocks->ReleaseTransactionLocks();
    }

    ProductBenchData(const ProductBenchData&) = delete;
    ProductBenchData& operator=(const ProductBenchData&) = delete;

    QTemporaryDir dir;
    orvel::store::Connection connection;
    std::unique_ptr<orvel::TVEK1Database> database;
    sqlite3* raw = nullptr;
    std::unique_ptr<orvel::store::RecordLockFile> rawLocks;
};
