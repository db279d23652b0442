/*
 * Holds one process-wide hook and passes each busy flag to it, doing nothing while the hook is
 * empty.
 */
#include "core/wait_cursor.h"

#include <utility>

namespace orvel {
namespace {

std::function<void(bool)>& Hook() {
    static std::function<void(bool)> hook;
    return hook;
}

} // namespace

std::function<void(bool)> SetWaitCursorHook(std::function<void(bool)> hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ShowWaitCursor(bool busy) {
    if (Hook())
        Hook()(busy);
}

} // namespace orvel
