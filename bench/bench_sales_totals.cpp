// The totals of sales orders: rows at four VAT rates, with and without VAT in
// their prices and with discount texts, customer invoice discounts, delivery
// costs, the small-invoice surcharge and cent rounding, then the key sum.
// Each iteration computes the totals of kOrders orders of kRowsPerOrder rows
// and reports "orders_per_s". The orders are kPool different ones, each
// computed kOrders / kPool times, so the rows stay a few megabytes.
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/vat_rate_table.h"
#include "sales/model/sales_order.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace orvel;

constexpr int kOrders = 100000;
constexpr int kRowsPerOrder = 20;
constexpr int kPool = 1000;

std::unique_ptr<BC1Myyntila> MakeOrder(int i) {
    static const char* const discounts[] = {"", "10", "5+2,5", "", "15"};
    static const std::int16_t rates[] = {240, 140, 100, 0, 255};
    auto order = std::make_unique<BC1Myyntila>();
    order->Myyntilista = i + 1;
    order->Alvpros = 24;
    order->Toimkulut = (i % 3) * 9.90;
    order->Kuljvak = i % 7 == 0 ? QStringLiteral("K") : QString();
    order->InvoicingCustomer->LASKUAL1PROS = i % 4 == 0 ? 3 : 0;
    order->InvoicingCustomer->LASKUAL2PROS = i % 8 == 0 ? 2 : 0;
    for (int r = 0; r < kRowsPerOrder; ++r) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order->Myyntilista;
        row->Rivi = static_cast<std::int16_t>(r + 1);
        const std::int16_t rate = rates[(i + r) % 5];
        row->Maksalvpros = rate;
        row->Sisalvpros = (i + r) % 2 == 0 ? rate : std::int16_t{0};
        row->Hinta = 1.5 + (i * 7 + r * 13) % 400;
        row->Maara = 1 + (r % 6);
        row->Alennus = QString::fromLatin1(discounts[(i + r) % 5]);
        row->Ostohinta = row->Hinta / 3;
        row->Kiermaksu = r % 5 == 0 ? 0.25 : 0;
        order->Rows.push_back(std::move(row));
    }
    return order;
}

void BM_OrderTotals(benchmark::State& state) {
    Settings().SmallInvoiceLimit = 100 * FimPerEur;
    Settings().SmallInvoiceSurcharge = 5 * FimPerEur;
    Settings().TransportInsurancePercent = 0.5;
    Settings().UseCentRounding = true;
    std::vector<std::unique_ptr<BC1Myyntila>> orders;
    orders.reserve(kPool);
    for (int i = 0; i < kPool; ++i)
        orders.push_back(MakeOrder(i));

    for (auto _ : state) {
        double sum = 0;
        for (int n = 0; n < kOrders; ++n) {
            BC1Myyntila& order = *orders[static_cast<std::size_t>(n % kPool)];
            order.CalcTotals(0, 40);
            order.CalcKeySum();
            sum += order.Key.Laskusumma;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["orders_per_s"] = benchmark::Counter(kOrders, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_OrderTotals)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
