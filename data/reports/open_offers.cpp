#include "data/reports/open_offers.h"

#include "core/message_catalogue.h"
#include "data/frames/sql_names.h"
#include "data/reports/report_insert.h"
#include "data/sales/offer_objects.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/query.h"

#include <QStringList>

namespace orvel {

namespace {

// The offers that are open (OfferState 20).
constexpr std::int32_t kOpenOffer = 20;

// The exchange rate divides the sum only when it is not zero at 6 decimals.
constexpr double kRateZero = 0.0000005;

// The conditions of the offers listed, with their values in params.
QString OfferConditions(std::int32_t salespersonId, int offerFrom, int offerTo, int followUpFrom, int followUpTo,
                        store::NamedParams& query) {
    QStringList conditions{SqlColumn(u"t", "TILA") + QStringLiteral(" = :tila")};
    query.insert(QStringLiteral("tila"), kOpenOffer);
    if (salespersonId != 0) {
        conditions << SqlColumn(u"t", "KASITTELIJAID") + QStringLiteral(" = :kasittelija");
        query.insert(QStringLiteral("kasittelija"), salespersonId);
    }
    const struct {
        const char* column;
        const char* comparison;
        const char* name;
        int day;
    } bounds[] = {{"TARJOUSPAIVA", ">=", "tarjousalku", offerFrom},
                  {"TARJOUSPAIVA", "<=", "tarjousloppu", offerTo},
                  {"TILAPAIVA", ">=", "seurantaalku", followUpFrom},
                  {"TILAPAIVA", "<=", "seurantaloppu", followUpTo}};
    for (const auto& bound : bounds) {
        if (bound.day == 0)
            continue;
        conditions << QStringLiteral("%1 %2 :%3")
                          .arg(SqlColumn(u"t", bound.column), QLatin1String(bound.comparison),
                               QLatin1String(bound.name));
        query.insert(QString::fromLatin1(bound.name), bound.day);
    }
    return conditions.join(QStringLiteral(" AND "));
}

// The offer's handler among the staff, under the alias s.
QString HandlerJoin() {
    return QStringLiteral("LEFT JOIN HENKKUNTA s ON %1 = %2")
        .arg(SqlColumn(u"s", "HENKKUNTAID"), SqlColumn(u"t", "KASITTELIJAID"));
}

} // namespace

TDR3TarjousAvoimet::TDR3TarjousAvoimet(TVEK3Database* database) : TDR3Raportti(database) {}

void TDR3TarjousAvoimet::Build(const ReportCriteria& criteria) {
    const std::int32_t id = criteria.Picks.empty() ? 0 : criteria.Picks.front().id;
    Build(id, criteria.DateFrom, criteria.DateTo, 0, 0);
}

void TDR3TarjousAvoimet::Build(std::int32_t salespersonId, int offerFrom, int offerTo, int followUpFrom,
                               int followUpTo) {
    Ready = false;
    Totals.fill(0);
    ClearWorkTable();
    store::Connection& connection = Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    store::NamedParams params;
    const QString where = OfferConditions(salespersonId, offerFrom, offerTo, followUpFrom, followUpTo, params);

    // The customer's party row when the offer names a customer, else its name
    // version; a missing row leaves the names empty.
    const QString customer = QStringLiteral("COALESCE(t.SIDOSID, 0) <> 0");
    const auto name = [&](const char* column) {
        return QStringLiteral("COALESCE(CASE WHEN %1 THEN d.%2 ELSE v.%2 END, '')")
            .arg(customer, QLatin1String(column));
    };
    const QString sum = QStringLiteral("(COALESCE(t.TARJOUSYHT, 0) - COALESCE(t.ALVSUMMA, 0))");
    const QString rate = QStringLiteral("COALESCE(t.VALKURSSI, 0)");
    ReportInsert insert(dialect);
    insert.Set("LISTA", QStringLiteral("t.TARJOUSID"));
    insert.Set("TEKSTI4", QStringLiteral("COALESCE(t.TARJOUSNO, '')"));
    insert.Set("LASKUPAIVA", QStringLiteral("t.TARJOUSPAIVA"));
    insert.Set("PAIVA1", QStringLiteral("t.TILAPAIVA"));
    insert.Set("NIMI", name("NIMI"));
    insert.Set("TEKSTI1", name("NIMI2"));
    insert.Set("TEKSTI2", QStringLiteral("COALESCE(p.NIMI, '')"));
    insert.Set("TEKSTI3",
               QStringLiteral("TRIM(TRIM(COALESCE(s.SUKUNIMI, '')) || ' ' || TRIM(COALESCE(s.ETUNIMET, '')))"));
    insert.Set("LASKUSUMMA", QStringLiteral("CASE WHEN %1 > %3 OR %1 < -%3 THEN %2 / %1 ELSE %2 END")
                                 .arg(rate, sum, ReportInsert::Number(kRateZero)));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    insert.Set("SUMMA1", QStringLiteral("COALESCE(t.ALVPROS, 0) / 100.0"));
    params.insert(QStringLiteral("eur"), QStringLiteral("EUR"));
    const QString from = QStringLiteral("TARJOUS t LEFT JOIN SIDOSDET d ON %1 = %2 LEFT JOIN SIDOSNIMI v ON %3 = %4 "
                                        "LEFT JOIN SIDOSHENK p ON %5 = %6 %7 WHERE %8")
                             .arg(SqlColumn(u"d", "SIDOSID"), SqlColumn(u"t", "SIDOSID"),
                                  SqlColumn(u"v", "SIDOSNIMIID"), SqlColumn(u"t", "SIDOSNIMIID"),
                                  SqlColumn(u"p", "SIDOSHENKID"), SqlColumn(u"t", "SIDOSHENKID"), HandlerJoin(), where);
    if (VEKTable.Active())
        VEKTable.Close();
    connection.Execute(insert.Sql(dialect.Table(kReportMemorySchema, TableName), from), params);

    // Each offer whose handler has no staff row is told, as the staff lookup
    // tells it; its handler column stays empty. The lines are the offers
    // listed, one each, so only those with an empty handler column are
    // looked at again, not every offer of the conditions.
    store::Query missing(&connection);
    missing.SetSQL(QStringLiteral("SELECT COUNT(*) AS x_count FROM TARJOUS t %1 WHERE %2 IN (SELECT %3 FROM %4 "
                                  "WHERE %5 IS NULL) AND COALESCE(%6, 0) <> 0 AND %7 IS NULL")
                       .arg(HandlerJoin(), SqlColumn(u"t", "TARJOUSID"), QStringLiteral("LISTA"),
                            dialect.Table(kReportMemorySchema, TableName), QStringLiteral("TEKSTI3"),
                            SqlColumn(u"t", "KASITTELIJAID"), SqlColumn(u"s", "HENKKUNTAID")));
    missing.Open();
    const int unknownHandlers = missing.FieldByName(QStringLiteral("x_count")).AsInteger();
    missing.Close();
    for (int i = 0; i < unknownHandlers; ++i)
        ShowErrorMessage(kTextOnly, QStringLiteral("Henkilöä ei löydy"));

    OpenTable();
    Ready = true;
    SumColumns({{QStringLiteral("LASKUSUMMA")}});
    VEKTable.First();
}

} // namespace orvel
