/*
 * Holds one process-wide atomic flag, initially true, that can be exchanged and read from any
 * thread.
 */
#include "platform/store/commit_sync.h"

#include <atomic>

namespace orvel::store {

namespace {
std::atomic<bool> commitsReachDisk{true};
} // namespace

bool SetCommitsReachDisk(bool on) {
    return commitsReachDisk.exchange(on);
}

bool CommitsReachDisk() {
    return commitsReachDisk;
}

} // namespace orvel::store
