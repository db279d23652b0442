// One customer save beside plain prepared SQLite writes of the same rows. The
// save (CBUS3Asiakas::Save of a new customer with a postal and a delivery
// address and an invoice layout) reserves its ids and writes SIDOSOSOITE
// twice, ASIAKAS, SIDOSDET and SIDOSLOMAKE in one transaction. The plain side
// opens the same file with the SQLite C API, with the same journal and sync
// settings, and inserts copies of the first saved customer's rows (new keys,
// new unique names) with prepared statements in one transaction per customer,
// its ids counted in memory. Both report the time per customer; the ratio and
// the commits per save (the file's change counter) are printed at the end.
// Goal: 1.5 or less, at most 2 commits per save.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/registers/register_tables_layout.h"
#include "data/session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace orvel;

// A new data set as the session's database, with the layout customers choose
// and one customer whose rows the plain side copies.
struct DataSet {
    DataSet() {
        FreeSession();
        Settings().SalesDirectory = dir.filePath("myynti");
        Settings().WorkDirectory = dir.filePath("raportti");
        QDir().mkpath(Settings().SalesDirectory);
        {
            TVEK3Database made; // the session opens existing data sets only
            made.Connect(Settings().SalesDirectory, Settings().WorkDirectory);
        }
        database = GetSession()->GetDatabase();
        TDB3Lomake layouts(nullptr, true);
        DO3Lomake layout(2);
        layout.RecordId = database->NewRecordId();
        layout.LOMAKENO = 1;
        layouts.AppendObject(&layout);
        layoutId = layout.RecordId;
        templateId = Save(0);
    }
    ~DataSet() {
        business.reset(); // its tables before the session they are on
        FreeSession();
    }

    // A new customer; its id, or 0 when the save failed.
    std::int32_t Save(int number) {
        business->Customer()->Clear();
        DO3Asiakas& c = *business->Customer();
        c.AAKKOSID = QStringLiteral("ASIAKAS %1").arg(number, 7, 10, QLatin1Char('0'));
        c.ASIAKASNO = number + 1;
        c.SetNamesAndAddress(QStringLiteral("Asiakas %1 Oy").arg(number), "Osasto", "", "Katu 1", "00100 HELSINKI",
                             "Suomi", "FI");
        DO3Sidososoite::EnsureRef(c.PostalAddress)->SetAddress("PL 1", "00101 HELSINKI", "", "");
        DO3Sidososoite::EnsureRef(c.DeliveryAddress)->SetAddress("Varasto 2", "01510 VANTAA", "", "");
        DO3Lomake::EnsureRef(c.Layouts[1], 2)->RecordId = layoutId;
        return business->Save(1) == 0 ? c.RecordId : 0;
    }

    QString File() const { return database->Connection().FileOf(QStringLiteral("main")); }

    QTemporaryDir dir;
    TVEK3Database* database = nullptr;
    std::unique_ptr<CBUS3Asiakas> business = std::make_unique<CBUS3Asiakas>();
    std::int32_t layoutId = 0;
    std::int32_t templateId = 0;
};

DataSet& Data() {
    static DataSet data;
    return data;
}

std::uint32_t ChangeCounter(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24))
        return 0;
    const QByteArray b = f.read(4);
    return b.size() == 4 ? (std::uint32_t(std::uint8_t(b[0])) << 24) | (std::uint32_t(std::uint8_t(b[1])) << 16) |
                               (std::uint32_t(std::uint8_t(b[2])) << 8) | std::uint32_t(std::uint8_t(b[3]))
                         : 0;
}

std::map<std::string, double> g_commitsPerSave;

void BM_CustomerSave(benchmark::State& state) {
    DataSet& data = Data();
    static int next = 1;
    const std::uint32_t before = ChangeCounter(data.File());
    std::int64_t saves = 0;
    for (auto _ : state) {
        if (data.Save(++next) == 0) {
            state.SkipWithError("save failed");
            return;
        }
        ++saves;
    }
    g_commitsPerSave["save"] = saves > 0 ? double(ChangeCounter(data.File()) - before) / double(saves) : 0;
    state.SetItemsProcessed(saves);
}

// One table's copy of a template row: every column bound, the overridden
// ones from the new customer.
struct RowCopy {
    sqlite3_stmt* insert = nullptr;
    QStringList columns;
    std::vector<QByteArray> values; // the template's values as text, or null
    std::vector<bool> nulls;
};

class PlainWriter {
public:
    explicit PlainWriter(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 10000);
        sqlite3_exec(db_, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
    }
    ~PlainWriter() {
        for (auto& [table, copies] : copies_)
            for (RowCopy& copy : copies)
                sqlite3_finalize(copy.insert);
        sqlite3_close_v2(db_);
    }

