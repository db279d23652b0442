// The payment-run list ("Ostolaskujen suoritus") as a user opens it from the
// menu, at 1,000 and 100,000 planned payments: the window made, its table
// opened on the payment-day index, its footer total of the payments, shown
// offscreen until its first screen is painted. Beside it the plain side: the
// same total (each payment rounded to cents, as the footer adds them) and the
// first screen's rows (the shown columns of 40 rows in payment-day order),
// two statements prepared once on the SQLite C API, every cell read as text.
//
// The window's cost must not grow with its rows: its time at 100,000 should
// stay within 2 times the plain side's there, and close to its own at 1,000.
// Both data sets are made first and every run of either size and side is
// shuffled with the rest (five rounds), so all meet the machine of the same
// moments; the figures are medians. SQLite only.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_session_data.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/purchases/payment_tables.h"
#include "data/session.h"
#include "purchasing_windows/payables/payment_run_list.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orvel;

const std::vector<int> kSizes = TinyBenchRun() ? std::vector<int>{50, 300} : std::vector<int>{1000, 100000};

// One data set of count planned payments in its own directory. Only one is
// the session's at a time (the session is the process's): Use makes it so.
class PaymentData {
public:
    explicit PaymentData(int count) {
        Use();
        { TDB3Ostolama create(GetSession()->GetDatabase(), true); }
        Fill(count);
    }

    // This data set as the session's; the other one's connection is closed.
    void Use() {
        if (inUse == this)
            return;
        TVEK3Database* database = UseDirectoryAsSession(dir.path());
        plain = std::make_unique<PlainSql>(database->Connection(), QString(), std::vector<QString>{});
        total = plain->Prepare(
            QStringLiteral("SELECT SUM(CASE WHEN MAKSETTU > 0 THEN CAST(MAKSETTU * 100.0 + 0.5 AS INTEGER) "
                           "WHEN MAKSETTU < 0 THEN CAST(MAKSETTU * 100.0 - 0.5 AS INTEGER) ELSE 0 END) FROM OSTOLAMA"));
        screen = plain->Prepare(QStringLiteral(
            "SELECT TOSITE, OMALASKUNO, TOIMITTANIMI1, MAKSETTAVA, MAKSUPAIVA, MAKSETTU, KASSAALEN, AVOIMENA, "
            "PANKKITILI FROM OSTOLAMA ORDER BY MAKSUPAIVA, AUTOINDEX LIMIT 40"));
        inUse = this;
    }

    QTemporaryDir dir;
    std::unique_ptr<PlainSql> plain;
    int total = 0;
    int screen = 0;
    static inline PaymentData* inUse = nullptr;

private:
    // Written straight into the file in one transaction, as a long-used data
    // set holds them: payment days spread over two years, amounts with cents.
    void Fill(int count) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(QDir(Settings().SalesDirectory).filePath("Orvel.db")).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO OSTOLAMA (OMALASKUNO, TOSITE, MAKSUPAIVA, MAKSETTU, PANKKITILI, OSTOVELKA, "
                           "OSTOLISTA, TOIMITTANIMI1, MAKSETTAVA, AVOIMENA, KASSAALEN, EROTUS, VIESTITYYPPI) "
                           "VALUES (?, 0, ?, ?, 1, ?, ?, ?, ?, 0, 0, 0, 1)",
                           -1, &insert, nullptr);
        for (int i = 1; i <= count; ++i) {
            const double paid = -((i % 5000) + (i % 100) / 100.0 + 0.005);
            const QByteArray supplier = QStringLiteral("Toimittaja %1 Oy").arg(i % 3000).toUtf8();
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_int(insert, 2, 45000 + (i * 7919) % 730);
            sqlite3_bind_double(insert, 3, paid);
            sqlite3_bind_double(insert, 4, paid);
            sqlite3_bind_int(insert, 5, 100000 + i);
            sqlite3_bind_text(insert, 6, supplier.constData(), static_cast<int>(supplier.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 7, paid);
            if (sqlite3_step(insert) != SQLITE_DONE)
                std::fprintf(stderr, "payment: %s\n", sqlite3_errmsg(raw));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
    }
};

std::map<int, std::unique_ptr<PaymentData>> dataSets;

PaymentData& DataOf(int count) {
    std::unique_ptr<PaymentData>& data = dataSets[count];
    if (!data)
        data = std::make_unique<PaymentData>(count);
    data->Use();
    return *data;
}

std::unique_ptr<TUIL3Ostolama> OpenWindow() {
    auto list = std::make_unique<TUIL3Ostolama>(nullptr);
    // As the menu command opens it.
    list->OpenTableWithIndex(QStringLiteral("IDX_OSTOLASKUMAKSU_MAKSUPAIVA"));
    list->UpdateTotal(0);
    list->resize(1000, 700);
    list->show();
    QApplication::processEvents();
    QPixmap drawn = list->grab();
    benchmark::DoNotOptimize(drawn);
    return list;
}

void BM_Open_List(benchmark::State& state) {
    DataOf(static_cast<int>(state.range(0)));
    // The first open after switching data sets fills the caches; not timed.
    OpenWindow().reset();
    QString total;
    for (auto _ : state) {
        std::unique_ptr<TUIL3Ostolama> window = OpenWindow();
        total = window->FooterTotal();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (total.isEmpty() || total == QStringLiteral("0,00"))
        state.SkipWithError("the footer showed no total");
}

void BM_Open_Plain(benchmark::State& state) {
    PaymentData& data = DataOf(static_cast<int>(state.range(0)));
    data.plain->Run(data.total);
    int cells = 0;
    for (auto _ : state) {
        cells = data.plain->Run(data.total);
        cells += data.plain->Run(data.screen);
    }
    if (cells < 2)
        state.SkipWithError("the plain side read nothing");
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KeepFreedHeapForReuse();
    QApplication app(argc, argv);
    for (const int size : kSizes)
        DataOf(size);
    RegisterShuffledRounds(kSizes, {{"BM_Open_List", BM_Open_List}, {"BM_Open_Plain", BM_Open_Plain}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPayment-run list opened, against a plain total and first screen (goal: 2 or less)\n");
    for (const int size : kSizes) {
        const std::string suffix = "/" + std::to_string(size);
        const double list = reporter.TimeOf("BM_Open_List" + suffix);
        const double plain = reporter.TimeOf("BM_Open_Plain" + suffix);
        if (list > 0 && plain > 0)
            std::printf("  %8d rows  %7.2f  (%.3f ms, plain %.3f ms)\n", size, list / plain, list, plain);
    }
    const double small = reporter.TimeOf("BM_Open_List/" + std::to_string(kSizes.front()));
    const double large = reporter.TimeOf("BM_Open_List/" + std::to_string(kSizes.back()));
    if (small > 0 && large > 0)
        std::printf("Window at %d rows / at %d rows: %.2f\n", kSizes.back(), kSizes.front(), large / small);
    FreeSession();
    SetDefaultDatabaseProvider({});
    dataSets.clear();
    benchmark::Shutdown();
    return 0;
}
