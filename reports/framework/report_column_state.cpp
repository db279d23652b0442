/*
 * Changes captions, widths and visibility of grid columns by field name, in two passes: first on a
 * copy of the model's columns, then on the grid itself.
 */
#include "reports/framework/report_column_state.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_window.h"

#include <algorithm>

namespace orvel {

void ApplyReportColumnStates(TVEK3Rapoform& window, const std::vector<ReportColumnState>& states) {
    GridModel* model = window.GridForm->source();
    if (model == nullptr)
        return;
    GridColumns columns = model->Columns();
    const auto indexOf = [&columns](const QString& field) {
        const auto at = std::find_if(columns.begin(), columns.end(),
                                     [&field](const GridColumn& column) { return column.field == field; });
        return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
    };
    std::vector<int> indexes;
    for (const ReportColumnState& state : states) {
        const int index = indexOf(state.field);
        // Stored for unknown fields too, as -1, so that indexes[n] always belongs to states[n] in
        // the second pass.
        indexes.push_back(index);
        if (index < 0)
            continue;
        GridColumn& column = columns[static_cast<std::size_t>(index)];
        if (!state.caption.isEmpty())
            column.caption = state.caption;
        if (state.pixels > 0)
            column.pixels = state.pixels;
    }
    // The columns are moved away here, so indexOf must not be used after this line; the saved
    // indexes serve instead.
    model->SetColumns(std::move(columns));
    window.GridForm->DBGrid->ApplyColumnWidths();
    for (std::size_t n = 0; n < states.size(); ++n) {
        // A state with hidden false shows the column again. If a field is listed twice, the later
        // flag wins.
        if (indexes[n] >= 0)
            window.GridForm->DBGrid->setColumnHidden(indexes[n], states[n].hidden);
    }
}

} // namespace orvel
