#include "shell/startup/termination_signals.h"

#include "shell/windows/app_form.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvel {
namespace {

int g_signalFds[2] = {-1, -1};

// Only async-signal-safe calls: one byte into the socket.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalFds) != 0)
        return; // the signals keep their default action
    notifier_ = new QSocketNotifier(g_signalFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr)
        return;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete notifier_;
    ::close(g_signalFds[0]);
    ::close(g_signalFds[1]);
    g_signalFds[0] = g_signalFds[1] = -1;
}

void TerminationSignals::Drain() {
    char bytes[16];
    while (::read(g_signalFds[0], bytes, sizeof bytes) > 0) {
    }
    if (onSignal_)
        onSignal_();
}

void EndProgramWithoutQuestion(TVEK3Appform& window) {
    // A modal box or dialog runs a loop of its own; each is dismissed as by
    // Esc, and the rest happens once the loops have returned.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break; // refused to close: the main window's close below still ends the loop
    }
    QPointer<TVEK3Appform> target(&window);
    QTimer::singleShot(0, &window, [target] {
        if (target.isNull())
            return;
        target->CloseAllWindows();
        target->AskOnClose = false;
        if (!target->close())
            QCoreApplication::quit();
    });
}

} // namespace orvel
