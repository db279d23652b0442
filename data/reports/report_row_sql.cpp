#include "data/reports/report_row_sql.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/reports/report_insert.h"

namespace orvel {

namespace {

// A constant as a double: a server would otherwise multiply 0.001 by an
// integer column exactly, in decimals, and give another last bit than C++.
QString Double(double value) {
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(ReportInsert::Number(value));
}

// x negated on a credit row (Kerroin below 0), as the fill's signed() does.
QString CreditSigned(const QString& alias, const QString& x) {
    return QStringLiteral("(CASE WHEN %1.x_mult < 0 THEN -(%2) ELSE (%2) END)").arg(alias, x);
}

} // namespace

QString DiscountTermsTable(OlderQuery& query, const QStringList& discountTexts) {
    QStringList terms;
    for (const QString& text : discountTexts) {
        const DiscountTerms read = ReadDiscountText(text);
        if (read.kind == DiscountTerms::None)
            continue;
        const QString n = QString::number(terms.size());
        terms << QStringLiteral("(:dt%1, :dk%1, :df%1, :da%1, :db%1)").arg(n);
        query.SetParam(QStringLiteral("dt") + n, text);
        query.SetParam(QStringLiteral("dk") + n, static_cast<int>(read.kind));
        query.SetParam(QStringLiteral("df") + n, read.factor);
        query.SetParam(QStringLiteral("da") + n, read.a);
        query.SetParam(QStringLiteral("db") + n, read.b);
    }
    if (terms.isEmpty())
        return {};
    return QStringLiteral("(SELECT column1 AS dt, column2 AS dk, column3 AS df, column4 AS da, column5 AS db "
                          "FROM (VALUES %1) v) t")
        .arg(terms.join(QStringLiteral(", ")));
}

QString DiscountOfTerms(const QString& price) {
    return QStringLiteral("CASE WHEN t.dk = %1 THEN %3 * t.df WHEN t.dk = %2 THEN %3 * t.da / 100.0 + "
                          "(%3 - %3 * t.da / 100.0) * t.db / 100.0 ELSE 0.0 END")
        .arg(static_cast<int>(DiscountTerms::Percent))
        .arg(static_cast<int>(DiscountTerms::Stacked))
        .arg(price);
}

QString SalesRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                        const QStringList& discountTexts) {
    const auto cents = [&insert](const QString& x) { return insert.RoundHalfAway(x, 2); };
    const QString fim = ReportInsert::Number(FimPerEur);

    // SUMMA2 in markkas: the unit price without VAT and the recycling fee
    // times |Kerroin|. Each layer below computes what the next names more than
    // once; a value named once is written in place, so no layer copies every
    // row only to add it.
    const QString net =
        QStringLiteral("CASE WHEN a.x_vatpm = 0 THEN a.x_price ELSE a.x_price / (%1 * a.x_vatpm + 1.0) END")
            .arg(Double(0.001));
    const QString unit =
        QStringLiteral("SELECT a.*, %1 AS x_s2 FROM (%2) a")
            .arg(cents(CreditSigned(QStringLiteral("a"),
                                    QStringLiteral("abs(a.x_mult) * abs(%1) - abs(a.x_mult) * a.x_fee").arg(net))),
                 insert.Fenced(rows));

    // The discount of each text read once here, as DiscountFromText reads it,
    // and applied to every row's price by the statement.
    const QString terms = DiscountTermsTable(query, discountTexts);
    const QString discount = terms.isEmpty() ? QStringLiteral("0.0") : cents(DiscountOfTerms(QStringLiteral("c.x_s2")));
    const QString lessDiscount =
        QStringLiteral("SELECT c.*, %1 AS x_s3 FROM (%2) c%3")
            .arg(cents(CreditSigned(QStringLiteral("c"), QStringLiteral("abs(c.x_s2) - abs(%1)").arg(discount))),
                 insert.Fenced(unit),
                 terms.isEmpty() ? QString() : QStringLiteral(" LEFT JOIN %1 ON t.dt = c.x_discount").arg(terms));

    // The row net, and the margin against the purchase price in markkas (a
    // euro purchase price is turned into markkas first).
    const QString margin =
        QStringLiteral("abs(e.x_qty) * (abs(e.x_s3) - CASE WHEN e.x_euro <> 0 THEN e.x_cost * %1 ELSE e.x_cost END)")
            .arg(fim);
    const QString rowNet =
        QStringLiteral("SELECT e.*, %1 AS x_s4, %2 AS x_s5 FROM (%3) e")
            .arg(cents(CreditSigned(QStringLiteral("e"), QStringLiteral("abs(e.x_qty * e.x_s3)"))),
                 cents(QStringLiteral("CASE WHEN e.x_mult < 0 OR e.x_qty < 0 THEN -(%1) ELSE (%1) END").arg(margin)),
                 insert.Fenced(lessDiscount));

    // The margin per cent in markkas, then every amount in euros.
    return QStringLiteral("SELECT f.*, f.x_qty AS s1, %1 AS s2, %2 AS s3, %3 AS s4, %4 AS s5, %5 AS s6 FROM (%6) f")
        .arg(cents(QStringLiteral("f.x_s2 / ") + fim), cents(QStringLiteral("f.x_s3 / ") + fim),
             cents(QStringLiteral("f.x_s4 / ") + fim), cents(QStringLiteral("f.x_s5 / ") + fim),
             cents(QStringLiteral("CASE WHEN %1 THEN f.x_s5 / abs(f.x_s4) * 100.0 ELSE 0.0 END")
                       .arg(ReportInsert::NotZeroAt(QStringLiteral("f.x_s4"), 2))),
             insert.Fenced(rowNet));
}

QString PurchaseRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                           const QStringList& discountTexts) {
    const int decimals = Settings().PurchasePriceDecimals;
    const auto price = [&insert, decimals](const QString& x) { return insert.RoundHalfAway(x, decimals); };

    // SUMMA2: the unit price without VAT, the per cent being x_vat / 10.
    const QString net =
        QStringLiteral("CASE WHEN a.x_vat = 0 THEN a.x_price ELSE a.x_price / (%1 * (a.x_vat / %2) + 1.0) END")
            .arg(Double(0.01), Double(10.0));
    const QString unit =
        QStringLiteral("SELECT a.*, %1 AS x_s2 FROM (%2) a")
            .arg(price(CreditSigned(QStringLiteral("a"), QStringLiteral("abs(%1)").arg(net))), insert.Fenced(rows));

    // SUMMA3: less the discount of its text, read once per text.
    const QString terms = DiscountTermsTable(query, discountTexts);
    const QString discount = terms.isEmpty() ? QStringLiteral("0.0") : price(DiscountOfTerms(QStringLiteral("c.x_s2")));
    const QString lessDiscount =
        QStringLiteral("SELECT c.*, %1 AS x_s3 FROM (%2) c%3")
            .arg(price(CreditSigned(QStringLiteral("c"), QStringLiteral("abs(c.x_s2) - abs(%1)").arg(discount))),
                 insert.Fenced(unit),
                 terms.isEmpty() ? QString() : QStringLiteral(" LEFT JOIN %1 ON t.dt = c.x_discount").arg(terms));

    // SUMMA4: the row net in cents.
    return QStringLiteral("SELECT e.*, e.x_qty AS s1, e.x_s2 AS s2, e.x_s3 AS s3, %1 AS s4 FROM (%2) e")
        .arg(insert.RoundHalfAway(CreditSigned(QStringLiteral("e"), QStringLiteral("abs(e.x_qty * e.x_s3)")), 2),
             insert.Fenced(lessDiscount));
}

} // namespace orvel
