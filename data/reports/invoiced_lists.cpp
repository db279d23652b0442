/*
 * Reads the two invoice key tables one after the other into a single map from list number to a 0
 * or 1 flag. The reading order alone decides which table wins for a list found in both.
 */
#include "data/reports/invoiced_lists.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"

namespace orvel {

QHash<std::int32_t, std::uint16_t> InvoicedListsWithEuroCost(TVEK1Database* older, InvoicedListsFirst first) {
    QHash<std::int32_t, std::uint16_t> lists;
    const auto tables = first == InvoicedListsFirst::Open ? std::array<const char*, 2>{"MYYNSAAT", "MAKSETUT"}
                                                          : std::array<const char*, 2>{"MAKSETUT", "MYYNSAAT"};
    for (const char* table : tables) {
        TVEK1AFRQuery query(older, nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        query.VEKQuery.SQL << QStringLiteral("SELECT %1 FROM {%2}")
                                  .arg(SqlColumnList({SalesStageColumns::Lista, SalesStageColumns::Toiminta}),
                                       QLatin1String(table));
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            const auto list = static_cast<std::int32_t>(query.VEKQuery.Fields(0).AsInteger());
            // The first row met for a list is kept. If list 7 has the flag in MYYNSAAT but not in
            // MAKSETUT, Open gives 1 and Paid gives 0. The mask test reduces Toiminta to that one
            // flag.
            if (!lists.contains(list))
                lists.insert(list,
                             (query.VEKQuery.Fields(1).AsInteger() & SalesKeyFlags::kEuroPurchasePrices) != 0 ? 1 : 0);
        }
        query.VEKQuery.Close();
    }
    return lists;
}

} // namespace orvel
