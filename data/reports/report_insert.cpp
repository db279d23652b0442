#include "data/reports/report_insert.h"

#include "data/reports/report_work_table.h"
#include "platform/store/dialect.h"

#include <QStringList>

#include <cmath>

namespace orvel {

namespace {

// The column's value as the cursor stores it: an empty text and a date of 0
// are null (store::CoerceToColumn), and a column given no expression holds
// what a cleared row holds there.
QString StoredReportValue(const store::ColumnDef& column, const QString* expression) {
    switch (column.type) {
    case store::ColumnType::Text:
    case store::ColumnType::Memo:
        return expression != nullptr ? QStringLiteral("NULLIF(%1, '')").arg(*expression) : QStringLiteral("NULL");
    case store::ColumnType::Date:
        return expression != nullptr ? QStringLiteral("NULLIF(%1, 0)").arg(*expression) : QStringLiteral("NULL");
    default:
        return expression != nullptr ? *expression : QStringLiteral("0");
    }
}

} // namespace

void ReportInsert::Set(const char* column, const QString& expression) {
    expressions_.insert(QString::fromLatin1(column), expression);
}

QString ReportInsert::Sql(const QString& workTable, const QString& from) const {
    QStringList columns;
    QStringList values;
    for (const store::ColumnDef& column : RaporttiDeclaration().Definition().columns) {
        columns << dialect_.Quote(column.name);
        const auto it = expressions_.constFind(column.name);
        values << StoredReportValue(column, it != expressions_.cend() ? &*it : nullptr);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(workTable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from);
}

QString ReportInsert::SqlSkippingDuplicates(const QString& workTable, const QString& from) const {
    // Both engines write an upsert clause alike; after a bare FROM item the
    // clause would read as a join's ON, so a WHERE stands between.
    return Sql(workTable, from) + QStringLiteral(" WHERE 1 = 1 ON CONFLICT DO NOTHING");
}

QString ReportInsert::RoundHalfAway(const QString& expression, int decimals) const {
    return dialect_.RoundHalfAway(expression, Number(std::pow(10.0, decimals)));
}

QString ReportInsert::NotZeroAt(const QString& expression, int decimals) {
    // |x| * p is |x * p| exactly: the expression is written once.
    return QStringLiteral("(abs(%1) * %2 > 0.5)").arg(expression, Number(std::pow(10.0, decimals)));
}

QString ReportInsert::Fenced(const QString& select) const {
    return select + dialect_.SubqueryFence();
}

QString ReportInsert::Number(double value) {
    QString text = QString::number(value, 'g', 17);
    // A whole number stays a floating-point literal, so no engine divides integers.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace orvel
