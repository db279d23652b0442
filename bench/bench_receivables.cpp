// The receivables list over 1,000, 100,000 and 1,000,000 open invoices beside
// plain SQL on the same table (bench_key_list.h).
#include "bench/bench_key_list.h"

int main(int argc, char** argv) {
    using namespace orvel;
    const bench::KeyListKind kind{
        "Receivables list",
        QStringLiteral("MYYNSAAT"),
        [](TVEK1Database* database) -> std::unique_ptr<TDB1AMyynkeyt> {
            return std::make_unique<TDB1AMyynsaat>(database, true);
        },
        [](SalesKeyRecord& key, int i, std::int32_t customer) {
            // The first sort key of receivables is the invoice number.
            key.Index = 500000 + i;
            key.Tilapaiva = 45000 + i / 100;
            key.Lasku = 500000 + i;
            key.Laskupaiva = key.Tilapaiva - 14;
            key.LaskuasID = customer;
            key.Toiminta = SalesKeyFlags::kSumInEuros;
        },
        {"Lasku", "Laskupaiva", "Tilapaiva", "Laskuasnum", "Laskunimi", "Laskusumma", "Lista", "Toiminta"},
        StageSearchKind::InvoicingCustomerNo,
        "Laskuasnum",
    };
    return bench::RunKeyListBenchmarks(kind, argc, argv);
}
