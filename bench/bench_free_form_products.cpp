// The free-form product list of 100,000 products with every price column,
// beside plain SQL that reads the same rows in the same order and runs the
// same price calculation on each. The list calculates a price when it is read
// (a screen of the grid, the print, the export): its build, and its build with
// every price of every row read, are each set against the plain side. Run the
// program; after the usual table it prints both ratios.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/products/price_calculator.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/vat_rate_table.h"
#include "data/reports/free_form_products.h"
#include "platform/store/connection.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

// Products go into group i % kGroups, so each of the 40 groups created in the fixture is used and
// the inner join of the plain side drops no product. At 100,000 products a group holds 2,500.
const int kProducts = BenchSize(100000, 300);
constexpr int kGroups = 40;

// The list as a user chooses it for a price list: number and name, then all
// twelve prices.
std::vector<gridKentta> PriceListColumns(const TQRATuotevapaa& list) {
    std::vector<gridKentta> chosen;
    for (const gridKentta& entry : list.ColumnEntries()) {
        // && binds tighter than ||, so a column is kept if it is the number, the name, or a field
        // that both starts with "Hinta" and ends with "lv". The order of ColumnEntries() is kept.
        if (entry.FieldName == QLatin1String("Tuotenumero") || entry.FieldName == QLatin1String("Tuotenimi") ||
            entry.FieldName.startsWith(QLatin1String("Hinta")) && entry.FieldName.endsWith(QLatin1String("lv")))
            chosen.push_back(entry);
    }
    return chosen;
}

