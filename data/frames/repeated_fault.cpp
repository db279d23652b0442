/*
 * Keeps the time each repeating fault last occurred and decides from it whether a box is due. One
 * table behind a mutex serves all threads.
 */
#include "data/frames/repeated_fault.h"

#include "platform/store/store_error.h"

#include <QHash>

#include <chrono>
#include <mutex>

namespace orvel {

namespace {

using FaultClock = std::chrono::steady_clock;

struct SeenFaults {
    std::mutex mutex;
    QHash<int, FaultClock::time_point> last;
};

SeenFaults& Seen() {
    static SeenFaults seen;
    return seen;
}

} // namespace

bool ShowFaultBoxNow(int code) {
    if (!store::IsRepeatingFault(code))
        return true;
    SeenFaults& seen = Seen();
    const std::lock_guard lock(seen.mutex);
    const FaultClock::time_point now = FaultClock::now();
    const auto previous = seen.last.constFind(code);
    const bool show = previous == seen.last.cend() || now - *previous >= std::chrono::seconds(kRepeatingFaultQuiet);
    // Stored even when the box is held back, so the quiet time runs from the last occurrence.
    // Faults at 0, 20 and 45 seconds show one box; the next at 80 shows again, after a gap of 35.
    seen.last.insert(code, now);
    return show;
}

void ForgetRepeatedFaults() {
    SeenFaults& seen = Seen();
    const std::lock_guard lock(seen.mutex);
    seen.last.clear();
}

} // namespace orvel
