/*
 * Searches sales order headers of one state by up to eight texts. BuildQuery writes the statement
 * and binds its values, and Open then runs it and copies the hits into Rows. Both rely on the
 * column order given by Columns, which is also the order of the criteria and of the texts in a
 * found row.
 */
#include "data/sales/sales_order_search.h"

#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/frames/query_dialect.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/like_pattern.h"

namespace orvel {

TDQ1Myyntilahaku::TDQ1Myyntilahaku(QObject* owner, TVEK1Database* database)
    : TVEK1AFRQuery(database ? database : GetSession()->GetParadoxDatabase3(), owner) {
    VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
}

const std::array<const char*, 8>& TDQ1Myyntilahaku::Columns() {
    using M = MyyntilaColumns;
    // Position i here pairs with criteria[i] and Texts[i], so reordering this list alone would
    // search and fill the wrong columns.
    static const std::array<const char*, 8> columns = {M::Toimnimi,  M::Toimosasto,  M::Toimkatuos,  M::Toimpostios,
                                                       M::Laskunimi, M::Laskuosasto, M::Laskukatuos, M::Laskupostios};
    return columns;
}

bool TDQ1Myyntilahaku::BuildQuery(int state, const SalesOrderSearchCriteria& criteria) {
    bool any = false;
    for (const QString& text : criteria)
        any = any || !text.isEmpty();
    // Returns before the query is touched, so an earlier statement stays prepared and Open would
    // run that one again.
    if (!any)
        return false;
    const store::Dialect& dialect = DialectOf(VEKQuery);
    const QString like = QStringLiteral(" like :%1") + QLatin1String(store::kLikeEscapeClause);
    VEKQuery.Close();
    VEKQuery.SQL.clear();
    VEKQuery.ClearParams();
    // The list number is selected first; Open reads it as field 0 and the eight texts as fields 1
    // to 8.
    QStringList columns{MyyntilaColumns::Myyntilista};
    for (const char* column : Columns())
        columns << QString::fromLatin1(column);
    VEKQuery.SQL << QStringLiteral("select ") + columns.join(QStringLiteral(", ")) << QStringLiteral("from {MYYNTILA}");
    QStringList conditions{QLatin1String(MyyntilaColumns::Tila) + QStringLiteral(" = :Tila")};
    VEKQuery.SetParam(QStringLiteral("Tila"), state);
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        if (criteria[i].isEmpty())
            continue;
        // Parameters are named by position, so gaps are harmless: criteria 0 and 4 alone give
        // Ehto0 and Ehto4, joined with "and".
        const QString param = QStringLiteral("Ehto%1").arg(i);
        conditions << dialect.Upper(QString::fromLatin1(Columns()[i])) + like.arg(param);
        // Column and text are both put in upper case, which makes the match ignore case.
        VEKQuery.SetParam(param, store::ContainsLikePattern(criteria[i].toUpper()));
    }
    VEKQuery.SQL << QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    built_ = true;
    return true;
}

int TDQ1Myyntilahaku::Open() {
    Rows.clear();
    if (!built_)
        return 1;
    try {
        VEKQuery.Open();
        for (VEKQuery.First(); !VEKQuery.Eof(); VEKQuery.Next()) {
            SalesOrderSearchRow row;
            row.Myyntilista = VEKQuery.Fields(0).AsInteger();
            for (int i = 0; i < 8; ++i)
                row.Texts[static_cast<std::size_t>(i)] = VEKQuery.Fields(i + 1).AsString();
            Rows.push_back(std::move(row));
        }
        VEKQuery.Close();
        return 0;
    } catch (...) {
        LogSwallowed("searching sales orders", QStringLiteral("MYYNTILA"));
        // Drops the rows read before the failure, so a partial result is never taken for a full
        // one.
        Rows.clear();
        return 1;
    }
}

} // namespace orvel
