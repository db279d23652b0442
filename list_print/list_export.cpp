/*
 * Copies a list into one sheet in a single walk of the dataset, writing cells and adding up totals
 * on the way. The walk leaves the dataset past its last row; keeping the current row and pausing
 * repaints are up to the caller.
 */
#include "list_print/list_export.h"

#include "core/money.h"
#include "platform/sheet/sheet.h"
#include "platform/sheet/xlsx_writer.h"

namespace orvel {

void WriteListSpreadsheet(const QString& path, const SRAPTULAsetus& settings, const ListGrid& grid,
                          ListDataset& dataset, const std::array<int, 6>& totals) {
    const QList<ListColumn> columns = grid.Columns();
    // The size is a divisor below, and a grid may report 0 or less.
    const int gridFont = grid.FontPointSize() > 0 ? grid.FontPointSize() : 8;
    // Maps sheet columns to grid columns: with grid columns 0 and 2 visible, sheet column 1 reads
    // grid column 2.
    QList<int> visible;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].visible)
            visible.append(i);
    }

    XlsxWriter writer(path);
    writer.AddSheet(settings.Title);
    for (int c = 0; c < visible.size(); ++c) {
        // A 64 pixel column becomes about 9.1 characters at 8 pt and 4.6 at 16 pt.
        const ListColumn& column = columns[visible[c]];
        // Grid pixels to spreadsheet characters (about 7 pixels each at 8 pt).
        writer.SetColumnWidth(c, std::max(4.0, column.width * 8.0 / gridFont / 7.0));
        writer.WriteHeading(0, c, column.caption);
    }

    std::array<double, 6> sums{};
    const bool withTotals = totals[0] != 0;
    int row = 1;
    for (bool more = dataset.First(); more; more = dataset.Next(), ++row) {
        for (int c = 0; c < visible.size(); ++c) {
            const int index = visible[c];
            const ListColumn& column = columns[index];
            switch (column.kind) {
            case ColumnKind::Number: {
                const QVariant value = dataset.Value(index);
                // A missing number leaves the cell blank instead of showing 0.
                if (value.isValid() && !value.isNull())
                    writer.WriteNumber(row, c, ListNumber(value), column.decimals);
                break;
            }
            case ColumnKind::Date: {
                const QDate date = ListDate(dataset.Value(index));
                if (date.isValid())
                    writer.WriteDate(row, c, DayNumberFromDate(date));
                break;
            }
            case ColumnKind::Text:
                writer.WriteText(row, c, dataset.Text(index, column));
                break;
            }
        }
        if (withTotals) {
            for (size_t t = 0; t < totals.size(); ++t) {
                // Entries are 1-based positions that count hidden columns; 0 means unused. Each
                // row is rounded before adding, so 0.125 twice sums to 0.26, not 0.25.
                if (totals[t] > 0 && totals[t] <= columns.size())
                    sums[t] += RoundHalfAway(ListNumber(dataset.Value(totals[t] - 1)), 2);
            }
        }
    }
    // The loop leaves row on the first free line, which is 1 when there were no data rows.
    if (withTotals) {
        writer.WriteHeading(row, 0, QStringLiteral("Yhteensä"));
        for (size_t t = 0; t < totals.size(); ++t) {
            // A total of a hidden column was summed but has no sheet column, so it is not written.
            // The last rounding removes binary residue of the additions.
            const int position = visible.indexOf(totals[t] - 1);
            if (totals[t] > 0 && position >= 0)
                writer.WriteNumber(row, position, RoundHalfAway(sums[t], 2), 2);
        }
    }
    writer.Close();
}

} // namespace orvel
