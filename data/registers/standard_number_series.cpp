/*
 * Makes sure the number-series table has a row for each entry of a fixed list. PrepareNumberSeries
 * first looks the ids up without a transaction and returns if all are found; otherwise it begins
 * one, adds the absent rows and ends it with the result.
 */
#include "data/registers/standard_number_series.h"

#include "data/frames/database.h"
#include "data/frames/transaction_guard.h"
#include "data/registers/register_tables_numesarj.h"

#include <algorithm>

namespace orvel {

const std::vector<StandardNumberSeries>& StandardNumberSeriesList() {
    static const std::vector<StandardNumberSeries> list = {
        {1, "Lähetenumerot"},      {2, "Laskunumerot"},           {3, "Käteislaskunumerot"},
        {4, "Myyntilistanumerot"}, {5, "Ostotilausnumerot"},      {6, "Ostojen omat laskunumerot"},
        {7, "Asiakasnumerot"},     {8, "Toimittajanumerot"},      {9, "Myyntisuoritusten tositteet"},
        {10, "Ostolaskunumerot"},  {11, "Maksuajon tositteet"},   {13, "Suorituslistan tositteet"},
        {15, "Rahtikirjanumerot"}, {17, "Tarjousten tunnisteet"}, {18, "Tarjousnumerot"},
        {19, "Factoring-ajot"},
    };
    return list;
}

int PrepareNumberSeries(TVEK3Database* database) {
    TDB3Numesarj table(database, true);
    // Every start comes here, and nearly always finds every series: reading
    // them takes no write lock, no transaction number and no sync to disk.
    const auto& list = StandardNumberSeriesList();
    if (std::all_of(list.begin(), list.end(),
                    [&](const StandardNumberSeries& series) { return table.GotoId(series.id); }))
        return 0;
    TransactionGuard transaction(table.Database);
    if (!transaction.Begun())
        return 1;
    int result = 0;
    for (const StandardNumberSeries& series : StandardNumberSeriesList()) {
        // Looked up again because the first pass stops at the first id not found. With only 13
        // absent, ids 1 to 11 and 15 to 19 are skipped here and one row is added.
        if (table.GotoId(series.id))
            continue;
        DO3Numesarj row;
        row.RecordId = series.id;
        row.SELITE = QString::fromUtf8(series.description);
        row.LUKUARVO = 1;
        if (table.AppendObject(&row) != 0) {
            // One failed row ends the loop, and the 1 passed to End also drops the rows added
            // before it.
            result = 1;
            break;
        }
    }
    transaction.End(result);
    return result;
}

} // namespace orvel
