/*
 * Searches the products by number and name and returns the hits as plain rows. BuildQuery writes
 * the statement and binds the patterns, Open runs it and copies each record into Rows, and Close
 * drops the rows. Open needs an earlier BuildQuery with at least one text; after that it can be
 * called again to run the same statement anew.
 */
#include "data/products/product_search.h"

#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/like_pattern.h"

namespace orvel {

TDQ1Tuotehaku::TDQ1Tuotehaku(QObject* owner, TVEK1Database* database)
    : TVEK1AFRQuery(database ? database : GetSession()->GetParadoxDatabase3(), owner) {
    VEKQuery.DatabaseName = WorkstationGroup().WarehouseAlias;
}

void TDQ1Tuotehaku::BuildQuery(const QString& number, const QString& name) {
    if (number.isEmpty() && name.isEmpty())
        return;
    const store::Dialect& dialect = DialectOf(VEKQuery);
    const QString like = QStringLiteral(" like :%1") + QLatin1String(store::kLikeEscapeClause);
    VEKQuery.Close();
    VEKQuery.SQL.clear();
    VEKQuery.ClearParams();
    using T = TuotteetColumns;
    VEKQuery.SQL << QStringLiteral("select ") + SqlColumnList({T::Tuotenumero, T::Tuotenimi, T::Yksikko, T::Varastossa,
                                                               T::Varattu, T::TuoteID, T::Ryhmaindex})
                 << QStringLiteral("from {TUOTTEET}");
    QStringList conditions;
    if (!number.isEmpty()) {
        conditions << dialect.Upper(T::Tuotenumero) + like.arg(QStringLiteral("Numero"));
        // Both sides are upper-cased, the column by the engine and the text here, which makes the
        // match ignore case.
        VEKQuery.SetParam(QStringLiteral("Numero"), store::ContainsLikePattern(number.toUpper()));
    }
    if (!name.isEmpty()) {
        conditions << dialect.Upper(T::Tuotenimi) + like.arg(QStringLiteral("Nimi"));
        VEKQuery.SetParam(QStringLiteral("Nimi"), store::ContainsLikePattern(name.toUpper()));
    }
    // At least one condition exists here, because the return at the top has ruled out two empty
    // texts; an empty list would leave a bare "where".
    VEKQuery.SQL << QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    built_ = true;
}

int TDQ1Tuotehaku::Open() {
    Rows.clear();
    if (!built_)
        return 1;
    try {
        VEKQuery.Open();
        Rows.reserve(static_cast<std::size_t>(VEKQuery.RecordCount()));
        for (VEKQuery.First(); !VEKQuery.Eof(); VEKQuery.Next()) {
            ProductSearchRow row;
            // Fields are read by position: these numbers must follow the column list in
            // BuildQuery, from Tuotenumero at 0 to Ryhmaindex at 6.
            row.Tuotenumero = VEKQuery.Fields(0).AsString();
            row.Tuotenimi = VEKQuery.Fields(1).AsString();
            row.Yksikko = VEKQuery.Fields(2).AsString();
            row.Varastossa = VEKQuery.Fields(3).AsFloat();
            row.Varattu = VEKQuery.Fields(4).AsFloat();
            row.TuoteID = VEKQuery.Fields(5).AsInteger();
            row.Ryhmaindex = VEKQuery.Fields(6).AsString();
            VEKQueryCalcFields(row);
            Rows.push_back(std::move(row));
        }
        VEKQuery.Close();
        return 0;
    } catch (...) {
        LogSwallowed("searching products", QStringLiteral("TUOTTEET"));
        // Drops rows copied before the failure, so a caller does not take part of a result for the
        // whole.
        Rows.clear();
        return 1;
    }
}

void TDQ1Tuotehaku::Close() {
    VEKQuery.Close();
    Rows.clear();
}

void TDQ1Tuotehaku::VEKQueryCalcFields(ProductSearchRow& row) const {
    row.Myytavissa = row.Varastossa - row.Varattu;
}

} // namespace orvel
