#include "data/reports/report_insert.h"

#include "data/reports/report_work_table.h"
#include "platform/store/dialect.h"

#include <QStringList>

#include <cmath>

namespace orvel {

void ReportInsert::Set(const char* column, const QString& expression) {
    expressions_.insert(QString::fromLatin1(column), expression);
}

QString ReportInsert::Sql(const QString& workTable, const QString& from) const {
    QStringList columns;
    QStringList values;
    for (const store::ColumnDef& column : RaporttiDeclaration().Definition().columns) {
        columns << dialect_.Quote(column.name);
        const auto it = expressions_.constFind(column.name);
        if (it != expressions_.cend())
            values << *it;
        else if (column.type == store::ColumnType::Text)
            values << QStringLiteral("''");
        else
            values << QStringLiteral("0");
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(workTable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from);
}

QString ReportInsert::RoundHalfAway(const QString& expression, int decimals) const {
    const QString p = Number(std::pow(10.0, decimals));
    const QString e = QStringLiteral("(%1)").arg(expression);
    return QStringLiteral("(CASE WHEN %1 > 0 THEN %2 / %3 WHEN %1 < 0 THEN %4 / %3 ELSE 0.0 END)")
        .arg(e, dialect_.Truncate(e + QStringLiteral(" * ") + p + QStringLiteral(" + 0.5")), p,
             dialect_.Truncate(e + QStringLiteral(" * ") + p + QStringLiteral(" - 0.5")));
}

QString ReportInsert::NotZeroAt(const QString& expression, int decimals) {
    const QString shifted = QStringLiteral("(%1) * %2").arg(expression, Number(std::pow(10.0, decimals)));
    return QStringLiteral("(%1 > 0.5 OR %1 < -0.5)").arg(shifted);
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
