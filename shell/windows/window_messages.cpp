/*
 * Carries window messages as Qt events. Posting queues an event and gives no answer, while sending
 * runs the handler at once and returns the result it wrote. Both build a WindowMessageEvent, whose
 * constructor reserves the numbers, and AsWindowMessage turns a received event back into one.
 */
#include "shell/windows/window_messages.h"

#include <QCoreApplication>
#include <QObject>

#include <array>

namespace orvel {
namespace {

// A message missing here is neither reserved nor recognised by AsWindowMessage; UMC_ codes travel
// in wParam and stay out.
constexpr std::array kMessages = {UM_CHILDCLOSED,   UM_SAVERECORD,    UM_AFTERCREATE, UM_PICKACCEPTED,
                                  UM_ROWCHANGED,    UM_PRODUCTLOOKUP, UM_NEXTRECORD,  UM_PRIORRECORD,
                                  UM_PRODUCTPICKED, UM_COMMAND,       UM_GRIDDBLCLICK};

// Reserves the numbers once, so registerEventType never hands them to anyone
// else. A number already taken means a clash in this program.
void RegisterMessageTypes() {
    static const bool registered = [] {
        for (int message : kMessages) {
            const int got = QEvent::registerEventType(message);
            Q_ASSERT(got == message);
            Q_UNUSED(got);
        }
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

WindowMessageEvent::WindowMessageEvent(int message, int wParam, int lParam)
    : QEvent(static_cast<QEvent::Type>(message)), wParam(wParam), lParam(lParam) {
    RegisterMessageTypes();
}

bool IsWindowMessage(int type) {
    RegisterMessageTypes();
    for (int message : kMessages)
        if (message == type)
            return true;
    return false;
}

WindowMessageEvent* AsWindowMessage(QEvent* event) {
    if (!event || !IsWindowMessage(static_cast<int>(event->type())))
        return nullptr;
    // The number does not prove the class: a plain QEvent of type 32868 (UM_CHILDCLOSED) passes
    // the check above and gives nullptr here.
    return dynamic_cast<WindowMessageEvent*>(event);
}

void PostWindowMessage(QObject* target, int message, int wParam, int lParam) {
    if (!target)
        return;
    // The event queue takes ownership and deletes the event after delivery, so it must come from
    // new.
    QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
}

int SendWindowMessage(QObject* target, int message, int wParam, int lParam) {
    if (!target)
        return 0;
    WindowMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.result;
}

} // namespace orvel
