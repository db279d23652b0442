#pragma once

// What the tests of the report windows share: the windows' session and print
// set-up on a test's store.

#include "core/settings_values.h"
#include "data/frames/table_frame.h"
#include "data/session.h"
#include "shell/lists/grid_print.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/store_fixture.h"

#include <QDir>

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

} // namespace orvel::test
