// Invoices printed to PDF files through the sales print controller, as an
// invoicing run exports them: BM_InvoicesToPdf prints kInvoices invoices of
// kRowsPerInvoice rows each (build, count the pages, build again, lay out and
// write the file) and reports "invoices_per_s"; BM_LayoutPassOnly times the
// same documents without drawing (builds and layout passes only). The share
// of the layout pass is the second time over the first.
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/table_frame.h"
#include "data/session.h"
#include "platform/store/driver.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "printing/salesdocs/sales_form_layout.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "sales/model/sales_order.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace orvel;

// Also the factor in both rate counters, which therefore hold only while the constructor makes
// exactly this many invoices.
const int kInvoices = BenchSize(1000, 3);
constexpr int kRowsPerInvoice = 15;

// Holds the input of one benchmark call. Each benchmark constructs it ahead of its timing loop, so
// connecting and making the invoices are not timed. It changes process-wide state (default server,
// database provider, settings), so two must not be alive at once.
struct PrintData {
    PrintData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        // The lambda keeps this object's address, so the object must stay where it is until the
        // destructor replaces the provider.
        SetDefaultDatabaseProvider([this] { return &database; });
        SettingsValues& s = Settings();
        s.CompanyName = QStringLiteral("Oy Testiyritys Ab");
        s.InvoicingName = QStringLiteral("Testiyritys");
        s.CompanyStreet = QStringLiteral("Teollisuuskatu 5");
        s.CompanyPostal = QStringLiteral("00510 HELSINKI");
        s.DocumentDirectory = dir.path();
        s.ElectronicPrinter.clear();
        s.ElectronicPrintFormat = 0;
        for (int i = 0; i < kInvoices; ++i)
            invoices.push_back(MakeInvoice(i));
    }
    // The body runs before the members are destroyed, so the provider stops handing out the
    // database while it still exists.
    ~PrintData() { SetDefaultDatabaseProvider({}); }

    static std::unique_ptr<BC1Myyntila> MakeInvoice(int i) {
        auto order = std::make_unique<BC1Myyntila>();
        BC1Myyntila& o = *order;
        o.Myyntilista = 1000 + i;
        o.Laskunumero = 5000 + i;
        o.Key.Lasku = 5000 + i;
        o.Key.Lista = 1000 + i;
        o.Laskunimi = QStringLiteral("Asiakas %1 Oy").arg(i);
        o.Laskukatuos = QStringLiteral("Asiakaskatu 1");
        o.Laskupostios = QStringLiteral("33100 TAMPERE");
        o.Toimnimi = o.Laskunimi;
        o.Valuutta = QStringLiteral("EUR");
        o.Mkehtoteksti = QStringLiteral("14 pv netto");
        for (int r = 0; r < kRowsPerInvoice; ++r) {
            // Quantities cycle through 1 to 4 and prices rise by one: r = 5 gives row 6 with
            // quantity 2 at 17.5.
            auto row = std::make_unique<BC1Myynrivi>();
            row->Lista = o.Myyntilista;
            row->Rivi = static_cast<std::int16_t>(r + 1);
            row->Ryhma = QStringLiteral("10");
            row->Tuotenumero = QStringLiteral("P-%1").arg(r);
            row->Tuotenimi = QStringLiteral("Tuote numero %1").arg(r);
            row->Yksikko = QStringLiteral("kpl");
            row->Maara = 1 + r % 4;
            row->Hinta = 12.5 + r;
            row->Maksalvpros = 240;
            // Comes after quantity, price and tax rate are set, and before the totals are read
            // below.
            row->CalcRowTotals();
            o.Eialvyht += row->NetTotal;
            o.Alvosuus += row->VatTotal;
            // The row's totals are added before this move, which leaves the pointer null.
            o.Rows.push_back(std::move(row));
        }
        o.Tilausyht = o.Eialvyht + o.Alvosuus;
        o.Key.Laskusumma = o.Tilausyht;
        return order;
    }

    // Declared before the database so that it is destroyed after it: the directory is removed only
    // once the database is gone.
    QTemporaryDir dir;
    TVEK3Database database;
    std::vector<std::unique_ptr<BC1Myyntila>> invoices;
};

void BM_InvoicesToPdf(benchmark::State& state) {
    PrintData data;
    for (auto _ : state) {
        // One iteration prints the whole set, and the same invoices serve every iteration; the
        // controller gets a plain pointer while the vector keeps ownership.
        for (auto& invoice : data.invoices) {
            CUIQ2Myyntulo controller(nullptr, false, invoice.get());
            controller.Print(SalesPrintChoice::Invoice, PrintDestination::Electronic, 0);
        }
    }
    // The rate divides by CPU time, the library's default: 2 iterations of 1000 invoices in 10 CPU
    // seconds give 200.
    state.counters["invoices_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kInvoices, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InvoicesToPdf)->Unit(benchmark::kMillisecond);

void BM_LayoutPassOnly(benchmark::State& state) {
    PrintData data;
    for (auto _ : state) {
        for (auto& invoice : data.invoices) {
            TUIQ3Myyntulo form;
            form.SetOrder(invoice.get());
            BuildSalesDocument(form, DocumentPrintKind::Invoice);
            // The page count is known only after a layout pass, so the document is built again
            // with it set and laid out a second time.
            form.PageCount = form.Tuloste.Prepare().PageCount();
            BuildSalesDocument(form, DocumentPrintKind::Invoice);
            benchmark::DoNotOptimize(form.Tuloste.Prepare());
        }
    }
    state.counters["invoices_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kInvoices, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutPassOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; the final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
