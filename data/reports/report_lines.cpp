#include "data/reports/report_lines.h"

#include "data/frames/database.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/filter.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <algorithm>
#include <array>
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

// A line's value of one work-table column, as the declaration's column hands
// it to the cursor (a date of 0 as none), before the column's coercion.
using LineValue = store::Value (*)(const DO3Raportti&);

template <std::int32_t DO3Raportti::*M> store::Value LineIntegerOf(const DO3Raportti& line) {
    return store::Value(static_cast<std::int64_t>(line.*M));
}
template <std::int32_t DO3Raportti::*M> store::Value LineDateOf(const DO3Raportti& line) {
    return line.*M == 0 ? store::Value() : store::Value(line.*M);
}
template <double DO3Raportti::*M> store::Value LineFloatOf(const DO3Raportti& line) {
    return store::Value(line.*M);
}
template <QString DO3Raportti::*M> store::Value LineTextOf(const DO3Raportti& line) {
    return store::Value(line.*M);
}

struct LineColumn {
    const char* name;
    LineValue value;
};

// The work table's columns in the declaration's order (RaporttiDeclaration).
constexpr std::array<LineColumn, 24> kLineColumns{{
    {"LISTA", LineIntegerOf<&DO3Raportti::LISTA>},
    {"RIVI", LineIntegerOf<&DO3Raportti::RIVI>},
    {"NIMI", LineTextOf<&DO3Raportti::NIMI>},
    {"LASKUNO", LineIntegerOf<&DO3Raportti::LASKUNO>},
    {"LASKUPAIVA", LineDateOf<&DO3Raportti::LASKUPAIVA>},
    {"LASKUSUMMA", LineFloatOf<&DO3Raportti::LASKUSUMMA>},
    {"LASKUTUSKURSSI", LineFloatOf<&DO3Raportti::LASKUTUSKURSSI>},
    {"VALUUTTA", LineTextOf<&DO3Raportti::VALUUTTA>},
    {"KERROIN", LineFloatOf<&DO3Raportti::KERROIN>},
    {"ALVOSUUS", LineFloatOf<&DO3Raportti::ALVOSUUS>},
    {"SUMMA1", LineFloatOf<&DO3Raportti::SUMMA1>},
    {"SUMMA2", LineFloatOf<&DO3Raportti::SUMMA2>},
    {"SUMMA3", LineFloatOf<&DO3Raportti::SUMMA3>},
    {"SUMMA4", LineFloatOf<&DO3Raportti::SUMMA4>},
    {"SUMMA5", LineFloatOf<&DO3Raportti::SUMMA5>},
    {"SUMMA6", LineFloatOf<&DO3Raportti::SUMMA6>},
    {"LUKU1", LineIntegerOf<&DO3Raportti::LUKU1>},
    {"LUKU2", LineIntegerOf<&DO3Raportti::LUKU2>},
    {"LUKU3", LineIntegerOf<&DO3Raportti::LUKU3>},
    {"TEKSTI1", LineTextOf<&DO3Raportti::TEKSTI1>},
    {"TEKSTI2", LineTextOf<&DO3Raportti::TEKSTI2>},
    {"TEKSTI3", LineTextOf<&DO3Raportti::TEKSTI3>},
    {"TEKSTI4", LineTextOf<&DO3Raportti::TEKSTI4>},
    {"PAIVA1", LineDateOf<&DO3Raportti::PAIVA1>},
}};

// Whether the columns are those of kLineColumns, in its order.
bool AreLineColumns(const QList<store::ColumnDef>& columns) {
    if (columns.size() != static_cast<qsizetype>(kLineColumns.size()))
        return false;
    for (std::size_t i = 0; i < kLineColumns.size(); ++i)
        if (columns[static_cast<qsizetype>(i)].name != QLatin1String(kLineColumns[i].name))
            return false;
    return true;
}

// Whether the lines go into the table's work table by statements of their
// own: a table of the declared layout, written as the declaration writes it.
bool WritesLinesItself(TDR3Raportti& table) {
    static const bool declared = AreLineColumns(RaporttiDeclaration().Definition().columns);
    const store::TableDef* layout = table.TableDefinition();
    return declared && layout != nullptr && AreLineColumns(layout->columns);
}

// "INSERT INTO table (every column) VALUES" with count rows of placeholders.
QString InsertLinesSql(const store::Dialect& dialect, const QString& table, std::size_t count) {
    QStringList columns;
    QStringList marks;
    for (const LineColumn& column : kLineColumns) {
        columns << dialect.Quote(QLatin1String(column.name));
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
            for (std::size_t i = 0; i < kLineColumns.size(); ++i)
                insert->Bind(++slot,
                             store::CoerceToColumn(kLineColumns[i].value(line), columns[static_cast<qsizetype>(i)]));
        }
        while (insert->Step()) {
        }
    }
    table.OpenTable();
}

} // namespace orvel
