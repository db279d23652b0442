/*
 * Judges from the environment alone whether a display can be expected, before any Qt object
 * exists, then shows one empty main window and runs the event loop, whose result becomes the exit
 * code.
 */
#include "shell/program_entry.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

namespace orvel {

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true; // offscreen, vnc and the like need no display server
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty value counts as unset, so DISPLAY="" without WAYLAND_DISPLAY gives false.
    return (x11 && *x11) || (wayland && *wayland);
}

int RunProgram(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fputs("Orvel: näyttöä ei löydy (DISPLAY ja WAYLAND_DISPLAY puuttuvat). "
                   "Käynnistä ohjelma graafisessa istunnossa.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvel"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

} // namespace orvel
