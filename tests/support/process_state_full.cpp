#include "data/registers/login_hash.h"
#include "shell/startup/process_state.h"
#include "tests/support/process_state_guard.h"

namespace orvel::test {

std::function<void()> SaveProcessState() {
    auto saved = std::make_shared<ProcessStateSnapshot>();
    return [saved] { saved->Restore(); };
}

std::shared_ptr<void> PrepareTestRun() {
    // Every user a test saves is hashed anew: at the program's cost the login
    // and user tests spend minutes in Argon2. One pass over 1 MiB hashes and
    // checks the same way.
    return std::make_shared<LoginHashCostOverride>(LoginHashCost{1, 1});
}

} // namespace orvel::test
