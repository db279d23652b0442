#include "data/reports/report_lines.h"

#include "data/frames/database.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

namespace orvel {

namespace {

// Lines per insert statement on an engine that does not batch appends.
constexpr std::size_t kLinesPerStatementWhereRowsGoAlone = 4;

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

} // namespace orvel