struct Fixture {
    Fixture() {
        // Codes 1 and 2 are the ones the groups get below from 1 + g % 2, so even groups use the
        // first rate and odd groups the second. Product 1 lies in R001 and so has code 2.
        VatRateTable[1] = {25.5, 25.5, true};
        VatRateTable[2] = {14.0, 0.0, true};
        database.Connect(dir.path(), dir.filePath(QStringLiteral("work")));
        // The source is global and its callback captures this. The destructor therefore has to
        // clear it before the fixture's members are gone.
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString path = dir.path();
        SetOlderStoreAliasDirectorySource([path](const QString&) { return path; });
        older = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
        TDB1ATuoteryhma groups(older.get(), false);
        groups.CreateTableIfMissing();
        groups.OpenTable();
        TDB1ATuotteet products(older.get(), false);
        products.CreateTableIfMissing();
        products.OpenTable();
        // One transaction spans all the appends, since SQLite would otherwise commit each insert
        // by itself. It is committed before the raw connection opens, because a second connection
        // sees committed rows only.
        store::TransactionScope fill(database.Connection());
        for (int g = 0; g < kGroups; ++g) {
            COB1Tuoteryhma group;
            group.Ryhmaindex = QStringLiteral("R%1").arg(g, 3, 10, QLatin1Char('0'));
            group.Ryhma = group.Ryhmaindex;
            group.Alvkoodi = static_cast<std::int16_t>(1 + g % 2);
            groups.AppendObject(&group);
        }
        const std::array<const char*, 4> codes{"", "+", "-", "%"};
        for (int i = 1; i <= kProducts; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            product.Ryhmaindex = QStringLiteral("R%1").arg(i % kGroups, 3, 10, QLatin1Char('0'));
            // 1000003 is prime, so the numbers stay distinct for every i below it, and they do not
            // follow the insertion order: 1 gives T0007919 and 127 gives T0005710 (1005713 -
            // 1000003). Both sides thus have real sorting to do. The product i * 7919 fits a
            // 32-bit int up to i = 271181, which limits how far kProducts can be raised.
            product.Tuotenumero = QStringLiteral("T%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0'));
            product.Tuoteindex = product.Tuotenumero;
            product.Tuotenimi = QStringLiteral("Tuote %1").arg(i);
            product.Ostohinta = 5 + i % 50;
            product.Hinta1 = 20 + i % 90;
            product.Hinta2 = 10 + i % 20;
            product.Hinta3 = 30 + i % 40;
            product.Hinta4 = 5 + i % 30;
            product.Hinta5 = 40 + i % 60;
            product.Hinta6 = 2;
            // Five of the six prices get a code, picked by (i + level) % 4 so that neighbouring
            // products and levels differ. Product 1 takes entries 2, 3, 0, 1 and 2 of codes.
            for (int level = 1; level < 6; ++level)
                product.SetPriceCode(level, QString::fromLatin1(codes[static_cast<std::size_t>((i + level) % 4)]));
            products.AppendObject(&product);
        }
        fill.Commit();
        list = std::make_unique<TQRATuotevapaa>(older.get(), &database);
        list->PrepareWorkTable(QStringLiteral("RAP59"), 1);
        // The plain side reads the same database file through a connection of its own, so none of
        // the store classes are part of its time.
        sqlite3_open_v2(QFile::encodeName(dir.filePath(QStringLiteral("OrvelParadox.db"))).constData(), &raw,
                        SQLITE_OPEN_READONLY, nullptr);
    }
    ~Fixture() {
        // The list was made with a pointer to older, so it goes first. The sources are cleared
        // once both are gone, and only then do the members database and dir follow.
        sqlite3_close_v2(raw);
        list.reset();
        older.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
    }

    // Declared first and therefore destroyed last: the directory must outlive the database whose
    // files lie in it.
    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> older;
    std::unique_ptr<TQRATuotevapaa> list;
    sqlite3* raw = nullptr;
};

Fixture& Shared() {
    // Built by the first benchmark that asks for it and shared by the others. They ask before
    // their timed loop starts, so filling the tables is not measured.
    static Fixture fixture;
    return fixture;
}

void BM_FreeFormProductList(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<gridKentta> chosen = PriceListColumns(*f.list);
    for (auto _ : state) {
        // Only the build is timed here; no price is read from the rows, which is what sets this
        // apart from the next benchmark.
        f.list->BuildSql(chosen, QString());
        f.list->OpenQuery();
    }
    benchmark::DoNotOptimize(f.list->Ready);
}

// The list built, then every price of every row calculated as a print or a
// spreadsheet export reads it.
void BM_FreeFormProductListAllPricesRead(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<gridKentta> chosen = PriceListColumns(*f.list);
    std::vector<const FreeFormColumn*> prices;
    for (const gridKentta& entry : chosen) {
        const FreeFormColumn* known = f.list->Known(entry.FieldName);
        // Number and name are wanted in the list but only the calculated columns are walked below.
        if (known->value == FreeFormValue::Calculated)
            prices.push_back(known);
    }
    double sum = 0;
    for (auto _ : state) {
        f.list->BuildSql(chosen, QString());
        f.list->OpenQuery();
        store::Cursor& rows = f.list->VEKTable;
        // Field positions are looked up once for each build instead of once for each row. Prices
        // that read the same field share one entry, as a repeated insert replaces the earlier one.
        QHash<QString, int> at;
        for (const FreeFormColumn* price : prices) {
            for (const QString& name : f.list->CalculatedReads(*price))
                at.insert(name, rows.FieldIndex(name));
        }
        // QHash::value gives 0 for a name it does not hold, so a calculation must ask only for
        // names that CalculatedReads listed; another name would read the first field.
        const auto field = [&rows, &at](const QString& name) { return rows.Fields(at.value(name)).AsValue(); };
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (const FreeFormColumn* price : prices)
                sum += f.list->CalculatedValue(*price, field).ToDouble();
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The same rows, read in the same order, and the same six calculations each.
void BM_PlainSqlWithPriceCalculation(benchmark::State& state) {
    Fixture& f = Shared();
    sqlite3_stmt* read = nullptr;
    // Prepared once, outside the timed loop. The column order matters to the code below: price and
    // code of level n (from 0) are at 2 + 2n and 3 + 2n, the purchase price at 14 and the VAT code
    // at 15.
    sqlite3_prepare_v2(f.raw,
                       "select t.Tuotenumero, t.Tuotenimi, t.\"Hinta 1\", t.\"Koodi 1\", t.\"Hinta 2\", t.\"Koodi 2\", "
                       "t.\"Hinta 3\", t.\"Koodi 3\", t.\"Hinta 4\", t.\"Koodi 4\", t.\"Hinta 5\", t.\"Koodi 5\", "
                       "t.\"Hinta 6\", t.\"Koodi 6\", t.Ostohinta, v.Alvkoodi from TUOTTEET t join VARRYHMA v "
                       "on t.Ryhmaindex = v.Ryhmaindex order by t.Tuotenumero, t.TuoteID",
                       -1, &read, nullptr);
    double sum = 0;
    for (auto _ : state) {
        while (sqlite3_step(read) == SQLITE_ROW) {
            // SQLite's text pointer is valid only until the next step or reset, so the bytes are
            // turned into a QString at once.
            const auto text = [read](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, column)),
                                         sqlite3_column_bytes(read, column));
            };
            const QString number = text(0);
            const QString name = text(1);
            const VatRate rate = VatRateOf(sqlite3_column_int(read, 15));
            BC1HintaLaskenta calculator(rate.includedPercent, rate.vatPercent, sqlite3_column_double(read, 2),
                                        sqlite3_column_double(read, 14));
            for (int level = 0; level < 6; ++level) {
                // Level 3, for example, reads columns 8 and 9, "Hinta 4" and "Koodi 4". Net and
                // gross of six levels make twelve figures for each row.
                calculator.Calculate(sqlite3_column_double(read, 2 + 2 * level), text(3 + 2 * level), 1.0);
                sum += calculator.Net() + calculator.Gross();
            }
            // Adding the lengths makes use of the two strings, so that reading them remains part
            // of the work.
            sum += number.size() + name.size();
        }
        // Rewinds the statement so that the next iteration reads all the rows again.
        sqlite3_reset(read);
    }
    sqlite3_finalize(read);
    benchmark::DoNotOptimize(sum);
}

// The count is fixed so that the library does not choose a different number of passes for each
// side.
BENCHMARK(BM_FreeFormProductList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeFormProductListAllPricesRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqlWithPriceCalculation)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.FunctionRatio("BM_FreeFormProductList", "BM_PlainSqlWithPriceCalculation");
    // Printed only when there is a positive ratio to show.
    if (ratio > 0)
        std::printf("free-form product list / plain SQL with the price calculation: %.1f\n", ratio);
    const double walked =
        reporter.FunctionRatio("BM_FreeFormProductListAllPricesRead", "BM_PlainSqlWithPriceCalculation");
    if (walked > 0)
        std::printf("the same with every price read / plain SQL with the price calculation: %.1f\n", walked);
    return 0;
}
