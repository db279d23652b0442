/*
 * Writes lines held in memory into a report's work table, a group of lines per INSERT. The column
 * names are looked up in the declared layout first, and the definitions found there serve both the
 * casts in the SQL and the coercion of the values bound. ReportInsert builds the statement over a
 * VALUES list of placeholders, then valuesOf is called line by line to fill them.
 */
#include "data/reports/report_line_values.h"

#include "data/reports/report_insert.h"
#include "data/reports/report_work_table.h"
#include "data/session.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <algorithm>

namespace orvel {

void InsertReportLines(TDR3Raportti& table, std::span<const char* const> columns, std::size_t lines,
                       const std::function<void(std::size_t line, ReportLineValues& values)>& valuesOf,
                       std::size_t linesPerStatement) {
    store::Connection& connection = table.Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    const store::TableDef& layout = RaporttiDeclaration().Definition();
    ReportInsert insert(dialect);
    QStringList marks;
    std::vector<const store::ColumnDef*> definitions;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const int at = layout.ColumnIndex(QString::fromLatin1(columns[column]));
        // Thrown before the cursor is closed or a line is written, so an unknown name leaves the
        // work table as it was.
        if (at < 0)
            throw store::StoreError(store::ErrorCode::UnknownField, QString::fromLatin1(columns[column]));
        const store::ColumnDef& definition = layout.columns[at];
        definitions.push_back(&definition);
        // The engine names the columns of a VALUES list column1, column2 and so on, counted from
        // one.
        const QString value = QStringLiteral("v.column%1").arg(column + 1);
        // A column of VALUES whose every value is null would be read by a
        // server as text, which no number or date column takes.
        const bool text = definition.type == store::ColumnType::Text || definition.type == store::ColumnType::Memo;
        insert.Set(columns[column],
                   text ? value : QStringLiteral("CAST(%1 AS %2)").arg(value, dialect.ColumnType(definition)));
        marks << QStringLiteral("?");
    }
    const QString workTable = dialect.Table(kReportMemorySchema, table.TableName);
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto statement = [&](std::size_t count) {
        QStringList rows;
        for (std::size_t i = 0; i < count; ++i)
            rows << row;
        return insert.Sql(workTable, QStringLiteral("(VALUES %1) v").arg(rows.join(QStringLiteral(", "))));
    };
    const QString whole = statement(linesPerStatement);
    // The cursor stays closed on return, even when lines is 0; a caller that reads on opens it
    // again.
    if (table.VEKTable.Active())
        table.VEKTable.Close();
    store::StatementRef wholeRef;
    // Ten lines at four a statement run the whole text twice and a shorter one for the last two.
    // linesPerStatement must be above 0, or first never advances.
    for (std::size_t first = 0; first < lines; first += linesPerStatement) {
        const std::size_t end = std::min(lines, first + linesPerStatement);
        store::StatementLease insertLines = end - first == linesPerStatement
                                                ? connection.Prepare(whole, wholeRef)
                                                : connection.Prepare(statement(end - first));
        // Made anew for each statement, so binding starts at the first placeholder again. valuesOf
        // must give one value per column: one too few shifts the rest of the statement.
        ReportLineValues values(*insertLines, definitions);
        for (std::size_t line = first; line < end; ++line)
            valuesOf(line, values);
        while (insertLines->Step()) {
        }
    }
}

} // namespace orvel
