#include "data/reports/sales_document_amounts.h"

#include "core/settings_values.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/report_insert.h"
#include "data/sales/sales_tables.h"

namespace orvel {

QString SalesDocumentAmountColumns(const ReportInsert& insert, QStringView alias) {
    using M = MyyntilaColumns;
    return QStringLiteral("%1 AS x_total, %2 AS x_vat, %3 AS x_margin, %4 AS x_rate")
        .arg(SqlColumn(alias, M::Tilausyht), SqlColumn(alias, M::Alvosuus), SqlColumn(alias, M::Katemk),
             insert.RoundHalfAway(SqlColumn(alias, M::Laskutuskurssi), 5));
}

QString SalesDocumentAmounts(const ReportInsert& insert, const QString& rows) {
    const QString fim = ReportInsert::Number(FimPerEur);
    const QString hasRate = ReportInsert::NotZeroAt(QStringLiteral("r.x_rate"), 5);
    const QString euros =
        QStringLiteral("SELECT r.*, %1 AS x_vatsum, %2 AS x_gross, %3 AS x_marginsum FROM (%4) r")
            .arg(insert.RoundHalfAway(
                     QStringLiteral("(CASE WHEN %1 THEN r.x_vat * r.x_rate ELSE 0.0 END) / %2").arg(hasRate, fim), 2),
                 insert.RoundHalfAway(
                     QStringLiteral("(CASE WHEN %1 THEN r.x_total * r.x_rate ELSE 0.0 END) / %2").arg(hasRate, fim), 2),
                 insert.RoundHalfAway(QStringLiteral("r.x_margin / %1").arg(fim), 2), rows);
    return QStringLiteral("SELECT e.*, e.x_gross - e.x_vatsum AS x_sum FROM (%1) e").arg(euros);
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

} // namespace orvel
