// Saving and reading whole customers beside the plain table-store writes that a
// save is made of. Each benchmark runs once over kCustomers customers and
// reports the time per customer ("per_customer", seconds). The plain writes
// put the same rows (two addresses, SIDOSDET, ASIAKAS, one layout row) in one
// transaction per customer with ids counted in memory; the whole save adds the
// id reservations (three committed counter updates), the key checks, the
// layout replacement and the reading back of what it needs. With ORVEL_TEST_PG
// set (a libpq conninfo) both run on that PostgreSQL server.
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_business.h"
#include "data/registers/register_tables_layout.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvel;

constexpr int kCustomers = 10000;

// A fresh data set as the session's database.
struct DataSet {
    DataSet() {
        FreeSession();
        Settings().SalesDirectory = dir.filePath("myynti");
        Settings().WorkDirectory = dir.filePath("raportti");
        QDir().mkpath(Settings().SalesDirectory);
        database = GetSession()->GetDatabase();
        // The invoice layout every customer chooses.
        TDB3Lomake layouts(nullptr, true);
        DO3Lomake layout(2);
        layout.RecordId = 1;
        layout.LOMAKENO = 1;
        layouts.AppendObject(&layout);
    }
    ~DataSet() { FreeSession(); }
    QTemporaryDir dir;
    TVEK3Database* database = nullptr;
};

void Fill(DO3Asiakas& c, int i) {
    c.AAKKOSID = QStringLiteral("ASIAKAS %1").arg(i, 6, 10, QLatin1Char('0'));
    c.ASIAKASNO = i + 1;
    c.SetNamesAndAddress(QStringLiteral("Asiakas %1 Oy").arg(i), "Osasto", "", "Katu 1", "00100 HELSINKI", "Suomi",
                         "FI");
    DO3Sidososoite::EnsureRef(c.PostalAddress)->SetAddress("PL 1", "00101 HELSINKI", "", "");
    DO3Sidososoite::EnsureRef(c.DeliveryAddress)->SetAddress("Varasto 2", "01510 VANTAA", "", "");
    DO3Lomake::EnsureRef(c.Layouts[1], 2)->RecordId = 1;
}

void BM_SaveCustomers(benchmark::State& state) {
    for (auto _ : state) {
        DataSet data;
        CBUS3Asiakas business;
        for (int i = 0; i < kCustomers; ++i) {
            DO3Asiakas* c = business.Customer();
            c->Clear();
            Fill(*c, i);
            if (business.Save(1) != 0) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainWritesOfTheSameRows(benchmark::State& state) {
    for (auto _ : state) {
        DataSet data;
        TDB3Sidosdet details(nullptr, true);
        TDB3Asiakas customers(nullptr, true);
        TDB3Sidososoite addresses(nullptr, true);
        TDB3Sidoslomake layouts(nullptr, true);
        DO3Asiakas c;
        DO3Sidoslomake layout;
        std::int32_t nextId = 1;
        for (int i = 0; i < kCustomers; ++i) {
            c.Clear();
            Fill(c, i);
            c.RecordId = nextId++;
            c.PostalAddress->RecordId = nextId++;
            c.DeliveryAddress->RecordId = nextId++;
            TransactionGuard transaction(data.database);
            int result = addresses.AppendObject(c.PostalAddress.get());
            result |= addresses.AppendObject(c.DeliveryAddress.get());
            result |= customers.AppendObject(&c);
            result |= details.AppendObject(&c);
            layout.RecordId = c.RecordId;
            layout.TULOSTE = 2;
            layout.LOMAKEID = 1;
            result |= layouts.AppendObject(&layout);
            transaction.End(result);
            if (result != 0) {
                state.SkipWithError("write failed");
                return;
            }
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadCustomers(benchmark::State& state) {
    DataSet data;
    {
        CBUS3Asiakas business;
        for (int i = 0; i < kCustomers; ++i) {
            business.Customer()->Clear();
            Fill(*business.Customer(), i);
            business.Save(1);
        }
    }
    for (auto _ : state) {
        CBUS3Asiakas business;
        TVEK3Table* table = business.GetDao()->GetTable();
        int read = 0;
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next()) {
            if (business.Read() == 0) {
                ++read;
            }
            table->VEKTable.Cancel();
        }
        if (read != kCustomers) {
            state.SkipWithError("read failed");
            return;
        }
    }
    state.counters["per_customer"] =
        benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_SaveCustomers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWritesOfTheSameRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCustomers)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
