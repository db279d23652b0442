#pragma once

#include "data/reports/report_row.h"

#include <QHash>

#include <cstdint>
#include <deque>

namespace orvel {

class TDR3Raportti;

// The lines of a report gathered in memory while its source rows are read, in
// the order they are first made, each found again by its work-table key
// LISTA;RIVI, and written into the work table in one go at the end. A build
// that merges many rows into few lines then reads and writes no work-table
// row per source row.
class ReportLines {
public:
    // The line of that key; null when there is none.
    DO3Raportti* Find(std::int32_t lista, std::int32_t rivi);
    // A copy of line as a new line under its own key (a key held already is
    // the caller's fault: the write would refuse it).
    DO3Raportti& Add(const DO3Raportti& line);
    std::size_t Size() const { return lines_.size(); }

    // Appends every line to the open work table of table. A line the table
    // refuses throws the store's error, with the lines before it written.
    void WriteTo(TDR3Raportti& table);

private:
    // WriteTo of a work table of the declared layout.
    void WriteByStatements(TDR3Raportti& table);
    static std::int64_t Key(std::int32_t lista, std::int32_t rivi) {
        return (static_cast<std::int64_t>(lista) << 32) | static_cast<std::uint32_t>(rivi);
    }
    std::deque<DO3Raportti> lines_;
    QHash<std::int64_t, std::size_t> index_;
};

} // namespace orvel
