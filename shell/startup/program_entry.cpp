#include "shell/startup/program_entry.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/qt_message_presenter.h"
#include "shell/startup/first_paint_probe.h"
#include "shell/startup/qt_translations.h"
#include "shell/startup/single_instance.h"
#include "shell/startup/termination_signals.h"
#include "shell/windows/main_window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace orvel {
namespace {

void ShowException(const std::exception& error) {
    // A store failure is named in Finnish, the engine's own text after it.
    const auto* storeError = dynamic_cast<const store::StoreError*>(&error);
    const QString text = storeError ? storeError->Describe() : QString::fromUtf8(error.what());
    if (!text.isEmpty())
        ShowErrorMessage(kTextOnly, text);
}

} // namespace

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true; // offscreen, vnc and the like need no display server
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

OrvelApplication::OrvelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Orvel"));
    InstallQtTranslations(*this);
    ShowReadOnlyFieldsGrey(*this);
}

bool OrvelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

int RunProgram(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fputs("Orvel: näyttöä ei löydy (DISPLAY ja WAYLAND_DISPLAY puuttuvat). "
                   "Käynnistä ohjelma graafisessa istunnossa.\n",
                   stderr);
        return 1;
    }
    // Fixes the settings-file path before anything can change the current directory.
    StartDirectory();

    OrvelApplication app(argc, argv);
    ReportFirstPaintWhenAsked(app);
    SingleInstance instance;
    if (instance.Start() == SingleInstance::Outcome::Second)
        return 0;

    QtMessagePresenter presenter;
    SetPresenter(&presenter);
    int status = 0;
    try {
        // Its error box is shown; going on would start without settings.
        if (!PrepareFirstStart()) {
            SetPresenter(nullptr);
            return 1;
        }
        auto window = std::make_unique<TVEK3ProfApp>();
        QObject::connect(&instance, &SingleInstance::RaiseRequested, window.get(),
                         [w = window.get()] { RaiseProgramWindow(w); });
        window->Startup();
        // SIGTERM and SIGINT end the program as "&Lopeta" does, without its question.
        TerminationSignals termination([w = window.get()] { EndProgramWithoutQuestion(*w); });
        window->show();
        app.exec();
        // A start that failed ends with a status the caller can see.
        status = window->StartupOk ? 0 : 1;
    } catch (const std::exception& error) {
        ShowException(error);
        status = 1;
    }
    SetPresenter(nullptr);
    return status;
}

} // namespace orvel
