/*
 * Holds one restore function between a test's start and end and clears it after its single use.
 */
#include "tests/support/process_state_guard.h"

namespace orvel::test {

void ProcessStateGuard::OnTestStart(const ::testing::TestInfo&) {
    restore_ = SaveProcessState();
}

void ProcessStateGuard::OnTestEnd(const ::testing::TestInfo&) {
    if (restore_) {
        restore_();
        restore_ = nullptr;
    }
}

} // namespace orvel::test
