#pragma once

#include "list_print/list_grid.h"
#include "list_print/list_print_settings.h"

#include <QString>

#include <array>

namespace orvel {

// Writes the list as an .xlsx file: the visible columns on one line, a bold
// heading row of their captions, one row per data row (numbers as numbers,
// dates as dates, texts as the grid shows them), and when totals[0] is not 0 a
// last row "Yhteensä" with each total (rounded halves away from zero to 2
// decimals per row, as the printed list sums them). Column widths follow the
// grid's. The sheet is named after the title. Throws SheetError.
void WriteListSpreadsheet(const QString& path, const SRAPTULAsetus& settings, const ListGrid& grid,
                          ListDataset& dataset, const std::array<int, 6>& totals);

} // namespace orvel
