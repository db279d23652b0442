#pragma once

#include "core/settings_values.h"
#include "data/registers/register_registries.h"
#include "data/registers/standard_number_series.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvel::test {

// A fresh data set with its number series, for offer windows driven offscreen.
class OfferEditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestEngine();
        FreeSession();
        ResetRegisterRegistries();
        Settings().SalesDirectory = dir_.path() + QStringLiteral("/myynti");
        Settings().WorkDirectory = dir_.path() + QStringLiteral("/raportti");
        ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
        CreateDataSet(Settings().SalesDirectory);
        ASSERT_EQ(PrepareNumberSeries(GetSession()->GetDatabase()), 0);
    }
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
    }

    TempDataDir dir_;
    StartDirectoryGuard start_{dir_.path()};
    ScriptedPresenter presenter_;
};

} // namespace orvel::test
