// The price-list import of kRows rows into one stock group of kRows products,
// beside plain SQL on SQLite updating the same rows with the same columns
// (one transaction, each row found by group and number through the group
// index and written with the stock value and change stamp the program sets).
// Both start from the loaded sheet grid; reading the sheet from an .xlsx file
// is timed on its own. Run the program; after the usual table it prints the
// ratio our time / direct time. The goal is 2 or less, against the plain side
// without record locks; a second plain side also takes the program's record
// lock per written row, which shows what the locks cost.
#include "bench/bench_product_data.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "list_print/excel_frame.h"
#include "products/priceimport/price_list_import.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

// ORVEL_BENCH_ROWS chooses another size (a million rows for the memory of
// the sheet read).
const int kRows = qEnvironmentVariableIntValue("ORVEL_BENCH_ROWS") > 0
                      ? qEnvironmentVariableIntValue("ORVEL_BENCH_ROWS")
                      : BenchSize(100000, 400);

QString Number(int i) {
    return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
}

struct PriceList {
    PriceList()
        : products(
              kRows,
              [](int i, COB1Tuotteet& product) {
                  product.Ryhmaindex = QStringLiteral("A");
                  product.Tuotenumero = Number(i);
                  product.Tuoteindex = product.Tuotenumero;
                  product.Tuotenimi = QStringLiteral("Tuote %1").arg(i);
                  product.Hinta1 = 10;
                  product.Ostohinta = 5;
              },
              SQLITE_OPEN_READWRITE) {
        group.Ryhmaindex = QStringLiteral("A");
        group.Ryhma = QStringLiteral("A");
    }

    // Every column of the list, the prices moved by round.
    void FillSheet(int round) {
        sheet = std::make_unique<TVEK3ExcelFrame>();
        for (int i = 1; i <= kRows; ++i) {
            const int r = i - 1;
            sheet->SetCell(0, r, Number(i).toLower());
            sheet->SetCell(1, r, QStringLiteral("Hinnaston tuote %1").arg(i));
            for (int c = 2; c < 10; ++c)
                sheet->SetCell(c, r, QStringLiteral("%1,25").arg(10 * c + round));
            sheet->SetCell(10, r, QStringLiteral("64%1").arg(i, 11, 10, QLatin1Char('0')));
            sheet->SetCell(11, r, QStringLiteral("0,5"));
            sheet->SetCell(12, r, QStringLiteral("1,5"));
            sheet->SetCell(13, r, QStringLiteral("%1").arg(round % 3));
        }
    }

    ProductBenchData products;
    std::unique_ptr<TVEK3ExcelFrame> sheet;
    StockGroupValues group;
    sqlite3* raw = nullptr;
};

PriceList& Data() {
    static PriceList data;
    return data;
}

class Silent : public PriceListProgress {
public:
    void Advance(int, int) override {}
    bool Cancelled() override { return false; }
};

void BM_PriceImport_Ours(benchmark::State& state) {
    PriceList& data = Data();
    int round = 0;
    int updated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.FillSheet(++round);
        state.ResumeTiming();
        Silent progress;
        PriceListImport import(data.products.database.get());
        const PriceListResult result = import.Run(*data.sheet, data.group, PriceListChoices::All(), progress);
        updated = result.updated;
    }
    state.counters["updated"] = updated;
}

