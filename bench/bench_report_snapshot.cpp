// What a report's one read of the data set costs another copy's save on
// SQLite, where a commit needs every reader of its files gone: the order
// backlog by orders (47) over 100,000 open orders built again and again,
// while another connection (on a thread of its own, as another copy would
// hold it) saves an order now and then. It prints how long
// the saves took alone, beside builds that read under one snapshot
// (ReportSnapshot, as every report window builds), and beside builds that read
// statement by statement (each statement its own read lock), with the
// build's own time. No plain side: the save against itself.
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/reports/order_backlog_orders.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace orvel;
using Clock = std::chrono::steady_clock;

const int kSnapshotOrders = BenchSize(100000, 200);
const int kSnapshotSaves = BenchSize(200, 4);

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The data set: order headers with their key rows, half in LAHELUPA and half
// in LASKLUPA, all dated in May 2024.
struct SnapshotData {
    SnapshotData() {
        olderDirectory = QDir(dir.path()).filePath(QStringLiteral("vanha"));
        QDir().mkpath(olderDirectory);
        database.Connect(dir.path(), dir.path() + QStringLiteral("/work"));
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        SetOlderStoreAliasDirectorySource([this](const QString&) { return olderDirectory; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        older = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
        TDB1AMyyntila headers(older.get(), false);
        headers.CreateTableIfMissing();
        TDB1AMyynkeyt first(older.get(), false, QStringLiteral("LAHELUPA"));
        first.CreateTableIfMissing();
        TDB1AMyynkeyt second(older.get(), false, QStringLiteral("LASKLUPA"));
        second.CreateTableIfMissing();
        store::Connection& c = database.Connection();
        const QString schema = OlderStoreSchemaName(olderDirectory);
        const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE "
                                               "I < %1) ")
                                    .arg(kSnapshotOrders);
        const int may = store::DayNumber(QDate(2024, 5, 10));
        c.BeginTransaction();
        c.Execute(numbers + QStringLiteral("INSERT INTO %1.MYYNTILA (Myyntilista, Laskunimi, Tilausyht, Alvosuus, "
                                           "Laskutuskurssi, Valuutta, Toimpaiva) SELECT I, 'Asiakas ' || I, 124, 24, "
                                           "1, 'EUR', %2 FROM n")
                                .arg(schema)
                                .arg(may));
        for (const char* stage : {"LAHELUPA", "LASKLUPA"})
            c.Execute(numbers + QStringLiteral("INSERT INTO %1.%2 (Lista, Tilapaiva, LaskuasID) SELECT I, %3, 1 FROM "
                                               "n WHERE I % 2 = %4")
                                    .arg(schema, QString::fromLatin1(stage))
                                    .arg(may)
                                    .arg(QLatin1String(stage) == QLatin1String("LAHELUPA") ? 0 : 1));
        c.Commit();
        mainFile = c.FileOf(QStringLiteral("main"));
        report = std::make_unique<TDR3Myyntlktilaus>(older.get(), &database);
        report->PrepareWorkTable(QStringLiteral("RAP47"), 1);
    }
    ~SnapshotData() {
        report.reset();
        older.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
    }

    void Build(bool oneSnapshot) {
        const BacklogSelection may{.DateFrom = store::DayNumber(QDate(2024, 5, 1)),
                                   .DateTo = store::DayNumber(QDate(2024, 5, 31)),
                                   .Party = std::nullopt};
        if (!oneSnapshot) {
            report->Build(may, kStageLahelupa | kStageLasklupa);
            return;
        }
        ReportSnapshot snapshot(*report);
        report->Build(may, kStageLahelupa | kStageLasklupa);
        snapshot.Finish();
    }

    QTemporaryDir dir;
    QString olderDirectory;
    QString mainFile;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> older;
    std::unique_ptr<TDR3Myyntlktilaus> report;
};

// Another copy's save: one order's header changed in a write transaction on
// a connection of its own, which waits for the readers as the program's does.
class OtherCopy {
public:
    explicit OtherCopy(const SnapshotData& data) {
        connection_.Open(QFileInfo(data.mainFile).absolutePath(), QStringLiteral("Orvel"),
                         QDir(data.dir.path()).filePath(QStringLiteral("work-other")));
        schema_ = OlderStoreSchemaName(data.olderDirectory);
        connection_.Attach(schema_, data.olderDirectory, QString::fromLatin1(kOlderStoreFileName),
                           store::ErrorCode::OlderRecordLocked);
    }

    // The time of each save, count saves about 10 ms apart.
    std::vector<double> Save(int count) {
        std::vector<double> times;
        const QString update = QStringLiteral("UPDATE %1.MYYNTILA SET Tilausyht = Tilausyht + 1 WHERE Myyntilista = ?")
                                   .arg(connection_.dialect().Quote(schema_));
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const Clock::time_point start = Clock::now();
            try {
                store::TransactionScope save(connection_);
                connection_.Execute(update, {1 + i % kSnapshotOrders});
                save.Commit();
            } catch (const store::StoreError& error) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(error.message()));
                continue;
            }
            times.push_back(Milliseconds(Clock::now() - start));
        }
        return times;
    }

private:
    store::Connection connection_{store::MakeSqliteDriver()};
    QString schema_;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void PrintSaves(const char* what, const std::vector<double>& saves, const std::vector<double>& builds) {
    std::printf("  %-44s saves: median %7.2f ms, 95 %% %7.2f ms, max %7.2f ms", what, Percentile(saves, 0.5),
                Percentile(saves, 0.95), Percentile(saves, 1.0));
    if (!builds.empty())
        std::printf("; builds: median %7.2f ms, max %7.2f ms (%zu)", Percentile(builds, 0.5), Percentile(builds, 1.0),
                    builds.size());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SnapshotData data;
    OtherCopy other(data);
    std::printf("A save of another copy beside the order backlog by orders (47) over %d open orders, SQLite\n",
                kSnapshotOrders);
    PrintSaves("alone", other.Save(kSnapshotSaves), {});
    for (const bool oneSnapshot : {true, false}) {
        std::vector<double> builds;
        for (int i = 0; i < BenchSize(20, 2); ++i) {
            const Clock::time_point start = Clock::now();
            data.Build(oneSnapshot);
            builds.push_back(Milliseconds(Clock::now() - start));
        }
        std::printf("  builds alone, %-30s median %7.2f ms, max %7.2f ms\n",
                    oneSnapshot ? "under one snapshot:" : "statement by statement:", Percentile(builds, 0.5),
                    Percentile(builds, 1.0));
    }
    for (const bool oneSnapshot : {true, false}) {
        std::atomic<bool> saving{true};
        std::vector<double> saves;
        std::thread saver([&] {
            saves = other.Save(kSnapshotSaves);
            saving = false;
        });
        std::vector<double> builds;
        while (saving) {
            const Clock::time_point start = Clock::now();
            data.Build(oneSnapshot);
            builds.push_back(Milliseconds(Clock::now() - start));
        }
        saver.join();
        PrintSaves(oneSnapshot ? "beside builds under one snapshot" : "beside builds read statement by statement",
                   saves, builds);
    }
    return 0;
}
