#include "data/reports/open_order_rows.h"

#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_tables.h"
#include "platform/store/dialect.h"

#include <QStringList>

namespace orvel {

namespace {

// The alias of a key row's place in its stage table, which breaks ties of
// the key order as the walk of the table breaks them.
constexpr const char* kOpenRowsKeyPlace = "x_place";

// The condition in the query's named parameters: FilterToSql writes each
// bound value as "?" and nothing else as one.
QString OpenRowsKeyCondition(OlderQuery& query, const store::FilterExpr& condition, const store::TableDef& table) {
    store::Params values;
    const QString positional = store::FilterToSql(condition, table, DialectOf(query), values);
    QString named;
    qsizetype next = 0;
    for (const QChar c : positional) {
        if (c != QLatin1Char('?') || next >= values.size()) {
            named += c;
            continue;
        }
        const QString name = QStringLiteral("kc%1").arg(next);
        query.SetParam(name, values[next++]);
        named += QLatin1Char(':') + name;
    }
    return named;
}

// The key rows of the stage tables, one after the other, as the alias k:
// the stage's place in the list (x_stage), the columns named and the key
// row's place in its table. A key row is taken when the condition (its own
// SQL, empty: none) takes it and, with byChosenLists, when its list holds one
// of the rows chosen (the lists of x_lists).
QString OpenRowsKeys(const store::Dialect& dialect, const QStringList& stageTables,
                     std::initializer_list<const char*> columns, const char* listColumn, const QString& condition,
                     bool byChosenLists = true) {
    QStringList quoted;
    for (const char* column : columns)
        quoted << dialect.Quote(QString::fromLatin1(column));
    QStringList chosen;
    if (byChosenLists)
        chosen
            << QStringLiteral("%1 IN (SELECT x_list FROM x_lists)").arg(dialect.Quote(QString::fromLatin1(listColumn)));
    if (!condition.isEmpty())
        chosen << QStringLiteral("(%1)").arg(condition);
    QStringList arms;
    for (qsizetype stage = 0; stage < stageTables.size(); ++stage) {
        arms << QStringLiteral("SELECT %1 AS x_stage, %2, %3 AS %4 FROM {%5}%6")
                    .arg(QString::number(stage), quoted.join(QStringLiteral(", ")), dialect.RowId(),
                         QString::fromLatin1(kOpenRowsKeyPlace), stageTables[stage],
                         chosen.isEmpty() ? QString()
                                          : QStringLiteral(" WHERE ") + chosen.join(QStringLiteral(" AND ")));
    }
    return QStringLiteral("(%1) k").arg(arms.join(QStringLiteral(" UNION ALL ")));
}

// "ORDER BY" of the walk: the stage, the key columns of the stage table, the
// key row's place, then the row-number column of the rows and their place.
QString OpenRowsWalkOrder(const store::Dialect& dialect, std::initializer_list<const char*> keyColumns,
                          const char* rowNumber) {
    QStringList terms{dialect.OrderTerm(QStringLiteral("k.x_stage"), false)};
    for (const char* column : keyColumns)
        terms << dialect.OrderTerm(QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(column)), false);
    terms << dialect.OrderTerm(QStringLiteral("k.") + QString::fromLatin1(kOpenRowsKeyPlace), false);
    terms << dialect.OrderTerm(SqlColumn(u"r", rowNumber), false);
    terms << dialect.OrderTerm(QStringLiteral("r.") + dialect.RowId(), false);
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// Reads the fields of the current row one after the other.
class OpenRowsFields {
public:
    explicit OpenRowsFields(const OlderQuery& query) : query_(query) {}
    store::QueryField Next() { return query_.Fields(column_++); }

private:
    const OlderQuery& query_;
    int column_ = 0;
};

} // namespace

void ReadOpenSalesRows(TVEK1Database* older, const QStringList& stageTables, const OpenSalesRowsOf& which,
                       const std::function<void(int, const OpenSalesRow&)>& visit) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    if (stageTables.isEmpty())
        return;
    ReportQuery report(older);
    OlderQuery& query = report.VEKQuery;
    const store::Dialect& dialect = DialectOf(query);
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };

    // The rows chosen, under the alias given.
    const auto chosenRows = [&which](const QString& alias) {
        if (which.productId != 0)
            return SqlColumn(alias, R::Tuoteindex) + QStringLiteral(" = :product");
        if (!which.groupCode.isEmpty())
            return SqlColumn(alias, R::Ryhma) + QStringLiteral(" = :groupcode");
        return QStringLiteral("1 = 1");
    };
    if (which.productId != 0)
        query.SetParam(QStringLiteral("product"), which.productId);
    else if (!which.groupCode.isEmpty())
        query.SetParam(QStringLiteral("groupcode"), which.groupCode);
    const QString condition = which.keyCondition.IsEmpty()
                                  ? QString()
                                  : OpenRowsKeyCondition(query, which.keyCondition, SalesStageLayout().Definitions());
    // A group's rows have no index of their own: finding their lists first
    // would read every row once more, so the key rows are joined to the rows
    // of the group directly.
    const bool byChosenLists = which.productId != 0 || which.groupCode.isEmpty();
    const QString keys =
        OpenRowsKeys(dialect, stageTables, {K::Index, K::Tilapaiva, K::Lista, K::ToimasID, K::Toiminta}, K::Lista,
                     condition, byChosenLists);
    const QStringList columns{
        QStringLiteral("k.x_stage"),
        QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)),
        k(K::Tilapaiva),
        k(K::Lista),
        k(K::ToimasID),
        k(K::Toiminta),
        h(M::Myyntilista),
        h(M::Toimnimi),
        h(M::Toimpaiva),
        h(M::Valuutta),
        h(M::Riveja),
        r(R::Lista),
        r(R::Rivi),
        r(R::Tuoteindex),
        r(R::Paiva),
        r(R::Ryhma),
        r(R::Tuotenumero),
        r(R::Tuotenimi),
        r(R::Maara),
        r(R::Yksikko),
        r(R::Hinta),
        r(R::Alennus),
        r(R::Ostohinta),
        r(R::Sisalvpros),
        r(R::Maksalvpros),
        r(R::Kerroin),
        r(R::Kiermaksu),
    };
    // A product's lists are found once for all the stages (by the product's
    // index): only the key rows of those lists are joined, whatever the
    // number of open orders.
    if (byChosenLists)
        query.SQL << QStringLiteral("WITH x_lists AS (SELECT %1 AS x_list FROM {MYYNRIVI} c WHERE %2) ")
                         .arg(SqlColumn(u"c", R::Lista), chosenRows(QStringLiteral("c")));
    query.SQL << QStringLiteral("SELECT %1 FROM %2 JOIN {MYYNTILA} h ON %3 = %4 JOIN {MYYNRIVI} r ON %5 = %4 WHERE %6")
                     .arg(columns.join(QStringLiteral(", ")), keys, h(M::Myyntilista), k(K::Lista), r(R::Lista),
                          chosenRows(QStringLiteral("r")))
              << OpenRowsWalkOrder(dialect, {K::Index, K::Tilapaiva, K::Lista}, R::Rivi);
    query.Open();
    OpenSalesRow open;
    for (query.First(); !query.Eof(); query.Next()) {
        OpenRowsFields f(query);
        const int stage = f.Next().AsInteger();
        open.key.Index = f.Next().AsInteger();
        open.key.Tilapaiva = f.Next().AsDate();
        open.key.Lista = f.Next().AsInteger();
        open.key.ToimasID = f.Next().AsInteger();
        open.key.Toiminta = static_cast<std::int16_t>(f.Next().AsInteger());
        open.header.Myyntilista = f.Next().AsInteger();
        open.header.Toimnimi = f.Next().AsString();
        open.header.Toimpaiva = f.Next().AsDate();
        open.header.Valuutta = f.Next().AsString();
        UnpackSalesHeaderFlags(static_cast<std::int16_t>(f.Next().AsInteger()), open.header);
        COB1Myynrivi& row = open.row;
        row.Lista = f.Next().AsInteger();
        row.Rivi = static_cast<std::int16_t>(f.Next().AsInteger());
        row.Tuoteindex = f.Next().AsInteger();
        row.Paiva = f.Next().AsDate();
        row.Ryhma = f.Next().AsString();
        row.Tuotenumero = f.Next().AsString();
        row.Tuotenimi = f.Next().AsString();
        row.Maara = f.Next().AsFloat();
        row.Yksikko = f.Next().AsString();
        row.Hinta = f.Next().AsFloat();
        row.Alennus = f.Next().AsString();
        row.Ostohinta = f.Next().AsFloat();
        row.Sisalvpros = static_cast<std::int16_t>(f.Next().AsInteger());
        row.Maksalvpros = static_cast<std::int16_t>(f.Next().AsInteger());
        row.Kerroin = f.Next().AsFloat();
        row.Kiermaksu = f.Next().AsFloat();
        visit(stage, open);
    }
    query.Close();
}

