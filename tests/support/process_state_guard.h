#pragma once

#include "shell/process_state.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::test {

// Saves every piece of process-wide state (shell/process_state.h) when a test
// starts and puts it back when the test ends, so no test sees what another
// left behind. test_main installs it for every test.
class ProcessStateGuard final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::optional<ProcessStateSnapshot> saved_;
};

} // namespace orvel::test