void PriceImportDirect(benchmark::State& state, bool locked) {
    PriceList& data = Data();
    int round = 100;
    int updated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.FillSheet(++round);
        state.ResumeTiming();
        const TVEK3ExcelFrame& sheet = *data.sheet;
        sqlite3* raw = data.products.raw;
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* find = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(raw, "select rowid from TUOTTEET where Ryhmaindex = ?1 and Tuoteindex = ?2", -1, &find,
                           nullptr);
        // The stock value follows the new purchase price, as the program's
        // write sets it; the change stamp too.
        sqlite3_prepare_v2(raw,
                           "update TUOTTEET set Tuotenimi = ?1, Ostohinta = ?2, \"Hinta 1\" = ?3, Katepros = ?4, "
                           "\"Hinta 2\" = ?5, \"Hinta 3\" = ?6, \"Hinta 4\" = ?7, \"Hinta 5\" = ?8, \"Hinta 6\" = ?9, "
                           "Viivakoodi = ?10, Yksikkopainokg = ?11, YksikkotilDM3 = ?12, ABCluokka = ?13, "
                           "Varastoarvo = round(max(0, Varastossa * (case when abs(Keskihinta) < 0.005 then ?2 "
                           "else Keskihinta end)), 2), Viimmuutos = ?14 where rowid = ?15",
                           -1, &write, nullptr);
        const auto stamp = static_cast<sqlite3_int64>(QDateTime::currentSecsSinceEpoch());
        updated = 0;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            const QByteArray name = sheet.Cell(1, r).toUtf8();
            const QByteArray barcode = sheet.Cell(10, r).toUtf8();
            const QByteArray number = sheet.Cell(0, r).toUpper().toUtf8();
            sqlite3_bind_text(find, 1, "A", 1, SQLITE_STATIC);
            sqlite3_bind_text(find, 2, number.constData(), static_cast<int>(number.size()), SQLITE_STATIC);
            const sqlite3_int64 rowId = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
            sqlite3_reset(find);
            if (rowId == 0 || (locked && !data.products.LockWrittenRow(rowId)))
                continue;
            sqlite3_bind_text(write, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
            for (int c = 2; c < 10; ++c)
                sqlite3_bind_double(write, c, sheet.CellAsFloat(c, r));
            sqlite3_bind_text(write, 10, barcode.constData(), static_cast<int>(barcode.size()), SQLITE_STATIC);
            sqlite3_bind_double(write, 11, sheet.CellAsFloat(11, r));
            sqlite3_bind_double(write, 12, sheet.CellAsFloat(12, r));
            sqlite3_bind_int(write, 13, static_cast<int>(sheet.CellAsFloat(13, r)));
            sqlite3_bind_int64(write, 14, stamp);
            sqlite3_bind_int64(write, 15, rowId);
            if (sqlite3_step(write) == SQLITE_DONE)
                updated += sqlite3_changes(raw);
            sqlite3_reset(write);
        }
        sqlite3_finalize(find);
        sqlite3_finalize(write);
        sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
        data.products.ReleaseRawLocks();
    }
    state.counters["updated"] = updated;
}

void BM_PriceImport_Direct(benchmark::State& state) {
    PriceImportDirect(state, false);
}

void BM_PriceImport_DirectLocked(benchmark::State& state) {
    PriceImportDirect(state, true);
}

// The process's peak resident memory so far, in MiB.
double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Reading the list from an .xlsx file into the sheet grid. The peak memory
// of the process is printed after it: the sheet is read row by row and the
// grid keeps its texts only, so a list of a million rows
// (ORVEL_BENCH_ROWS=1000000) stays well under a gigabyte.
void BM_PriceSheetRead(benchmark::State& state) {
    PriceList& data = Data();
    data.FillSheet(0);
    const QString path = data.products.dir.filePath("hinnasto.xlsx");
    data.sheet->SaveSheet(path, QStringLiteral("Hinnat"));
    data.sheet.reset();
    const double before = PeakMemoryMiB();
    for (auto _ : state) {
        TVEK3ExcelFrame sheet;
        sheet.LoadSheet(path, QStringLiteral("Hinnat"));
        benchmark::DoNotOptimize(sheet.RowCount());
    }
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.counters["peak_before_MiB"] = before;
}

BENCHMARK(BM_PriceImport_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PriceImport_Direct)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PriceImport_DirectLocked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PriceSheetRead)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The median when the run was repeated, never another aggregate.
    const double ours = reporter.functionTimes["BM_PriceImport_Ours"];
    const double direct = reporter.functionTimes["BM_PriceImport_Direct"];
    const double lockedPlain = reporter.functionTimes["BM_PriceImport_DirectLocked"];
    if (direct > 0)
        std::printf("\nPrice-list import / plain SQL on SQLite (goal: 2 or less)\n  %-12s %6.2f  %9.3f ms\n",
                    "PriceImport", ours / direct, ours);
    if (lockedPlain > 0)
        std::printf("  %-12s %6.2f  %9.3f ms  (beside plain SQL with record locks)\n", "PriceImport",
                    ours / lockedPlain, ours);
    return 0;
}
