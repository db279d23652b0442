// Sales order saves through the save service beside the plain table-store
// writes they are made of, and the save time as the stored orders grow.
//
// BM_SaveThroughTheService saves kOrders new orders of kRows product rows into
// delivery permission (10): list number, row ids, stock reservations, rows,
// row log, header and key row, one transaction per order.
// BM_SaveThroughAFreshService does the same with a new service for each save
// (its tables opened anew), as the order window saves.
// BM_PlainWritesOfTheSameOrders writes the same rows with the table frames
// alone, one transaction per order: header, rows, log and definition rows,
// key row, and each product's Varattu by seek, edit and post.
// BM_SaveWithStoredOrders/N first stores N orders (plain writes, in batches)
// and then times kTimedSaves saves through the service; the time per order
// should not grow with N.
//
// Each reports "per_order" (seconds of wall time: a save waits for its
// commit to reach the disk); the ratios of the service to the plain writes
// are printed at the end (goal: 1.5 or less). With ORVEL_TEST_PG set (a libpq conninfo)
// everything runs on that PostgreSQL server.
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
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

void BM_PlainWritesOfTheSameOrders(benchmark::State& state) {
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

BENCHMARK(BM_SaveThroughTheService)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveThroughAFreshService)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWritesOfTheSameOrders)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithStoredOrders)
    ->Arg(BenchSize(1000, 10))
    ->Arg(BenchSize(10000, 20))
    ->Arg(BenchSize(100000, 40))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto perOrder = [&reporter](const char* name) {
        const auto run = reporter.functionCounters.find(name);
        if (run == reporter.functionCounters.end())
            return 0.0;
        const auto found = run->second.find("per_order");
        return found == run->second.end() ? 0.0 : found->second.value;
    };
    const double plain = perOrder("BM_PlainWritesOfTheSameOrders");
    if (plain > 0) {
        std::printf("\nSave service / plain table-store writes of the same orders (goal: 1.5 or less)\n");
        for (const char* name : {"BM_SaveThroughTheService", "BM_SaveThroughAFreshService"}) {
            const double service = perOrder(name);
            if (service > 0)
                std::printf("  %s: %.2f\n", name, service / plain);
        }
    }
    return 0;
}
