#pragma once

// What a report window's grid and footer show, as the user reads them.

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/framework/report_window.h"

#include <QStringList>

namespace orvel::test {

// The cells of one grid column, top to bottom.
inline QStringList GridColumnCells(TVEK3Rapoform& window, int column) {
    QStringList cells;
    GridModel* model = window.GridForm->source();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}

// The footer's cells of the first columns (every column when columns is -1).
inline QStringList FooterCells(TVEK3Rapoform& window, int columns = -1) {
    QStringList cells;
    const int count = columns >= 0 ? columns : window.GridForm->source()->columnCount();
    for (int column = 0; column < count; ++column)
        cells << window.GridFooter->CellText(column);
    return cells;
}

} // namespace orvel::test
