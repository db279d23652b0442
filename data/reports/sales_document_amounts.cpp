#include "data/reports/sales_document_amounts.h"

#include "core/settings_values.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/report_insert.h"
#include "data/sales/sales_tables.h"

namespace orvel {

namespace {

// The header's rate rounded to 5 decimals, from its column under alias.
QString RoundedRate(const ReportInsert& insert, QStringView alias) {
    return insert.RoundHalfAway(SqlColumn(alias, MyyntilaColumns::Laskutuskurssi), 5);
}

// x_vatsum, x_gross and x_marginsum over the header's VAT, total, margin and
// rounded rate; hasRate tells whether that rate is not zero at 5 decimals.
QString EuroAmounts(const ReportInsert& insert, const QString& vat, const QString& total, const QString& margin,
                    const QString& rate, const QString& hasRate) {
    const QString fim = ReportInsert::Number(FimPerEur);
    // Without a rate an amount counts as 0. A finite amount times a zero rate
    // is a zero already (a negative zero rounds to 0 at cents), so the rate
    // is tested only where the product is null: a null amount or rate. Where
    // the rate is computed anew at each place that names it, a document
    // computes it twice less than with the test in front.
    const auto atRate = [&](const QString& amount) {
        return insert.RoundHalfAway(QStringLiteral("COALESCE(%1 * %2, CASE WHEN %3 THEN NULL ELSE 0.0 END) / %4")
                                        .arg(amount, rate, hasRate, fim),
                                    2);
    };
    return QStringLiteral("%1 AS x_vatsum, %2 AS x_gross, %3 AS x_marginsum")
        .arg(atRate(vat), atRate(total), insert.RoundHalfAway(QStringLiteral("%1 / %2").arg(margin, fim), 2));
}

} // namespace

QString SalesDocumentAmountColumns(const ReportInsert& insert, QStringView alias) {
    using M = MyyntilaColumns;
    return QStringLiteral("%1 AS x_total, %2 AS x_vat, %3 AS x_margin, %4 AS x_rate")
        .arg(SqlColumn(alias, M::Tilausyht), SqlColumn(alias, M::Alvosuus), SqlColumn(alias, M::Katemk),
             RoundedRate(insert, alias));
}

QString SalesDocumentAmounts(const ReportInsert& insert, const QString& rows) {
    const QString euros = QStringLiteral("SELECT r.*, %1 FROM (%2) r")
                              .arg(EuroAmounts(insert, QStringLiteral("r.x_vat"), QStringLiteral("r.x_total"),
                                               QStringLiteral("r.x_margin"), QStringLiteral("r.x_rate"),
                                               ReportInsert::NotZeroAt(QStringLiteral("r.x_rate"), 5)),
                                   rows);
    return SalesDocumentSum(euros);
}

QString SalesDocumentEuroColumns(const ReportInsert& insert, QStringView alias) {
    using M = MyyntilaColumns;
    const QString rate = RoundedRate(insert, alias);
    // Rounded to 5 decimals, the rate is zero at 5 decimals exactly when it
    // is 0, which is the shorter test where the rate is computed anew in it.
    const QString hasRate = QStringLiteral("(%1 <> 0.0)").arg(rate);
    return QStringLiteral("%1 AS x_rate, %2")
        .arg(rate, EuroAmounts(insert, SqlColumn(alias, M::Alvosuus), SqlColumn(alias, M::Tilausyht),
                               SqlColumn(alias, M::Katemk), rate, hasRate));
}

QString SalesDocumentSum(const QString& rows) {
    return QStringLiteral("SELECT e.*, e.x_gross - e.x_vatsum AS x_sum FROM (%1) e").arg(rows);
}

void SetSalesDocumentColumns(ReportInsert& insert) {
    insert.Set("LASKUTUSKURSSI", QStringLiteral("o.x_rate"));
    insert.Set("ALVOSUUS", QStringLiteral("o.x_vatsum"));
    insert.Set("LASKUSUMMA", QStringLiteral("o.x_sum"));
    insert.Set("SUMMA1", QStringLiteral("o.x_marginsum"));
}

QString MarginPercent(const QString& margin, const QString& base) {
    return QStringLiteral("CASE WHEN %1 THEN %2 * 100.0 / abs(%3) ELSE 0.0 END")
        .arg(ReportInsert::NotZeroAt(base, 2), margin, base);
}

QString CustomerGroupOfNumber(const QString& number) {
    using A = AsiakasColumns;
    return QStringLiteral("COALESCE((SELECT %1 FROM %2 a WHERE %3 = %4 ORDER BY %5 LIMIT 1), 0)")
        .arg(SqlColumn(u"a", A::SIDOSLAJITUNNUS), QStringLiteral("ASIAKAS"), SqlColumn(u"a", A::ASIAKASNO), number,
             SqlColumn(u"a", A::TILA));
}

QString LiveCustomerJoin(const QString& number) {
    using A = AsiakasColumns;
    return QStringLiteral(" LEFT JOIN ASIAKAS c ON %1 = %2 AND %3 = 0")
        .arg(SqlColumn(u"c", A::ASIAKASNO), number, SqlColumn(u"c", A::TILA));
}

QString LiveCustomerGroupOf(const QString& number) {
    return QStringLiteral("COALESCE(%1, %2)")
        .arg(SqlColumn(u"c", AsiakasColumns::SIDOSLAJITUNNUS), CustomerGroupOfNumber(number));
}

} // namespace orvel