void ReadOpenPurchaseRows(TVEK1Database* older, const QStringList& stageTables, std::int32_t productId,
                          const std::function<void(int, const OpenPurchaseRow&)>& visit) {
    using K = PurchaseStageColumns;
    using O = OstotilaColumns;
    using R = OstoriviColumns;
    if (stageTables.isEmpty())
        return;
    ReportQuery report(older);
    OlderQuery& query = report.VEKQuery;
    const store::Dialect& dialect = DialectOf(query);
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };

    query.SetParam(QStringLiteral("product"), productId);
    const QString keys =
        OpenRowsKeys(dialect, stageTables, {K::OstotilaID, K::Tilapaiva, K::Lista, K::Toiminta}, K::Lista, QString());
    const QStringList columns{
        QStringLiteral("k.x_stage"),
        k(K::OstotilaID),
        k(K::Tilapaiva),
        k(K::Lista),
        k(K::Toiminta),
        h(O::Ostolista),
        h(O::Toimittajanimi),
        h(O::Toimpaiva),
        r(R::Ostolista),
        r(R::Ostorivi),
        r(R::TuoteID),
        r(R::Tilauspaiva),
        r(R::Maara),
        r(R::ToimID),
        r(R::Toimpaiva),
    };
    // The rows are the product's, found by its index; the unary plus keeps
    // the engine from seeking them by list instead: no index of the stages
    // finds a list, so it would first scan every purchase row into a filter
    // of the lists to seek.
    query.SQL << QStringLiteral("WITH x_lists AS (SELECT %1 AS x_list FROM {OSTORIVI} c WHERE %2 = :product) ")
                     .arg(SqlColumn(u"c", R::Ostolista), SqlColumn(u"c", R::TuoteID))
              << QStringLiteral("SELECT %1 FROM %2 JOIN {OSTOTILA} h ON %3 = %4 JOIN {OSTORIVI} r ON +%5 = %4 "
                                "WHERE %6 = :product")
                     .arg(columns.join(QStringLiteral(", ")), keys, h(O::Ostolista), k(K::Lista), r(R::Ostolista),
                          r(R::TuoteID))
              << OpenRowsWalkOrder(dialect, {K::OstotilaID, K::Tilapaiva, K::Lista}, R::Ostorivi);
    query.Open();
    OpenPurchaseRow open;
    for (query.First(); !query.Eof(); query.Next()) {
        OpenRowsFields f(query);
        const int stage = f.Next().AsInteger();
        open.key.OstotilaID = f.Next().AsInteger();
        open.key.Tilapaiva = f.Next().AsDate();
        open.key.Lista = f.Next().AsInteger();
        open.key.Toiminta = static_cast<std::int16_t>(f.Next().AsInteger());
        open.header.Ostolista = f.Next().AsInteger();
        open.header.Toimittajanimi = f.Next().AsString();
        open.header.Toimpaiva = f.Next().AsDate();
        COB1Ostorivi& row = open.row;
        row.Ostolista = f.Next().AsInteger();
        row.Ostorivi = PurchaseRowNumberFromStore(f.Next().AsLargeInt());
        row.TuoteID = f.Next().AsInteger();
        row.Tilauspaiva = f.Next().AsDate();
        row.Maara = f.Next().AsFloat();
        row.ToimID = f.Next().AsInteger();
        row.Toimpaiva = f.Next().AsDate();
        visit(stage, open);
    }
    query.Close();
}

} // namespace orvel
