// Sales order saves through the save service beside plain SQL writing the
// same rows, and the save time as the stored orders grow.
//
// BM_SaveThroughTheService saves kOrders new orders of kRows product rows into
// delivery permission (10): list number, row ids, stock reservations, rows,
// row log, header and key row, one transaction per order.
// BM_SaveThroughAFreshService does the same with a new service for each save
// (its tables opened anew), as the order window saves.
// BM_PlainSqlWritesOfTheSameOrders is the plain side (SQLite): every write
// that kOrders saves made, with statements prepared once, one transaction per
// order, into a new data set: the rows they inserted, captured from their
// files, inserted again; each product's Varattu raised by one update by row
// id; and the counters of SETUPSEQ that the saves moved, as often as they
// moved them (the transaction number once per order, the record ids a block
// of 64 at a time, each block taken in the order that needs it).
// BM_FrameWritesOfTheSameOrders writes the same rows with the program's table
// frames alone, which shows what the layers below the service cost.
// BM_SaveWithStoredOrders/N first stores N orders (frame writes, in batches)
// and then times kTimedSaves saves through the service; the time per order
// should not grow with N.
//
// Each reports "per_order" (seconds of wall time: a save waits for its
// commit to reach the disk). The sides run interleaved, repeated
// (bench_interleave.h); the ratios of the medians to the plain SQL writes,
// on the clock and in processor time, are printed at the end (goal: 1.5 or
// less). With ORVEL_TEST_PG set (a libpq conninfo) everything runs on that
// PostgreSQL server and the plain SQLite side is skipped.
#include "bench/bench_interleave.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_database.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/products/product_tables.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

// ORVEL_BENCH_ORDERS sets another count for a run by hand (a server run of
// 10,000 orders takes long).
const int kOrders = qEnvironmentVariableIsSet("ORVEL_BENCH_ORDERS") ? qEnvironmentVariableIntValue("ORVEL_BENCH_ORDERS")
                                                                    : BenchSize(10000, 20);
constexpr int kRows = 20;
const int kTimedSaves = BenchSize(1000, 10);

