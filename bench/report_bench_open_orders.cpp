/*
 * Fills the tables of the stages before invoicing by having the database copy rows with INSERT ...
 * SELECT, so no row passes through the program. The presence of LAHELUPA stands for the whole set:
 * when it exists, nothing else is looked at or made.
 */
#include "bench/report_bench_open_orders.h"

#include "bench/report_bench.h"
#include "core/settings_workstation.h"
#include "data/frames/older_database.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// Copies the key rows of a stage table into another of the same layout.
void CopyStageRows(ReportBenchData& data, TVEK1AFRTable& target, const QString& source, const QString& where = {}) {
    target.CreateTableIfMissing();
    store::Connection& c = data.Database()->Connection();
    const QString schema = data.Older()->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias);
    // SELECT * names no columns, so values land by position: source and target need the same
    // columns in the same order.
    c.Execute(
        QStringLiteral("INSERT INTO %1 SELECT * FROM %2 %3")
            .arg(c.dialect().Table(schema, target.VEKTable->TableName()), c.dialect().Table(schema, source), where));
}

} // namespace

void StoreOpenOrders(ReportBenchData& data) {
    TVEK1Database* older = data.Older();
    TDB1AMyynkeyt waiting(older, false, QStringLiteral("LAHELUPA"));
    if (waiting.TableExists())
        return;
    // These stages are only created, not filled, so a report that reads them finds a table with no
    // rows.
    for (const char* stage : {"LASKLUPA", "LASKUTUS", "NAYTTEET"}) {
        TDB1AMyynkeyt empty(older, false, QString::fromLatin1(stage));
        empty.CreateTableIfMissing();
    }
    // Keeps list numbers ending in 0 or 1, two of each ten: 20 and 21 pass, 22 to 29 do not.
    const QString fifth = QStringLiteral("WHERE Lista % 10 < 2");
    CopyStageRows(data, waiting, QStringLiteral("MYYNSAAT"), fifth);
    TDB1AMyynkeyt back(older, false, QStringLiteral("JALKTOIM"));
    CopyStageRows(data, back, QStringLiteral("MAKSETUT"), fifth);
    TDB1AOstokeyt ordered(older, false, QStringLiteral("ODOTATOI"));
    CopyStageRows(data, ordered, QStringLiteral("OSTOVELK"), fifth);
    TDB1AOstokeyt backOrdered(older, false, QStringLiteral("OSJALKTO"));
    CopyStageRows(data, backOrdered, QStringLiteral("OSTOMAKS"), fifth);
    TDB1ATilatriv arrivals(older, false);
    // The test is on the purchase list number, not on the row, so a chosen invoice brings all its
    // rows.
    CopyStageRows(data, arrivals, QStringLiteral("OSTORIVI"), QStringLiteral("WHERE Ostolista % 4 = 0"));
}

} // namespace orvel
