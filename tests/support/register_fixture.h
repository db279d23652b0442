#pragma once

#include "data/frames/table_frame.h"
#include "data/products/stock_save.h"
#include "data/registers/number_series.h"
#include "data/registers/register_registries.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {

// A fresh newer-store database as the session's, empty register registries,
// message boxes recorded by a scripted presenter, and number-series and
// stock-row waits that only record their length (tests never sleep). Defined
// inline so that only test programs linking orvel_data use it.
class RegisterFixture : public ::testing::Test {
protected:
    RegisterFixture() {
        SetDefaultDatabaseProvider([this] { return &store.database; });
        ResetRegisterRegistries();
        previousWait_ = SetNumberSeriesWait([this](int ms) {
            waits.push_back(ms);
            if (onWait) {
                onWait(static_cast<int>(waits.size()));
            }
        });
        previousStockWait_ = SetStockRowWait([this](int ms) { stockWaits.push_back(ms); });
    }
    ~RegisterFixture() override {
        ResetRegisterRegistries();
        SetStockRowWait(previousStockWait_);
        SetNumberSeriesWait(previousWait_);
        SetDefaultDatabaseProvider({});
    }

    TVEK3Database& database() { return store.database; }

    TempDatabase store;
    ScriptedPresenter presenter;
    // The length of every number-series wait, in order.
    std::vector<int> waits;
    // Called after each wait with the number of waits so far.
    std::function<void(int)> onWait;
    // The length of every wait for a product row that another copy holds.
    std::vector<int> stockWaits;

private:
    NumberSeriesWait previousWait_;
    StockRowWait previousStockWait_;
};

} // namespace orvel::test
