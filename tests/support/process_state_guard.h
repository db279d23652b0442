#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::test {

// Saves the process-wide state a test executable can reach when a test starts
// and puts it back when the test ends, so that no test sees what another left
// behind, also where one process runs many tests (a gtest shard). test_main
// installs it for every test.
class ProcessStateGuard final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::function<void()> restore_;
};

// Defined once for each floor a test executable can stand on, so that a test
// of a lower floor does not link the upper ones; orvel_add_test links the one
// of the highest library the executable uses:
//   process_state_full.cpp  data and above: every item of shell/startup/process_state.h
//   process_state_core.cpp  core and platform: the items those floors own
//
// Takes the state and returns what puts it back.
std::function<void()> SaveProcessState();
// What the floor sets for the whole run of a test executable; held by main().
std::shared_ptr<void> PrepareTestRun();

} // namespace orvel::test
