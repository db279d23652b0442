// Periodic invoicing over many customers: each customer's waiting documents
// (KAUSLASK) become one invoice saved into receivables, in the same
// transaction its documents are closed into processed and its KAUSRIVI row
// goes.
//
// BM_PeriodicRun/N fills a data set with N customers of kDocuments waiting
// documents each (copies of saved documents, written in one transaction) and
// times one run over all of them, as "Tulosta laskut" runs it with every
// customer selected (printing left out). It reports "per_document" (seconds
// of wall time per waiting document invoiced); a run that stays linear in the
// number of documents keeps it the same at every N. The full size is 10,000
// customers (30,000 documents); ORVEL_BENCH_CUSTOMERS sets another largest N.
// The two sizes run five times each, shuffled together, and the table after
// the run gives the medians' time per document at the large size over the
// small one.
#include "bench/bench_interleave.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/customer_totals.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/driver.h"
#include "sales/model/sales_order.h"
#include "sales/periodic/periodic_invoicing.h"
#include "sales/stagelists/stage_list_operations.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/stage_windows/stage_runs.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvel;

constexpr int kDocuments = 3;
constexpr int kRowsPerDocument = 2;
const int kCustomers = qEnvironmentVariableIsSet("ORVEL_BENCH_CUSTOMERS")
                           ? qEnvironmentVariableIntValue("ORVEL_BENCH_CUSTOMERS")
                           : BenchSize(10000, 4);

// Invoice numbers counted in memory and a fixed day: the run's own work is timed.
class CountingServices final : public OrderSaveServices {
public:
    int TakeNumber(int, std::int32_t& value) override {
        value = ++next_;
        return 0;
    }
    std::optional<PaymentTermDays> ReadPaymentTerms(const QString&) override { return PaymentTermDays{14, 0}; }
    int Today() override { return 45000; }

private:
    std::int32_t next_ = 100000;
};

// A message that would stop a run is printed: the figures of a run that
// failed mean nothing.
class PrintingPresenter final : public MessagePresenter {
public:
    int Show(const QString& caption, const QString& text, MessageIcon, MessageButtons) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return 1;
    }
};

// Appends a copy of the cursor's current row with the integer fields
// changed, and returns to the copied row.
void AppendChangedCopy(store::Cursor& cursor, const std::vector<std::pair<QString, std::int32_t>>& changed) {
    std::vector<store::Value> values;
    for (int i = 0; i < cursor.FieldCount(); ++i)
        values.push_back(cursor.Fields(i).AsValue());
    const store::Bookmark here = cursor.GetBookmark();
    cursor.Append();
    for (int i = 0; i < cursor.FieldCount(); ++i)
        cursor.Fields(i).SetValue(values[static_cast<std::size_t>(i)]);
    for (const auto& [field, value] : changed)
        cursor.FieldByName(field).SetInteger(value);
    cursor.Post();
    cursor.GotoBookmark(here);
}

