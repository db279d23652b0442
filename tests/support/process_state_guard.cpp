#include "tests/support/process_state_guard.h"

namespace orvel::test {

void ProcessStateGuard::OnTestStart(const ::testing::TestInfo&) {
    saved_.emplace();
}

void ProcessStateGuard::OnTestEnd(const ::testing::TestInfo&) {
    if (saved_) {
        saved_->Restore();
        saved_.reset();
    }
}

} // namespace orvel::test
