// A sales stage list (invoicing) over 1,000, 100,000 and 1,000,000 key rows
// beside plain SQL on the same table (bench_key_list.h).
#include "bench/bench_key_list.h"

int main(int argc, char** argv) {
    using namespace orvel;
    const bench::KeyListKind kind{
        "Stage list",
        QStringLiteral("LASKUTUS"),
        [](TVEK1Database* database) {
            return std::make_unique<TDB1AMyynkeyt>(database, true, QStringLiteral("LASKUTUS"));
        },
        [](SalesKeyRecord& key, int i, std::int32_t) {
            key.Index = 45000 + i / 100 + 693594;
            key.Tilapaiva = 45000 + i / 100;
        },
        {"Lista", "Lahete", "Tilapaiva", "Toimasnum", "Toimnimi", "Laskunimi", "Lasku", "Laskusumma"},
        StageSearchKind::DeliveryCustomerNo,
        "Toimasnum",
    };
    return bench::RunKeyListBenchmarks(kind, argc, argv);
}