// A new data set in a temporary directory with kRows products in stock.
struct SalesData {
    SalesData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        products = std::make_unique<TDB1ATuotteet>(olderDatabase.get(), true);
        TransactionGuard fill(&database);
        for (int i = 1; i <= kRows; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            product.Varastossa = 1e9;
            product.Keskihinta = 2.50;
            products->AppendObject(&product);
        }
        fill.End(0);
    }
    ~SalesData() {
        service.reset();
        products.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    // A new order of kRows rows, one of each product.
    std::unique_ptr<BC1Myyntila> NewOrder() {
        auto order = std::make_unique<BC1Myyntila>();
        order->ListNumbers = [this](std::int32_t& value) {
            value = database.NewRecordId();
            return value != 0 ? 0 : 1;
        };
        order->Laskunimi = QStringLiteral("Asiakas Oy");
        for (int i = 1; i <= kRows; ++i) {
            auto row = std::make_unique<BC1Myynrivi>();
            row->Tuoteindex = i;
            row->Tuotenumero = QStringLiteral("T%1").arg(i);
            row->Maara = 1 + i % 3;
            row->Hinta = 10.5;
            order->Rows.push_back(std::move(row));
        }
        order->CalcTotals(0, 10);
        return order;
    }

    // One service for every save, as a caller saving many orders keeps it;
    // fresh: a new service for each save, as the order window makes one.
    bool SaveThroughTheService(bool fresh = false) {
        std::unique_ptr<BC1Myyntila> order = NewOrder();
        if (!service || fresh) {
            service = std::make_unique<SalesDocumentSave>(&database, olderDatabase.get());
            service->SetProducts(products.get());
        }
        return service->Save(*order, 0, 10) == 0;
    }

    // The same rows written with the frames alone, one transaction per
    // order; with stock and log when full is set, otherwise only the
    // document (filling the data set).
    bool WritePlain(BC1Myyntila& order, bool full, TDB1AMyyntila& headers, TDB1AMyynrivi& rows, TDB1AMyynkeyt& keys,
                    TDB3Myyntirivilog& log, TDB3Myyntirividef& definitions) {
        // The list number by itself, as a number series gives it; then the row ids.
        std::int32_t list = 0;
        const bool numbered = order.ListNumbers(list) == 0;
        const std::int32_t id = database.NewRecordIds(kRows);
        TransactionGuard transaction(&database);
        const bool ok = numbered && id != 0 && transaction.Begun() &&
                        WriteRows(order, list, id, full, headers, rows, keys, log, definitions);
        transaction.End(ok ? 0 : 1);
        return ok;
    }

    // count orders of documents only, in one transaction (filling the data set).
    bool FillPlain(int count, TDB1AMyyntila& headers, TDB1AMyynrivi& rows, TDB1AMyynkeyt& keys, TDB3Myyntirivilog& log,
                   TDB3Myyntirividef& definitions) {
        std::int32_t id = database.NewRecordIds(count * (kRows + 1));
        TransactionGuard transaction(&database);
        bool ok = id != 0 && transaction.Begun();
        for (int i = 0; ok && i < count; ++i) {
            std::unique_ptr<BC1Myyntila> order = NewOrder();
            ok = WriteRows(*order, id, id + 1, false, headers, rows, keys, log, definitions);
            id += kRows + 1;
        }
        transaction.End(ok ? 0 : 1);
        return ok;
    }

    // The order's writes as list number list, its rows taking the ids from firstRowId on.
    bool WriteRows(BC1Myyntila& order, std::int32_t list, std::int32_t firstRowId, bool full, TDB1AMyyntila& headers,
                   TDB1AMyynrivi& rows, TDB1AMyynkeyt& keys, TDB3Myyntirivilog& log, TDB3Myyntirividef& definitions) {
        order.Key.Lista = order.Myyntilista = list;
        std::int32_t id = firstRowId;
        for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
            row->MyynriviID = id++;
        bool ok = headers.AppendObject(&order) == 0;
        std::int16_t position = 1;
        OlderTableCursor& stock = *products->VEKTable;
        const int reserved = stock.FieldIndex("Varattu");
        for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
            if (!ok)
                break;
            row->Lista = order.Key.Lista;
            row->Rivi = position++;
            ok = rows.AppendObject(row.get()) == 0;
            if (!full)
                continue;
            DO3Myynrivilog event;
            event.RecordId = row->MyynriviID;
            event.LISTA = event.MYYNLISTA = event.MYYNLISTAORG = order.Key.Lista;
            event.MYYNRIVIIDORG = row->MyynriviID;
            event.MAARATILAT = row->Maara;
            event.AKTIVITEETTI = 10;
            ok = ok && definitions.AppendObject(&event) == 0 && log.AppendObject(&event) == 0;
            ok = ok && stock.FindKey({row->Tuoteindex});
            if (ok) {
                stock.Edit();
                stock.Fields(reserved).SetFloat(stock.Fields(reserved).AsFloat() + row->Maara);
                stock.Post();
            }
        }
        return ok && keys.WriteKeyRecord(&order.Key, WriteAppend) == 0;
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    std::unique_ptr<TDB1ATuotteet> products;
    std::unique_ptr<SalesDocumentSave> service;
};

