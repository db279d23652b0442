#pragma once

// What the tests of the report windows share: the windows' session and print
// set-up on a test's store, and the texts of a window's grid.

#include "core/settings_values.h"
#include "data/frames/table_frame.h"
#include "data/session.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/framework/report_window.h"
#include "shell/lists/grid_print.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/store_fixture.h"

#include <QDir>
#include <QStringList>

#include <memory>

namespace orvel::test {

// While it lives: a session whose frames use the store (making the session
// points them at its own database), the company name the prints carry, the
// work directory "<store>/raportti" and the list print as the print factory.
class ReportWindowsScope {
public:
    explicit ReportWindowsScope(TempDatabase& store) {
        GetSession();
        SetDefaultDatabaseProvider([&store] { return &store.database; });
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
    }
    ~ReportWindowsScope() {
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }
    ReportWindowsScope(const ReportWindowsScope&) = delete;
    ReportWindowsScope& operator=(const ReportWindowsScope&) = delete;

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

// The footer's cells of the first columns (every column for -1).
inline QStringList FooterTexts(TVEK3Rapoform& window, int columns = -1) {
    if (columns < 0)
        columns = window.GridForm->source()->columnCount();
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << window.GridFooter->CellText(column);
    return cells;
}

// The cells of a grid column as the grid shows them.
inline QStringList ColumnTexts(TVEK3Rapoform& window, int column) {
    QStringList cells;
    GridModel* model = window.GridForm->source();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}

} // namespace orvel::test
