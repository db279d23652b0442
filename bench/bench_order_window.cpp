// Opening the sales order window on a stored order of kRows rows (products
// with a comment row now and then): the window is made, the order is loaded
// through its order source, shown and drawn once. The source hands over copies
// of rows held in memory, so the figure is the window's own share of opening
// an order. Reports "windows_per_s".
#include "bench/bench_size.h"
#include "core/settings_values.h"
#include "data/sales/sales_key_record.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_source.h"
#include "sales_windows/order_window/sales_order_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

using namespace orvel;

const int kRows = BenchSize(200, 20);

// Serves copies of one order held in memory.
class MemoryOrderSource final : public SalesOrderSource {
public:
    explicit MemoryOrderSource(const BC1Myyntila& stored) : stored_(stored) {}
    int ReadOrder(BC1Myyntila& order, const SalesKeyRecord& key) override {
        order.Assign(&stored_);
        order.Rows.clear();
        for (const auto& row : stored_.Rows)
            order.Rows.push_back(std::make_unique<BC1Myynrivi>(row.get()));
        order.OriginalKey = key;
        order.Key = key;
        return 0;
    }
    int SaveOrder(BC1Myyntila&, int, int) override { return 1; }

private:
    const BC1Myyntila& stored_;
};

std::unique_ptr<BC1Myyntila> StoredOrder() {
    auto order = std::make_unique<BC1Myyntila>();
    order->Init();
    order->Clear();
    order->Myyntilista = 4711;
    order->Tila = 10;
    order->Toimnimi = QStringLiteral("Rakennus Oy");
    order->Laskunimi = QStringLiteral("Rakennus Oy");
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order->Myyntilista;
        row->Rivi = static_cast<std::int16_t>(i + 1);
        if (i % 10 == 9) {
            row->IsComment = 1;
            row->CommentText = QStringLiteral("Toimitetaan erikseen, rivi %1").arg(i + 1);
        } else {
            row->Ryhma = QStringLiteral("R%1").arg(i % 7);
            row->Tuotenumero = QStringLiteral("TN-%1").arg(10000 + i);
            row->Tuotenimi = QStringLiteral("Tuote numero %1").arg(i);
            row->Maara = 1 + i % 9;
            row->Yksikko = QStringLiteral("kpl");
            row->Hinta = 2.5 + i;
            row->Alennus = i % 3 == 0 ? QStringLiteral("10") : QString();
            row->CalcRowTotals();
        }
        order->Rows.push_back(std::move(row));
    }
    return order;
}

void BM_OpenOrderWindow(benchmark::State& state) {
    QTemporaryDir startDirectory;
    ResetSettings(startDirectory.path());
    const std::unique_ptr<BC1Myyntila> stored = StoredOrder();
    SalesKeyRecord key;
    key.Lista = stored->Myyntilista;
    for (auto _ : state) {
        TEPxMyyntila window(nullptr, 30, QStringLiteral("Myyntitilaus"), std::make_unique<MemoryOrderSource>(*stored));
        if (window.LoadOrder(key) != 0)
            state.SkipWithError("the order was not loaded");
        window.show();
        QPixmap drawn = window.grab();
        benchmark::DoNotOptimize(drawn);
        window.hide();
    }
    state.counters["windows_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenOrderWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