void PerOrder(benchmark::State& state, int orders) {
    state.counters["per_order"] =
        benchmark::Counter(orders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveThroughTheService(benchmark::State& state) {
    SalesData data;
    for (auto _ : state) {
        for (int i = 0; i < kOrders; ++i) {
            if (!data.SaveThroughTheService()) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    PerOrder(state, kOrders);
}

void BM_SaveThroughAFreshService(benchmark::State& state) {
    SalesData data;
    for (auto _ : state) {
        for (int i = 0; i < kOrders; ++i) {
            if (!data.SaveThroughTheService(true)) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    PerOrder(state, kOrders);
}

bool OnServer() {
    return !qEnvironmentVariable("ORVEL_TEST_PG").trimmed().isEmpty();
}

// The files of a data set, the main one first, as the engine names them.
std::vector<std::pair<std::string, QByteArray>> FilesOf(SalesData& data) {
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const std::vector<store::Value>& row :
         data.database.Connection().Query(QStringLiteral("PRAGMA database_list")).rows) {
        const QString file = row.at(2).ToString();
        if (!file.isEmpty())
            files.emplace_back(row.at(1).ToString().toStdString(), QFile::encodeName(file));
    }
    return files;
}

// The plain side's own connection to a data set's files.
sqlite3* OpenPlain(SalesData& data) {
    sqlite3* db = nullptr;
    const auto files = FilesOf(data);
    sqlite3_open_v2(files.front().second.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    for (size_t i = 1; i < files.size(); ++i) {
        const std::string attach =
            "ATTACH DATABASE '" + files[i].second.toStdString() + "' AS \"" + files[i].first + "\"";
        sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    }
    return db;
}

// What kOrders saves inserted into each table, order by order.
struct CapturedOrders {
    struct Table {
        std::string file; // the name of the table's file, which names its schema in another data set
        std::string name;
        std::string columns; // "(...) VALUES (...)"
        int perOrder = 0;
        std::vector<std::vector<sqlite3_value*>> rows;
    };
    std::vector<Table> tables;
    std::string productsFile; // the product table's file
    std::string sequenceFile; // SETUPSEQ's file
    // How far the saves moved each counter of SETUPSEQ, by its KENTTAID.
    std::map<int, sqlite3_int64> counterMoves;
    CapturedOrders() = default;
    CapturedOrders(const CapturedOrders&) = delete;
    CapturedOrders& operator=(const CapturedOrders&) = delete;
    ~CapturedOrders() {
        for (Table& table : tables)
            for (auto& row : table.rows)
                for (sqlite3_value* value : row)
                    sqlite3_value_free(value);
    }
};

std::vector<std::string> TablesOf(sqlite3* db, const std::string& schema) {
    std::vector<std::string> names;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, ("SELECT name FROM \"" + schema + "\".sqlite_master WHERE type = 'table'").c_str(), -1,
                       &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    return names;
}

sqlite3_int64 LastRowId(sqlite3* db, const std::string& table) {
    sqlite3_stmt* max = nullptr;
    sqlite3_int64 last = 0;
    if (sqlite3_prepare_v2(db, ("SELECT COALESCE(MAX(rowid), 0) FROM " + table).c_str(), -1, &max, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(max) == SQLITE_ROW)
        last = sqlite3_column_int64(max, 0);
    sqlite3_finalize(max);
    return last;
}

std::string BaseName(const QByteArray& file) {
    return QFileInfo(QFile::decodeName(file)).fileName().toStdString();
}

// The table of a file as SQL names it in this data set.
std::string TableIn(SalesData& data, const std::string& file, const std::string& table) {
    for (const auto& [schema, path] : FilesOf(data))
        if (BaseName(path) == file)
            return "\"" + schema + "\".\"" + table + "\"";
    return "\"" + table + "\"";
}

// The counters of SETUPSEQ by KENTTAID, where the table is.
std::map<int, sqlite3_int64> CountersOf(sqlite3* db, SalesData& data, std::string* file) {
    std::map<int, sqlite3_int64> counters;
    for (const auto& [schema, path] : FilesOf(data)) {
        const std::vector<std::string> tables = TablesOf(db, schema);
        if (std::find(tables.begin(), tables.end(), "SETUPSEQ") == tables.end())
            continue;
        *file = BaseName(path);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, ("SELECT KENTTAID, ARVO FROM \"" + schema + "\".SETUPSEQ").c_str(), -1, &select,
                           nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            counters[sqlite3_column_int(select, 0)] = sqlite3_column_int64(select, 1);
        sqlite3_finalize(select);
    }
    return counters;
}

void CaptureOrders(CapturedOrders& captured) {
    SalesData data;
    sqlite3* db = OpenPlain(data);
    const std::map<int, sqlite3_int64> countersBefore = CountersOf(db, data, &captured.sequenceFile);
    std::map<std::string, sqlite3_int64> before;
    for (const auto& [schema, file] : FilesOf(data))
        for (const std::string& table : TablesOf(db, schema))
            before["\"" + schema + "\".\"" + table + "\""] = 0;
    for (auto& [table, last] : before)
        last = LastRowId(db, table);
    for (int i = 0; i < kOrders; ++i)
        data.SaveThroughTheService();
    for (const auto& [key, value] : CountersOf(db, data, &captured.sequenceFile)) {
        const auto found = countersBefore.find(key);
        if (found != countersBefore.end() && value != found->second)
            captured.counterMoves[key] = value - found->second;
    }
    for (const auto& [schema, file] : FilesOf(data)) {
        for (const std::string& name : TablesOf(db, schema)) {
            const std::string table = "\"" + schema + "\".\"" + name + "\"";
            if (name == "TUOTTEET")
                captured.productsFile = BaseName(file);
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " WHERE rowid > ? ORDER BY rowid").c_str(), -1, &select,
                               nullptr);
            sqlite3_bind_int64(select, 1, before.count(table) != 0 ? before[table] : 0);
            CapturedOrders::Table rows;
            while (sqlite3_step(select) == SQLITE_ROW) {
                std::vector<sqlite3_value*> row;
                for (int c = 0; c < sqlite3_column_count(select); ++c)
                    row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
                rows.rows.push_back(std::move(row));
            }
            if (!rows.rows.empty() && static_cast<int>(rows.rows.size()) % kOrders == 0) {
                std::string columns;
                std::string marks;
                for (int c = 0; c < sqlite3_column_count(select); ++c) {
                    columns += std::string(c == 0 ? "" : ", ") + "\"" + sqlite3_column_name(select, c) + "\"";
                    marks += c == 0 ? "?" : ", ?";
                }
                rows.file = BaseName(file);
                rows.name = name;
                rows.columns = " (" + columns + ") VALUES (" + marks + ")";
                rows.perOrder = static_cast<int>(rows.rows.size()) / kOrders;
                captured.tables.push_back(std::move(rows));
            } else {
                for (auto& row : rows.rows)
                    for (sqlite3_value* value : row)
                        sqlite3_value_free(value);
            }
            sqlite3_finalize(select);
        }
    }
    sqlite3_close_v2(db);
}

void BM_PlainSqlWritesOfTheSameOrders(benchmark::State& state) {
    static CapturedOrders captured;
    if (!OnServer() && captured.tables.empty()) {
        CaptureOrders(captured);
        for (const auto& [key, moved] : captured.counterMoves)
            std::fprintf(stderr, "%d saves moved counter %d of SETUPSEQ by %lld\n", kOrders, key,
                         static_cast<long long>(moved));
    }
    if (OnServer() || captured.tables.empty() || captured.productsFile.empty()) {
        state.SkipWithError(OnServer() ? "plain SQLite only" : "the saves wrote no rows to copy");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<SalesData>();
        {
            // The tables a save makes when they are missing, made beforehand.
            TDB1AMyyntila headers(data->olderDatabase.get(), true);
            TDB1AMyynrivi rows(data->olderDatabase.get(), true);
            TDB1AMyynkeyt keys(data->olderDatabase.get(), true, "LAHELUPA");
            TDB3Myyntirivilog log(&data->database, true);
            TDB3Myyntirividef definitions(&data->database, true);
        }
        sqlite3* db = OpenPlain(*data);
        state.ResumeTiming();
        std::vector<sqlite3_stmt*> inserts;
        for (const CapturedOrders::Table& table : captured.tables) {
            sqlite3_stmt* insert = nullptr;
            const std::string sql = "INSERT INTO " + TableIn(*data, table.file, table.name) + table.columns;
            if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            inserts.push_back(insert);
        }
        // The products' row ids, found once: an order books each of them.
        const std::string products = TableIn(*data, captured.productsFile, "TUOTTEET");
        sqlite3_stmt* find = nullptr;
        sqlite3_prepare_v2(db, ("SELECT rowid FROM " + products + " WHERE TuoteID = ?").c_str(), -1, &find, nullptr);
        std::vector<sqlite3_int64> productRows;
        for (int i = 1; i <= kRows; ++i) {
            sqlite3_bind_int(find, 1, i);
            productRows.push_back(sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0);
            sqlite3_reset(find);
        }
        sqlite3_finalize(find);
        sqlite3_stmt* book = nullptr;
        sqlite3_prepare_v3(db, ("UPDATE " + products + " SET Varattu = Varattu + ? WHERE rowid = ?").c_str(), -1,
                           SQLITE_PREPARE_PERSISTENT, &book, nullptr);
        // A counter taken by one statement that moves it and returns where it
        // was, as the program takes one.
        sqlite3_stmt* take = nullptr;
        sqlite3_prepare_v3(db,
                           ("UPDATE " + TableIn(*data, captured.sequenceFile, "SETUPSEQ") +
                            " SET ARVO = ARVO + ? WHERE KENTTAID = ? RETURNING ARVO - ?")
                               .c_str(),
                           -1, SQLITE_PREPARE_PERSISTENT, &take, nullptr);
        bool failed = false;
        const auto takeCounter = [&](int key, sqlite3_int64 count) {
            sqlite3_bind_int64(take, 1, count);
            sqlite3_bind_int(take, 2, key);
            sqlite3_bind_int64(take, 3, count);
            failed |= sqlite3_step(take) != SQLITE_ROW;
            sqlite3_reset(take);
        };
        for (int i = 0; i < kOrders && !failed; ++i) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const auto& [key, moved] : captured.counterMoves) {
                constexpr sqlite3_int64 kIdBlock = 64;
                if (moved == kOrders) {
                    takeCounter(key, 1);
                    continue;
                }
                // The blocks this counter moved by, spread over the orders.
                const sqlite3_int64 blocks = moved / kIdBlock;
                if ((i + 1) * blocks / kOrders > i * blocks / kOrders)
                    takeCounter(key, kIdBlock);
            }
            for (size_t t = 0; t < captured.tables.size(); ++t) {
                const CapturedOrders::Table& table = captured.tables[t];
                for (int k = 0; k < table.perOrder; ++k) {
                    const auto& row = table.rows[static_cast<size_t>(i * table.perOrder + k)];
                    for (size_t c = 0; c < row.size(); ++c)
                        sqlite3_bind_value(inserts[t], static_cast<int>(c) + 1, row[c]);
                    failed |= sqlite3_step(inserts[t]) != SQLITE_DONE;
                    sqlite3_reset(inserts[t]);
                }
            }
            for (int r = 1; r <= kRows; ++r) {
                sqlite3_bind_double(book, 1, 1 + r % 3);
                sqlite3_bind_int64(book, 2, productRows[static_cast<size_t>(r - 1)]);
                failed |= sqlite3_step(book) != SQLITE_DONE;
                sqlite3_reset(book);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        for (sqlite3_stmt* insert : inserts)
            sqlite3_finalize(insert);
        sqlite3_finalize(book);
        sqlite3_finalize(take);
        if (failed)
            std::fprintf(stderr, "plain write: %s\n", sqlite3_errmsg(db));
        state.PauseTiming();
        sqlite3_close_v2(db);
        data.reset();
        state.ResumeTiming();
        if (failed) {
            state.SkipWithError("plain write failed");
            return;
        }
    }
    PerOrder(state, kOrders);
}

void BM_FrameWritesOfTheSameOrders(benchmark::State& state) {
    SalesData data;
    TDB1AMyyntila headers(data.olderDatabase.get(), true);
    TDB1AMyynrivi rows(data.olderDatabase.get(), true);
    TDB1AMyynkeyt keys(data.olderDatabase.get(), true, "LAHELUPA");
    TDB3Myyntirivilog log(&data.database, true);
    TDB3Myyntirividef definitions(&data.database, true);
    for (auto _ : state) {
        for (int i = 0; i < kOrders; ++i) {
            std::unique_ptr<BC1Myyntila> order = data.NewOrder();
            if (!data.WritePlain(*order, true, headers, rows, keys, log, definitions)) {
                state.SkipWithError("plain write failed");
                return;
            }
        }
    }
    PerOrder(state, kOrders);
}

void BM_SaveWithStoredOrders(benchmark::State& state) {
    SalesData data;
    {
        TDB1AMyyntila headers(data.olderDatabase.get(), true);
        TDB1AMyynrivi rows(data.olderDatabase.get(), true);
        TDB1AMyynkeyt keys(data.olderDatabase.get(), true, "LAHELUPA");
        TDB3Myyntirivilog log(&data.database, true);
        TDB3Myyntirividef definitions(&data.database, true);
        constexpr int kBatch = 1000;
        for (std::int64_t done = 0; done < state.range(0); done += kBatch) {
            const int count = static_cast<int>(std::min<std::int64_t>(kBatch, state.range(0) - done));
            if (!data.FillPlain(count, headers, rows, keys, log, definitions)) {
                state.SkipWithError("filling failed");
                return;
            }
        }
    }
    for (auto _ : state) {
        for (int i = 0; i < kTimedSaves; ++i) {
            if (!data.SaveThroughTheService()) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    PerOrder(state, kTimedSaves);
}

} // namespace

// Process processor time beside the clock: the plain side and ours both
// wait for their commits, which the clock alone would hide.
BENCHMARK(BM_SaveThroughTheService)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveThroughAFreshService)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlWritesOfTheSameOrders)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWritesOfTheSameOrders)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Long; once each.
BENCHMARK(BM_SaveWithStoredOrders)
    ->Repetitions(1)
    ->Arg(BenchSize(1000, 10))
    ->Arg(BenchSize(10000, 20))
    ->Arg(BenchSize(100000, 40))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/iterations:1/process_time/real_time";
    const double plain = reporter.TimeOf("BM_PlainSqlWritesOfTheSameOrders" + suffix);
    const double plainCpu = reporter.CpuTimeOf("BM_PlainSqlWritesOfTheSameOrders" + suffix);
    if (plain > 0 && plainCpu > 0) {
        std::printf("\nOrder saves / plain SQL writes of the same rows (goal: 1.5 or less), clock and processor\n");
        for (const char* name :
             {"BM_SaveThroughTheService", "BM_SaveThroughAFreshService", "BM_FrameWritesOfTheSameOrders"}) {
            const double ours = reporter.TimeOf(name + suffix);
            const double oursCpu = reporter.CpuTimeOf(name + suffix);
            if (ours > 0 && oursCpu > 0)
                std::printf("  %-30s %6.2f  %6.2f\n", name, ours / plain, oursCpu / plainCpu);
        }
    }
    benchmark::Shutdown();
    return 0;
}
