#include "data/reports/report_lines.h"

#include "data/reports/report_work_table.h"
#include "platform/store/store_error.h"

namespace orvel {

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
    table.VEKTable.SetBatchedAppends(true);
    for (DO3Raportti& line : lines_) {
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
