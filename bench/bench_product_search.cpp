// The product search over kProducts products, by part of a name and by part
// of a number, beside the same bound statement run straight on SQLite (the
// same upper-casing function, the same LIKE pattern, the same columns read
// into the same rows). Run the program; after the usual table it prints each
// ratio (our time / direct time). The goal is 1.5 or less.
#include "bench/bench_product_data.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_database.h"
#include "data/products/product_search.h"
#include "data/products/product_tables.h"
#include "platform/store/connection.h"
#include "platform/store/like_pattern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

const int kProducts = BenchSize(100000, 500);

// Every 100th product is a hammer, so a name search finds 1 % of them.
QString NameOf(int i) {
    // With 100000 products, 1000 are named "Vasara ... kg". The rest share 37 names, M0 to M36:
    // products 1 and 38 are both "Ruuvi M1".
    return i % 100 == 0 ? QStringLiteral("Vasara %1 kg").arg(i) : QStringLiteral("Ruuvi M%1").arg(i % 37);
}

// The lower-case "x" makes a stored number differ from its upper-cased form: product 1200 is
// "P001200-x" here and "P001200-X" in Tuoteindex.
QString NumberOf(int i) {
    return QStringLiteral("P%1-x").arg(i, 6, 10, QLatin1Char('0'));
}

// The criteria searched: a name part and a number part.
const QString kNamePart = QStringLiteral("vasara");
// Lower case on purpose, as the search ignores case. It fits products 1200 to 1299 (P001200 to
// P001299), so 100 rows of 100000, and no row when there are fewer than 1200 products.
const QString kNumberPart = QStringLiteral("p0012");

// The SQL function orvel_upper for the plain connection. It goes through QString because SQLite's
// own upper() changes ASCII letters only, and would leave a name's "ä" as it is.
void RawUpper(sqlite3_context* context, int, sqlite3_value** args) {
    // NULL stays NULL, so the LIKE on it is not true and the row is left out.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const QByteArray upper = QString::fromUtf8(text, sqlite3_value_bytes(args[0])).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes; upper is gone once this function returns.
    sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

// The data set is built on the first call and shared by the four benchmarks. Each calls this
// before its timed loop, so the filling is never measured.
ProductBenchData& Data() {
    static ProductBenchData data(
        kProducts,
        [](int i, COB1Tuotteet& product) {
            product.Ryhmaindex = QStringLiteral("R%1").arg(i % 50);
            product.Tuotenumero = NumberOf(i);
            product.Tuoteindex = product.Tuotenumero.toUpper();
            product.Tuotenimi = NameOf(i);
            product.Yksikko = QStringLiteral("kpl");
            // Stock runs from 0 to 16 and reservations from 0 to 4, so the difference can be
            // negative: product 34 has 0 - 4 = -4.
            product.Varastossa = i % 17;
            product.Varattu = i % 5;
        },
        SQLITE_OPEN_READONLY);
    // The plain side upper-cases with the same function as the store.
    static const int upper = sqlite3_create_function_v2(data.raw, "orvel_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                        nullptr, RawUpper, nullptr, nullptr, nullptr);
    (void)upper;
    return data;
}

void Search(benchmark::State& state, const QString& number, const QString& name) {
    ProductBenchData& data = Data();
    // One query object serves the whole run; building the statement, opening it and filling Rows
    // are timed in each pass.
    TDQ1Tuotehaku query(nullptr, data.database.get());
    std::size_t found = 0;
    for (auto _ : state) {
        query.BuildQuery(number, name);
        // Anything but 0 from Open counts as a failure. SkipWithError does not leave the loop by
        // itself, so the return is needed.
        if (query.Open() != 0) {
            state.SkipWithError("search failed");
            return;
        }
        found = query.Rows.size();
        benchmark::DoNotOptimize(query.Rows.data());
    }
    state.counters["rows"] = static_cast<double>(found);
}

// A NULL column gives a null pointer with 0 bytes, which becomes a null QString.
QString ColumnText(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                             sqlite3_column_bytes(s, column));
}

// The column name is joined into the SQL because a parameter can stand only for a value; the
// searched text is bound.
void Direct(benchmark::State& state, const char* column, const QString& text) {
    ProductBenchData& data = Data();
    const std::string sql = std::string("select Tuotenumero, Tuotenimi, Yksikko, Varastossa, Varattu, TuoteID, "
                                        "Ryhmaindex from TUOTTEET where orvel_upper(") +
                            column + ") like ?" + store::kLikeEscapeClause;
    // The text is upper-cased like the column: "vasara" becomes VASARA and matches "VASARA 100
    // KG". The pattern's escapes take effect only with the escape clause added to the statement
    // above.
    const QByteArray pattern = store::ContainsLikePattern(text.toUpper()).toUtf8();
    std::vector<ProductSearchRow> rows;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        // Prepared and finalized inside the loop, so compiling the statement is part of the direct
        // time.
        if (sqlite3_prepare_v2(data.raw, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(data.raw));
            return;
        }
        sqlite3_bind_text(s, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
        // clear() keeps the vector's capacity, so later passes don't pay for growing it again.
        rows.clear();
        while (sqlite3_step(s) == SQLITE_ROW) {
            ProductSearchRow row;
            row.Tuotenumero = ColumnText(s, 0);
            row.Tuotenimi = ColumnText(s, 1);
            row.Yksikko = ColumnText(s, 2);
            row.Varastossa = sqlite3_column_double(s, 3);
            row.Varattu = sqlite3_column_double(s, 4);
            row.TuoteID = sqlite3_column_int(s, 5);
            row.Ryhmaindex = ColumnText(s, 6);
            // Calculated here, not selected: stock 16 with 1 reserved gives 15.
            row.Myytavissa = row.Varastossa - row.Varattu;
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
    // Search reports the same counter, so the table shows whether both sides found equally many
    // rows.
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_NamePart_Search(benchmark::State& state) {
    Search(state, {}, kNamePart);
}
void BM_NamePart_Direct(benchmark::State& state) {
    Direct(state, "Tuotenimi", kNamePart);
}
void BM_NumberPart_Search(benchmark::State& state) {
    Search(state, kNumberPart, {});
}
void BM_NumberPart_Direct(benchmark::State& state) {
    Direct(state, "Tuotenumero", kNumberPart);
}

// main looks the results up by these function names, so renaming one drops its ratio line.
BENCHMARK(BM_NamePart_Search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamePart_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberPart_Search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberPart_Direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProduct search / the same statement on SQLite (goal: 1.5 or less)\n");
    for (const char* name : {"NamePart", "NumberPart"}) {
        const auto ours = reporter.times.find(std::string("BM_") + name + "_Search");
        const auto direct = reporter.times.find(std::string("BM_") + name + "_Direct");
        // A pair is left out when a filter ran only one of its sides; the last test also prevents
        // a division by zero.
        if (ours == reporter.times.end() || direct == reporter.times.end() || direct->second <= 0)
            continue;
        // For example, 12 ms against 10 ms prints 1.20, within the goal.
        std::printf("  %-10s %6.2f  %9.3f ms\n", name, ours->second / direct->second, ours->second);
    }
    return 0;
}
