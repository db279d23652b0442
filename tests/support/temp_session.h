#pragma once

#include "core/settings_values.h"
#include "data/session.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvel::test {

// A program start in a temporary directory with no session yet: the start
// directory and the setting defaults follow the directory, the sales data
// directory "<dir>/myynti" exists and the work directory is "<dir>/raportti".
// The first GetSession connects its store there; the session is freed again
// when the object goes. Defined inline so that only
// test programs linking orvel_data use it.
class TempSession {
    TempDataDir dir_;
    StartDirectoryGuard start_{dir_.path()};

public:
    TempSession() {
        FreeSession();
        Settings().SalesDirectory = dir_.filePath(QStringLiteral("myynti"));
        Settings().WorkDirectory = dir_.filePath(QStringLiteral("raportti"));
        EXPECT_TRUE(QDir().mkpath(Settings().SalesDirectory));
    }
    ~TempSession() { FreeSession(); }
    TempSession(const TempSession&) = delete;
    TempSession& operator=(const TempSession&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
};

} // namespace orvel::test
