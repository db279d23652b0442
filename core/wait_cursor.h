#pragma once

#include <functional>

namespace orvel {

// The hourglass of long work on the GUI thread. ShowWaitCursor(true) shows it
// and ShowWaitCursor(false) takes it away again; calls come in pairs.
//
// core runs without a screen, so the cursor itself is the hook's: the program
// installs one at start-up that pushes and pops Qt's override cursor
// (ShowOverrideWaitCursor of platform/ui/busy_cursor.h), and a test may
// install its own. Without a hook (an empty one) nothing is shown.
// Returns the hook it replaces.
std::function<void(bool busy)> SetWaitCursorHook(std::function<void(bool busy)> hook);
void ShowWaitCursor(bool busy);

} // namespace orvel
