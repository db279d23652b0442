#include "data/reports/report_line_values.h"

#include "data/reports/report_insert.h"
#include "data/reports/report_work_table.h"
#include "data/session.h"

#include <QStringList>

#include <algorithm>

namespace orvel {

void InsertReportLines(TDR3Raportti& table, std::span<const char* const> columns, std::size_t lines,
                       const std::function<void(std::size_t line, ReportLineValues& values)>& valuesOf,
                       std::size_t linesPerStatement) {
    store::Connection& connection = table.Database->Connection();
    ReportInsert insert(connection.dialect());
    QStringList marks;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        insert.Set(columns[column], QStringLiteral("v.column%1").arg(column + 1));
        marks << QStringLiteral("?");
    }
    const QString workTable = connection.dialect().Table(kReportMemorySchema, table.TableName);
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto statement = [&](std::size_t count) {
        QStringList rows;
        for (std::size_t i = 0; i < count; ++i)
            rows << row;
        return insert.Sql(workTable, QStringLiteral("(VALUES %1) v").arg(rows.join(QStringLiteral(", "))));
    };
    const QString whole = statement(linesPerStatement);
    if (table.VEKTable.Active())
        table.VEKTable.Close();
    store::StatementRef wholeRef;
    for (std::size_t first = 0; first < lines; first += linesPerStatement) {
        const std::size_t end = std::min(lines, first + linesPerStatement);
        store::StatementLease insertLines = end - first == linesPerStatement
                                                ? connection.Prepare(whole, wholeRef)
                                                : connection.Prepare(statement(end - first));
        ReportLineValues values(*insertLines);
        for (std::size_t line = first; line < end; ++line)
            valuesOf(line, values);
        while (insertLines->Step()) {
        }
    }
}

} // namespace orvel
