#include "platform/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace orvel {
namespace {

QRect AvailableArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QRect FitFrameOnScreen(const QRect& frame, const QRect& available) {
    if (!available.isValid())
        return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void KeepOnScreen(QWidget* window) {
    if (window == nullptr || !window->isWindow())
        return;
    const QRect frame = window->frameGeometry();
    const QRect fitted = FitFrameOnScreen(frame, AvailableArea(window));
    if (fitted == frame)
        return;
    // The frame adds the title bar and borders around the client area.
    const QSize decoration = frame.size() - window->size();
    if (fitted.size() != frame.size())
        window->resize(fitted.size() - decoration);
    window->move(fitted.topLeft());
}

void WidenTo(QWidget* window, int width) {
    if (window == nullptr || window->width() >= width)
        return;
    const QRect available = AvailableArea(window);
    const int decoration = window->frameGeometry().width() - window->width();
    const int most = available.isValid() ? available.width() - decoration : width;
    window->resize(std::max(window->width(), std::min(width, most)), window->height());
}

} // namespace orvel
