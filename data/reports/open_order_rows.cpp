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

// The key rows of a stage table that the condition takes, as the alias k:
// the columns named and the row's place.
QString OpenRowsKeys(OlderQuery& query, const QString& stageTable, std::initializer_list<const char*> columns,
                     const store::FilterExpr& condition, const store::TableDef& table) {
    const store::Dialect& dialect = DialectOf(query);
    QStringList quoted;
    for (const char* column : columns)
        quoted << dialect.Quote(QString::fromLatin1(column));
    QString rows = QStringLiteral("SELECT %1, %2 AS %3 FROM {%4}")
                       .arg(quoted.join(QStringLiteral(", ")), dialect.RowId(), QString::fromLatin1(kOpenRowsKeyPlace),
                            stageTable);
    if (!condition.IsEmpty())
        rows += QStringLiteral(" WHERE ") + OpenRowsKeyCondition(query, condition, table);
    return QStringLiteral("(%1) k").arg(rows);
}

// "ORDER BY" of the walk: the key columns of the stage table, the key row's
// place, then the row-number column of the rows and their place.
QString OpenRowsWalkOrder(const store::Dialect& dialect, std::initializer_list<const char*> keyColumns,
                          const char* rowNumber) {
    QStringList terms;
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

void ReadOpenSalesRows(TVEK1Database* older, const QString& stageTable, const OpenSalesRowsOf& which,
                       const std::function<void(const OpenSalesRow&)>& visit) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    ReportQuery report(older);
    OlderQuery& query = report.VEKQuery;
    const store::Dialect& dialect = DialectOf(query);
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };

    const QString keys = OpenRowsKeys(query, stageTable, {K::Index, K::Tilapaiva, K::Lista, K::ToimasID, K::Toiminta},
                                      which.keyCondition, SalesStageLayout().Definitions());
    QString rowCondition = QStringLiteral("1 = 1");
    if (which.productId != 0) {
        rowCondition = r(R::Tuoteindex) + QStringLiteral(" = :product");
        query.SetParam(QStringLiteral("product"), which.productId);
    } else if (!which.groupCode.isEmpty()) {
        rowCondition = r(R::Ryhma) + QStringLiteral(" = :groupcode");
        query.SetParam(QStringLiteral("groupcode"), which.groupCode);
    }
    const QStringList columns{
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
    query.SQL << QStringLiteral("SELECT %1 FROM %2 JOIN {MYYNTILA} h ON %3 = %4 JOIN {MYYNRIVI} r ON %5 = %4 WHERE %6")
                     .arg(columns.join(QStringLiteral(", ")), keys, h(M::Myyntilista), k(K::Lista), r(R::Lista),
                          rowCondition)
              << OpenRowsWalkOrder(dialect, {K::Index, K::Tilapaiva, K::Lista}, R::Rivi);
    query.Open();
    OpenSalesRow open;
    for (query.First(); !query.Eof(); query.Next()) {
        OpenRowsFields f(query);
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
        visit(open);
    }
    query.Close();
}

void ReadOpenPurchaseRows(TVEK1Database* older, const QString& stageTable, std::int32_t productId,
                          const std::function<void(const OpenPurchaseRow&)>& visit) {
    using K = PurchaseStageColumns;
    using O = OstotilaColumns;
    using R = OstoriviColumns;
    ReportQuery report(older);
    OlderQuery& query = report.VEKQuery;
    const store::Dialect& dialect = DialectOf(query);
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto r = [](const char* column) { return SqlColumn(u"r", column); };

    const QString keys = OpenRowsKeys(query, stageTable, {K::OstotilaID, K::Tilapaiva, K::Lista, K::Toiminta},
                                      store::FilterExpr(), PurchaseStageLayout().Definitions());
    query.SetParam(QStringLiteral("product"), productId);
    const QStringList columns{
        k(K::OstotilaID),     k(K::Tilapaiva), k(K::Lista),     k(K::Toiminta),  h(O::Ostolista),
        h(O::Toimittajanimi), h(O::Toimpaiva), r(R::Ostolista), r(R::Ostorivi),  r(R::TuoteID),
        r(R::Tilauspaiva),    r(R::Maara),     r(R::ToimID),    r(R::Toimpaiva),
    };
    // The stage tables have no index on the list number: the lists of the
    // product's rows choose the key rows in one pass over the stage table.
    query.SQL << QStringLiteral("SELECT %1 FROM %2 JOIN {OSTOTILA} h ON %3 = %4 JOIN {OSTORIVI} r ON %5 = %4 "
                                "WHERE %6 = :product AND %4 IN (SELECT p.%7 FROM {OSTORIVI} p WHERE p.%8 = :product)")
                     .arg(columns.join(QStringLiteral(", ")), keys, h(O::Ostolista), k(K::Lista), r(R::Ostolista),
                          r(R::TuoteID), QString::fromLatin1(R::Ostolista), QString::fromLatin1(R::TuoteID))
              << OpenRowsWalkOrder(dialect, {K::OstotilaID, K::Tilapaiva, K::Lista}, R::Ostorivi);
    query.Open();
    OpenPurchaseRow open;
    for (query.First(); !query.Eof(); query.Next()) {
        OpenRowsFields f(query);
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
        visit(open);
    }
    query.Close();
}

} // namespace orvel