// A new data set with customers x kDocuments documents waiting in KAUSLASK
// and the customers' periodic totals.
struct PeriodicData {
    explicit PeriodicData(int customers) {
        // One VAT rate and no surcharges: the invoices' totals stay simple.
        ClearVatRateTable();
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        Settings().DefaultVatPercent = 24.0;
        Settings().SmallInvoiceLimit = 0;
        Settings().TransportInsurancePercent = 0;
        Settings().UseCentRounding = false;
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
        // The number series a new document's list number comes from.
        TDB3Numesarj series(&database, true);
        for (const auto& [id, start] : {std::pair{1, 700}, std::pair{2, 5000}, std::pair{4, 90000}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999999;
            row.HALYTYSRAJA = 999999000;
            series.AppendObject(&row);
        }
        for (int i = 1; i <= kRowsPerDocument; ++i) {
            COB1Tuotteet product;
            product.TuoteID = i;
            product.Varastossa = 1e9;
            products->AppendObject(&product);
        }
        // The first customer's documents through the save; every other
        // customer's are copies of them.
        std::vector<std::int32_t> templates;
        SalesDocumentSave save(&database, olderDatabase.get());
        save.SetProducts(products.get());
        for (int d = 0; d < kDocuments; ++d) {
            BC1Myyntila order;
            order.ListNumbers = [this](std::int32_t& value) {
                value = database.NewRecordId();
                return value != 0 ? 0 : 1;
            };
            order.InvoicingCustomer->RecordId = 1;
            order.DeliveryCustomer->RecordId = 1;
            order.Laskunimi = QStringLiteral("Asiakas Oy");
            order.Toimkulut = 2.0;
            for (int i = 1; i <= kRowsPerDocument; ++i) {
                auto row = std::make_unique<BC1Myynrivi>();
                row->Tuoteindex = i;
                row->Tuotenumero = QStringLiteral("T%1").arg(i);
                row->Maara = 1;
                row->Hinta = 10.5;
                order.Rows.push_back(std::move(row));
            }
            order.CalcTotals(0, SalesState::kPeriodic);
            save.Save(order, 0, SalesState::kPeriodic);
            templates.push_back(order.Key.Lista);
        }
        TDB1AMyyntila headers(olderDatabase.get(), true);
        TDB1AMyynrivi rows(olderDatabase.get(), true);
        std::unique_ptr<TDB1AMyynkeyt> keys = OpenSalesStageTable(SalesState::kPeriodic, olderDatabase.get());
        store::TransactionScope scope(database.Connection());
        TDB3Asiakas customerRows(&database, true);
        TDB3Sidosdet detailRows(&database, true);
        for (int c = 1; c <= customers; ++c) {
            DO3Asiakas customer;
            customer.RecordId = c;
            customer.ASIAKASNO = c;
            customer.AAKKOSID = QStringLiteral("ASIAKAS %1").arg(c);
            customer.KAUSILASKUTUS = 1;
            customerRows.AppendObject(&customer);
            DO3Sidosdet details;
            details.RecordId = c;
            detailRows.AppendObject(&details);
        }
        std::int32_t list = 2'000'000;
        std::int32_t rowId = 2'000'000;
        for (std::size_t d = 0; d < templates.size(); ++d) {
            const std::int32_t source = templates[d];
            headers.LocateInt(QStringLiteral("Myyntilista"), source);
            keys->LocateInt(QStringLiteral("Lista"), source);
            for (int c = 2; c <= customers; ++c) {
                ++list;
                AppendChangedCopy(*headers.VEKTable, {{QStringLiteral("Myyntilista"), list}});
                AppendChangedCopy(*keys->VEKTable, {{QStringLiteral("Lista"), list},
                                                    {QStringLiteral("Index"), c},
                                                    {QStringLiteral("LaskuasID"), c},
                                                    {QStringLiteral("Laskuasnum"), c}});
                rows.VEKTable->SetRange({source}, {source});
                for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
                    AppendChangedCopy(*rows.VEKTable,
                                      {{QStringLiteral("Lista"), list}, {QStringLiteral("MyynriviID"), ++rowId}});
            }
        }
        scope.Commit();
        RebuildPeriodicTotals(olderDatabase.get());
    }
    ~PeriodicData() {
        products.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    std::unique_ptr<TDB1ATuotteet> products;
};

void BM_PeriodicRun(benchmark::State& state) {
    const int customers = static_cast<int>(state.range(0));
    PrintingPresenter presenter;
    SetPresenter(&presenter);
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<PeriodicData>(customers);
        std::unique_ptr<TDB1AMyynkeyt> list = OpenSalesStageTable(SalesState::kPeriodic, data->olderDatabase.get());
        StageListOperations operations(*list->VEKTable, SalesState::kPeriodic, data->olderDatabase.get(),
                                       &data->database);
        StageRuns runs(*list->VEKTable, operations, SalesState::kPeriodic, data->olderDatabase.get(), &data->database);
        CountingServices services;
        runs.SetSaveServices(&services);
        runs.SetProducts(data->products.get());
        std::vector<PeriodicCustomer> selected;
        for (int c = 1; c <= customers; ++c)
            selected.push_back({c, c, QStringLiteral("Asiakas Oy")});
        state.ResumeTiming();
        const QString failures =
            RunPeriodicInvoicing(selected, [&runs](std::int32_t id) { return runs.InvoicePeriodicCustomer(id); });
        if (!failures.isEmpty())
            state.SetLabel(failures.section(QLatin1Char('\n'), 0, 0).toStdString());
        state.PauseTiming();
        failed += static_cast<int>(selected.size());
        list.reset();
        data.reset();
        state.ResumeTiming();
    }
    SetPresenter(nullptr);
    state.counters["documents"] = customers * kDocuments;
    state.counters["failed_customers"] = failed;
    state.counters["per_document"] =
        benchmark::Counter(static_cast<double>(customers * kDocuments),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeriodicRun)
    ->Arg(std::max(1, kCustomers / 10))
    ->Arg(kCustomers)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The two sizes' runs shuffled together (bench_interleave.h), so that a
    // load that comes and goes on a shared machine meets both alike.
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int small = std::max(1, kCustomers / 10);
    const auto perDocument = [&reporter](int customers) {
        const double time = reporter.TimeOf("BM_PeriodicRun/" + std::to_string(customers) + "/iterations:1/real_time");
        return time / (customers * kDocuments);
    };
    if (perDocument(small) > 0 && perDocument(kCustomers) > 0)
        std::printf("\nTime per document at %d customers / at %d customers (goal: 1.0): %.2f\n", kCustomers, small,
                    perDocument(kCustomers) / perDocument(small));
    benchmark::Shutdown();
    return 0;
}
