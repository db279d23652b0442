#pragma once

// The data set of the product benchmarks: a temporary data directory whose
// TUOTTEET holds count products, each described by the benchmark, written in
// one transaction; on SQLite the same file can also be opened straight for the
// plain-SQL side that the figures are measured against.
#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"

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
        table.VEKTable->Close();
        if (rawFlags != 0)
            sqlite3_open_v2(QFile::encodeName(dir.filePath("OrvelParadox.db")).constData(), &raw, rawFlags, nullptr);
    }

    ~ProductBenchData() {
        sqlite3_close_v2(raw);
        database.reset();
        orvel::SetOlderStoreConnectionSource({});
        orvel::SetOlderStoreAliasDirectorySource({});
        connection.Close();
    }

    ProductBenchData(const ProductBenchData&) = delete;
    ProductBenchData& operator=(const ProductBenchData&) = delete;

    QTemporaryDir dir;
    orvel::store::Connection connection;
    std::unique_ptr<orvel::TVEK1Database> database;
    sqlite3* raw = nullptr;
};
