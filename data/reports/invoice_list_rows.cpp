/*
 * Builds the SQL pieces an invoice list is put together from: date conditions, the key table's
 * FROM item, the conversion to euros and the work-table columns. The caller's select of invoice
 * rows goes through InvoiceRowsInEuros, and the result must stand under the alias o that
 * SetInvoiceColumns reads. Both use :eur, which the caller has to bind.
 */
#include "data/reports/invoice_list_rows.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_insert.h"
#include "platform/store/dialect.h"

namespace orvel {

QStringList InvoiceDateConditions(const QString& dateColumn, const ReportCriteria& criteria, OlderQuery& query) {
    QStringList conditions;
    // A date of 0 leaves that end of the range open; both ends are inclusive.
    if (criteria.DateFrom != 0) {
        conditions << dateColumn + QStringLiteral(" >= :alku");
        query.SetParam(QStringLiteral("alku"), criteria.DateFrom);
    }
    if (criteria.DateTo != 0) {
        conditions << dateColumn + QStringLiteral(" <= :loppu");
        query.SetParam(QStringLiteral("loppu"), criteria.DateTo);
    }
    return conditions;
}

QString InvoiceKeyRowsFrom(const store::Dialect& dialect, const QString& keyTable) {
    return dialect.ByRowIdOnly(QStringLiteral("{%1} k").arg(keyTable));
}

QString InvoiceRowsInEuros(const ReportInsert& insert, const store::Dialect& dialect, const QString& rows) {
    // The factor gets a select of its own because the three sums outside refer to it by name. A
    // rate of twice FimPerEur gives 2.0, so 10.00 becomes 20.00. A null currency counts as not
    // euro and is converted when it has a rate.
    const QString factored =
        QStringLiteral("SELECT r.*, CASE WHEN %1 AND %2 <> :eur THEN r.x_rate / %3 ELSE 1.0 END AS x_factor "
                       "FROM (%4) r")
            .arg(ReportInsert::NotZeroAt(QStringLiteral("r.x_rate"), 5),
                 dialect.Upper(QStringLiteral("COALESCE(r.x_currency, '')")), ReportInsert::Number(FimPerEur), rows);
    return QStringLiteral("SELECT f.*, %1 AS x_sum, %2 AS x_vatsum, %3 AS x_freesum FROM (%4) f")
        .arg(insert.RoundHalfAway(QStringLiteral("f.x_factor * f.x_total"), 2),
             insert.RoundHalfAway(QStringLiteral("f.x_factor * f.x_vat"), 2),
             insert.RoundHalfAway(QStringLiteral("f.x_factor * f.x_free"), 2), factored);
}

void SetInvoiceColumns(ReportInsert& insert) {
    insert.Set("LISTA", QStringLiteral("o.x_list"));
    insert.Set("NIMI", QStringLiteral("o.x_name"));
    insert.Set("LASKUNO", QStringLiteral("o.x_number"));
    insert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    insert.Set("LASKUSUMMA", QStringLiteral("o.x_sum"));
    insert.Set("LASKUTUSKURSSI", QStringLiteral("o.x_rate"));
    insert.Set("VALUUTTA", QStringLiteral(":eur"));
    insert.Set("ALVOSUUS", QStringLiteral("o.x_vatsum"));
    insert.Set("SUMMA1", QStringLiteral("o.x_freesum"));
    // Taken from the amounts already rounded, so the parts add up to LASKUSUMMA: 124.00 with 24.00
    // VAT and 0.00 in x_freesum leaves 100.00.
    insert.Set("SUMMA2", QStringLiteral("o.x_sum - o.x_vatsum - o.x_freesum"));
    insert.Set("SUMMA5", QStringLiteral("o.x_kind"));
    insert.Set("SUMMA6", QStringLiteral("o.x_type"));
}

} // namespace orvel
