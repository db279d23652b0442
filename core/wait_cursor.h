#pragma once

#include <functional>

namespace orvel {

// The hourglass of long work on the GUI thread. ShowWaitCursor(true) shows it
// and ShowWaitCursor(false) takes it away again; calls come in pairs.
//
// Without a hook of its own the program pushes and pops Qt's override cursor
// (nothing when no GUI application runs, and a pop only follows a push). The
// shell or a test may install a hook instead; an empty hook puts the default
// back.
// Returns the hook it replaces.
std::function<void(bool busy)> SetWaitCursorHook(std::function<void(bool busy)> hook);
void ShowWaitCursor(bool busy);

} // namespace orvel
