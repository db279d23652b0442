// Eight running copies saving sales orders that book the same few products,
// half of them listing the products from the first up and half from the last
// down, for ORVEL_BENCH_SECONDS (60 by default) each. Every order goes into
// delivery permission (10) and reserves its rows. When a product row stays
// held, even copies answer the stock question Yes and odd copies No, so both
// ways out of a refused booking run.
//
// Reports orders_per_min (stored orders, summed over the copies, each by its
// own clock) and lost_reservations: over the products, how far Varattu is
// from what the stored rows reserve, which must be 0. Runs on the embedded
// engine and, with ORVEL_TEST_PG set (a libpq conninfo), on that server.
#include "bench/bench_forked_copies.h"
#include "bench/bench_size.h"
#include "core/message_presenter.h"
#include "data/frames/older_database.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_save.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace orvel;

constexpr int kCopies = 8;
// Products carry the ids 1 to kProducts: Prepare creates them so, and NewOrder and
// LostReservations rely on it.
constexpr int kProducts = 5;
const double kSeconds = TinyBenchRun() ? 0.5
                        : qEnvironmentVariableIsSet("ORVEL_BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("ORVEL_BENCH_SECONDS")
                            : 60.0;

// One copy's connection to the data set of dir.
struct StockCopy {
    // Points process-wide sources at this object, so a process may have only one StockCopy alive
    // at a time.
    explicit StockCopy(const QString& path) : dir(path) {
        database.Connect(dir, dir + "/work");
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir + "/vanha";
        QDir().mkpath(older);
        // Captures the path by value because the local variable ends with the constructor while
        // the source lives on.
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        products = std::make_unique<TDB1ATuotteet>(olderDatabase.get(), true);
    }
    // The products table was built on olderDatabase's raw pointer, so it goes first. The sources
    // are cleared before the members die, since two of them point into this object.
    ~StockCopy() {
        products.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    // The order keeps a callback into this object and must not outlive it. Opposite row directions
    // let two copies each hold a product the other needs next.
    std::unique_ptr<BC1Myyntila> NewOrder(bool downwards) {
        auto order = std::make_unique<BC1Myyntila>();
        order->ListNumbers = [this](std::int32_t& value) {
            value = database.NewRecordId();
            return value != 0 ? 0 : 1;
        };
        order->Laskunimi = QStringLiteral("Asiakas Oy");
        for (int i = 0; i < kProducts; ++i) {
            // With five products, i = 0 gives product 5 downwards and 1 upwards; both directions
            // cover every product once.
            const int product = downwards ? kProducts - i : i + 1;
            auto row = std::make_unique<BC1Myynrivi>();
            row->Tuoteindex = product;
            row->Tuotenumero = QStringLiteral("T%1").arg(product);
            // The quantity equals the product id, so a stored order reserves 3 of product 3 and 15
            // in all, and a booking on the wrong product shows in the comparison.
            row->Maara = product;
            row->Hinta = 10.5;
            order->Rows.push_back(std::move(row));
        }
        order->CalcTotals(0, 10);
        return order;
    }

    QString dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    std::unique_ptr<TDB1ATuotteet> products;
};

// Answers every stock question the same way, counting them.
class FixedAnswer final : public MessagePresenter {
public:
    // The members are initialised in declaration order, so asked and answer_ are ready before
    // SetPresenter publishes this object. Nested presenters must be destroyed in reverse order to
    // restore the right one.
    explicit FixedAnswer(int answer) : answer_(answer), previous_(SetPresenter(this)) {}
    ~FixedAnswer() override { SetPresenter(previous_); }
    FixedAnswer(const FixedAnswer&) = delete;
    FixedAnswer& operator=(const FixedAnswer&) = delete;
    int Show(const QString&, const QString&, MessageIcon, MessageButtons) override {
        ++asked;
        return answer_;
    }
    long asked = 0;

private:
    int answer_;
    MessagePresenter* previous_;
};

struct CopyWork {
    // Stays negative until RunCopy has finished its setup; StockCopies takes a negative count as a
    // failed copy.
    long stored = -1;
    long refused = 0;
    long asked = 0;
    double seconds = 0;
};

CopyWork RunCopy(const QString& dir, int copy, const std::function<void()>& startTogether) {
    StockCopy data(dir);
    FixedAnswer answer(copy % 2 == 0 ? kResultYes : kResultNo);
    SalesDocumentSave service(&data.database, data.olderDatabase.get());
    service.SetProducts(data.products.get());
    // The tables and the save service are opened before this call, so their cost stays out of the
    // measured time.
    startTogether();
    CopyWork work;
    work.stored = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(kSeconds);
    // The deadline is checked only between saves, so the last one may run past it; the real
    // elapsed time is therefore measured afterwards.
    while (std::chrono::steady_clock::now() < end) {
        // Odd copies list downwards and answer No, even ones upwards and Yes. A refused order is
        // counted and dropped, and the next pass builds a new one.
        std::unique_ptr<BC1Myyntila> order = data.NewOrder(copy % 2 == 1);
        if (service.Save(*order, 0, 10) == 0)
            ++work.stored;
        else
            ++work.refused;
    }
    work.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    work.asked = answer.asked;
    return work;
}

// Varattu against what the stored rows reserve, summed over the products.
double LostReservations(const QString& dir) {
    StockCopy data(dir);
    std::map<std::int32_t, double> byRows;
    TDB1AMyynrivi rows(data.olderDatabase.get(), true);
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
        byRows[rows.GetIntField("Tuoteindex")] += rows.GetFloatField("Maara");
    double lost = 0;
    for (int product = 1; product <= kProducts; ++product) {
        // A missing product gives -1, which StockCopies also reports as an error because it is not
        // 0.
        if (!data.products->GotoId(product))
            return -1;
        const double reserved = data.products->GetFloatField("Varattu");
        if (std::fabs(reserved - byRows[product]) > 1e-6)
            std::fprintf(stderr, "product %d: Varattu %.0f, rows say %.0f\n", product, reserved, byRows[product]);
        // Absolute differences keep errors from cancelling: 3 too many on one product and 3 too
        // few on another give 6. The tolerance above only limits the printing.
        lost += std::fabs(reserved - byRows[product]);
    }
    return lost;
}

void Prepare(const QString& dir) {
    StockCopy data(dir);
    TransactionGuard fill(&data.database);
    for (int i = 1; i <= kProducts; ++i) {
        COB1Tuotteet product;
        product.TuoteID = i;
        product.Tuotenumero = QStringLiteral("T%1").arg(i);
        // Large enough never to run short: product 5 loses 5 per order, which would take 200
        // million orders.
        product.Varastossa = 1e9;
        product.Keskihinta = 2.50;
        data.products->AppendObject(&product);
    }
    fill.End(0);
}

void StockCopies(benchmark::State& state, bool server) {
    // Must precede Prepare, which opens the first connection.
    store::SetDefaultServer(server ? qEnvironmentVariable("ORVEL_TEST_PG") : QString());
    QTemporaryDir dir;
    Prepare(dir.path());
    double ordersPerMinute = 0;
    double lost = 0;
    long asked = 0;
    long refused = 0;
    for (auto _ : state) {
        const std::vector<std::optional<CopyWork>> done =
            RunForkedCopies<CopyWork>(kCopies, [&](int copy, const std::function<void()>& startTogether) {
                return RunCopy(dir.path(), copy, startTogether);
            });
        for (const std::optional<CopyWork>& work : done) {
            // Testing seconds here also keeps the division below from dividing by zero.
            if (!work || work->stored < 0 || work->seconds <= 0) {
                state.SkipWithError("a copy failed");
            } else {
                // For example, 20 orders in 0.5 seconds add 2400 per minute.
                ordersPerMinute += 60.0 * static_cast<double>(work->stored) / work->seconds;
                asked += work->asked;
                refused += work->refused;
            }
        }
        lost = LostReservations(dir.path());
    }
    state.counters["orders_per_min"] = ordersPerMinute;
    state.counters["lost_reservations"] = lost;
    state.counters["questions"] = static_cast<double>(asked);
    state.counters["not_stored"] = static_cast<double>(refused);
    if (lost != 0)
        state.SkipWithError("reservations differ from the stored rows");
}

void BM_EightCopiesSavingOrders_SQLite(benchmark::State& state) {
    StockCopies(state, false);
}

void BM_EightCopiesSavingOrders_PostgreSQL(benchmark::State& state) {
    if (qEnvironmentVariable("ORVEL_TEST_PG").trimmed().isEmpty()) {
        state.SkipWithError("ORVEL_TEST_PG is not set");
        // After SkipWithError this loop makes no pass.
        for (auto _ : state) {
        }
        return;
    }
    StockCopies(state, true);
}

// One iteration, because kSeconds already sets the length and the sums in StockCopies would grow
// with each further pass. Real time is used since the work happens in the copies, not in the
// process that waits for them.
BENCHMARK(BM_EightCopiesSavingOrders_SQLite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_EightCopiesSavingOrders_PostgreSQL)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
