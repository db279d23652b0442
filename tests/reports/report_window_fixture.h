#pragma once

// A report window over the older tables of a fresh store: the session and its
// database, a work directory for the spreadsheets, the list print factory with
// its output recorded, and the grid's cells and footer as the user reads them.

#include "core/settings_values.h"
#include "data/session.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/framework/report_window.h"
#include "shell/lists/grid_print.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"

#include <QDir>
#include <QStringList>

#include <memory>

namespace orvel::test {

class ReportWindowFixture : public OlderFamilyTest {
protected:
    static QStringList Footer(TVEK3Rapoform& window, int columns = -1) { return FooterCells(window, columns); }
    static QStringList Column(TVEK3Rapoform& window, int column) { return GridColumnCells(window, column); }
    // The cells of one grid row, left to right.
    static QStringList Row(TVEK3Rapoform& window, int row) {
        QStringList cells;
        GridModel* model = window.GridForm->source();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->data(model->index(row, column)).toString();
        return cells;
    }

    ReportWindowsScope windows{store};
    OutputScope printed;
};

} // namespace orvel::test