    // The rows of table whose column where equals id, copied as templates.
    void Take(const char* table, const char* where, std::int64_t id) {
        sqlite3_stmt* read = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " WHERE " + where + " = ?";
        sqlite3_prepare_v2(db_, sql.constData(), -1, &read, nullptr);
        sqlite3_bind_int64(read, 1, id);
        while (sqlite3_step(read) == SQLITE_ROW) {
            RowCopy copy;
            QStringList marks;
            for (int i = 0; i < sqlite3_column_count(read); ++i) {
                copy.columns << QString::fromUtf8(sqlite3_column_name(read, i));
                copy.nulls.push_back(sqlite3_column_type(read, i) == SQLITE_NULL);
                copy.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(read, i)),
                                         sqlite3_column_bytes(read, i));
                marks << QStringLiteral("?");
            }
            const QByteArray insert = QByteArray("INSERT INTO ") + table + " (" + copy.columns.join(',').toUtf8() +
                                      ") VALUES (" + marks.join(',').toUtf8() + ")";
            sqlite3_prepare_v3(db_, insert.constData(), -1, SQLITE_PREPARE_PERSISTENT, &copy.insert, nullptr);
            copies_[table].push_back(std::move(copy));
        }
        sqlite3_finalize(read);
    }

    // One customer: the same rows in one transaction; false on a failure.
    bool Write(std::int64_t firstId, int number) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::int64_t address = firstId + 1;
        bool ok = true;
        for (auto& [table, copies] : copies_) {
            for (RowCopy& copy : copies) {
                for (int i = 0; i < copy.columns.size(); ++i) {
                    const QString& column = copy.columns[i];
                    if (column == QLatin1String("SIDOSID"))
                        sqlite3_bind_int64(copy.insert, i + 1, firstId);
                    else if (column == QLatin1String("SIDOSOSOITEID"))
                        sqlite3_bind_int64(copy.insert, i + 1, address++);
                    else if (column == QLatin1String("ASIAKASNO"))
                        sqlite3_bind_int64(copy.insert, i + 1, 1000000 + number);
                    else if (column == QLatin1String("AAKKOSID"))
                        sqlite3_bind_text(copy.insert, i + 1, QByteArray("PLAIN ").append(QByteArray::number(number)),
                                          -1, SQLITE_TRANSIENT);
                    else if (copy.nulls[static_cast<size_t>(i)])
                        sqlite3_bind_null(copy.insert, i + 1);
                    else
                        sqlite3_bind_text(copy.insert, i + 1, copy.values[static_cast<size_t>(i)].constData(),
                                          static_cast<int>(copy.values[static_cast<size_t>(i)].size()), SQLITE_STATIC);
                }
                ok = ok && sqlite3_step(copy.insert) == SQLITE_DONE;
                sqlite3_reset(copy.insert);
            }
        }
        sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::vector<RowCopy>> copies_;
};

void BM_PlainPreparedWrites(benchmark::State& state) {
    DataSet& data = Data();
    PlainWriter plain(data.File());
    plain.Take("SIDOSDET", "SIDOSID", data.templateId);
    plain.Take("ASIAKAS", "SIDOSID", data.templateId);
    plain.Take("SIDOSLOMAKE", "SIDOSID", data.templateId);
    plain.Take("SIDOSOSOITE", "SIDOSOSOITEID", data.templateId + 1);
    plain.Take("SIDOSOSOITE", "SIDOSOSOITEID", data.templateId + 2);
    static std::int64_t nextId = 100000000;
    static int number = 0;
    const std::uint32_t before = ChangeCounter(data.File());
    std::int64_t writes = 0;
    for (auto _ : state) {
        if (!plain.Write(nextId, ++number)) {
            state.SkipWithError("plain write failed");
            return;
        }
        nextId += 3;
        ++writes;
    }
    g_commitsPerSave["plain"] = writes > 0 ? double(ChangeCounter(data.File()) - before) / double(writes) : 0;
    state.SetItemsProcessed(writes);
}

// Two seconds each, for a steady figure; the tiny run of the test suite only
// shows that both sides still work.
const double kMinTime = TinyBenchRun() ? 0.01 : 2.0;
BENCHMARK(BM_CustomerSave)->Unit(benchmark::kMillisecond)->MinTime(kMinTime);
BENCHMARK(BM_PlainPreparedWrites)->Unit(benchmark::kMillisecond)->MinTime(kMinTime);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!qEnvironmentVariable("ORVEL_TEST_PG").trimmed().isEmpty())
        std::printf("This benchmark compares with plain SQLite; ORVEL_TEST_PG is not used.\n");
    store::SetDefaultServer(QString());
    if (Data().templateId == 0) {
        std::printf("The first customer could not be saved.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.FunctionRatio("BM_CustomerSave", "BM_PlainPreparedWrites");
    if (ratio > 0)
        std::printf("\nCustomer save / plain prepared writes of the same rows (goal: 1.5 or less)\n  Save     %.2f\n",
                    ratio);
    std::printf("Commits per customer: save %.2f, plain %.2f (goal: 2 or less)\n", g_commitsPerSave["save"],
                g_commitsPerSave["plain"]);
    return 0;
}
