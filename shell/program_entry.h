#pragma once

namespace orvel {

// Runs the program: returns the process exit code. Without a display to open
// it prints why to standard error and returns 1 instead of aborting in Qt.
int RunProgram(int argc, char** argv);

// True when a Qt platform plugin can be expected to reach a display.
bool DisplayAvailable();

} // namespace orvel
