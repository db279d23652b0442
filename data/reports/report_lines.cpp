#include "data/reports/report_lines.h"

#include "data/frames/database.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/filter.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace orvel {

namespace {

// Lines per insert statement through the cursor on an engine that does not
// batch appends.
constexpr std::size_t kLinesPerStatementWhereRowsGoAlone = 4;
// Lines per statement of WriteByStatements on such an engine and on one that
// batches them. There a statement naming every column of a line, prepared
// anew for each new work table, cost more to parse than to run again.
constexpr std::size_t kStatementLinesWhereRowsGoAlone = 1;
constexpr std::size_t kStatementLinesWhereRowsGoTogether = 16;
// Up to this many lines go through the cursor: its statements name only the
// columns a line sets, and a build of a handful of lines spends more on
// parsing statements and opening the table again than on its lines.
constexpr std::size_t kLinesThroughTheCursor = 16;

// Each work-table column's value of a line in column order, as the
// declaration writes it through the cursor; empty where a column is written
// otherwise (a write of its own, or by hand).
using LineValue = std::function<store::Value(const DO3Raportti&)>;
const std::vector<const LineValue*>& LineValues() {
    static const std::vector<const LineValue*> values = [] {
        std::vector<const LineValue*> found;
        for (const ColumnBinding<DO3Raportti>& binding : RaporttiDeclaration().Bindings()) {
            if (!binding.HasColumn())
                continue;
            if (binding.write || !binding.value)
                return std::vector<const LineValue*>{};
            found.push_back(&binding.value);
        }
        return found;
    }();
    return values;
}

// Whether the lines go into the table's work table by statements of their
// own: a table of the declared layout, whose every column a line's value fills.
bool WritesLinesItself(TDR3Raportti& table) {
    const store::TableDef* layout = table.TableDefinition();
    return !LineValues().empty() && layout != nullptr && RaporttiDeclaration().HasColumnsOf(layout->columns);
}

// "INSERT INTO table (every column) VALUES" with count rows of placeholders.
QString InsertLinesSql(const store::Dialect& dialect, const QString& table, std::size_t count) {
    QStringList columns;
    QStringList marks;
    for (const store::ColumnDef& column : RaporttiDeclaration().Definition().columns) {
        columns << dialect.Quote(column.name);
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList rows;
    for (std::size_t i = 0; i < count; ++i)
        rows << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), rows.join(QStringLiteral(", ")));
}

} // namespace

DO3Raportti* ReportLines::Find(std::int32_t lista, std::int32_t rivi) {
    const auto at = index_.constFind(Key(lista, rivi));
    return at == index_.constEnd() ? nullptr : &lines_[*at];
}

DO3Raportti& ReportLines::Add(const DO3Raportti& line) {
    index_.insert(Key(line.LISTA, line.RIVI), lines_.size());
    DO3Raportti& added = lines_.emplace_back();
    added.Assign(&line);
    return added;
}

void ReportLines::WriteTo(TDR3Raportti& table) {
    table.OpenTable();
    if (lines_.size() > kLinesThroughTheCursor && WritesLinesItself(table)) {
        WriteByStatements(table);
        return;
    }
    // An engine that takes rows alone as cheaply parses a statement of
    // hundreds of lines again at every build (each build's work table is new,
    // which expires the statements that name it), a few milliseconds at a few
    // hundred lines; a statement of a few lines, run again and again, is
    // parsed once.
    const bool fewLinesAStatement = !table.Database->Connection().dialect().BatchesAppends();
    table.VEKTable.SetBatchedAppends(true);
    std::size_t written = 0;
    for (DO3Raportti& line : lines_) {
        if (fewLinesAStatement && written > 0 && written % kLinesPerStatementWhereRowsGoAlone == 0)
            table.VEKTable.FlushAppends();
        ++written;
        if (table.AppendObject(&line) != 0) {
            table.VEKTable.SetBatchedAppends(false);
            throw store::StoreError(store::ErrorCode::General,
                                    QStringLiteral("report line %1;%2 not written").arg(line.LISTA).arg(line.RIVI));
        }
    }
    table.VEKTable.FlushAppends();
    table.VEKTable.SetBatchedAppends(false);
}

void ReportLines::WriteByStatements(TDR3Raportti& table) {
    // Each line's values bound straight to a statement naming every column:
    // through the cursor, each value went through a field looked up, an
    // edit buffer, a queue and a copy, which took a report of a few hundred
    // lines half its build. The values are those the cursor would store,
    // coerced to their columns alike.
    store::Connection& connection = table.Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    const QList<store::ColumnDef>& columns = table.TableDefinition()->columns;
    const QString workTable = dialect.Table(kReportMemorySchema, table.TableName);
    const std::size_t perStatement =
        dialect.BatchesAppends() ? kStatementLinesWhereRowsGoTogether : kStatementLinesWhereRowsGoAlone;
    table.VEKTable.Close();
    store::StatementRef wholeRef;
    QString whole;
    for (std::size_t first = 0; first < lines_.size(); first += perStatement) {
        const std::size_t end = std::min(lines_.size(), first + perStatement);
        const bool full = end - first == perStatement;
        if (full && whole.isEmpty())
            whole = InsertLinesSql(dialect, workTable, perStatement);
        store::StatementLease insert = full ? connection.Prepare(whole, wholeRef)
                                            : connection.Prepare(InsertLinesSql(dialect, workTable, end - first));
        int slot = 0;
        for (std::size_t at = first; at < end; ++at) {
            const DO3Raportti& line = lines_[at];
            for (std::size_t i = 0; i < LineValues().size(); ++i)
                insert->Bind(++slot,
                             store::CoerceToColumn((*LineValues()[i])(line), columns[static_cast<qsizetype>(i)]));
        }
        while (insert->Step()) {
        }
    }
    table.OpenTable();
}

} // namespace orvel
