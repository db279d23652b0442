#pragma once

#include <QApplication>

namespace orvel {

// Runs the program on the services that main() made (ApplicationServices of
// shell/startup/application_services.h): returns the process exit code. Without a display to open
// it prints why to standard error and returns 1 instead of aborting in Qt.
// Otherwise: a second copy of the same user raises the first and returns 0 at
// once; the first prepares a new working directory (PrepareFirstStart), runs
// the main window's start-up and its message loop, and returns 0.
int RunProgram(int argc, char** argv);

// True when a Qt platform plugin can be expected to reach a display.
bool DisplayAvailable();

// The application of the program: an exception that leaves an event handler
// is shown in an error box with its message (nothing for an empty message,
// which means the user has been told already) and the loop goes on.
class OrvelApplication final : public QApplication {
public:
    OrvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orvel
