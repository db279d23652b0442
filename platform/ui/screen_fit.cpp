/*
 * Keeps top-level windows, frame included, inside the free area of their screen. The arithmetic
 * works on plain rectangles, and the functions around it convert between a widget's inner size and
 * its outer frame with the same margins in both directions. ScreenKeeper drives this from the
 * window's events: a first fit after the show with whatever margins are known, and a last one when
 * the real frame appears.
 */
#include "platform/ui/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orvel {
namespace {

QRect AvailableArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What a window manager usually puts around a window (pixels).
constexpr QMargins kUsualFrame(2, 30, 2, 2);

} // namespace

QMargins WindowFrameMargins(const QWidget* window) {
    if (window == nullptr || !window->isVisible())
        return kUsualFrame;
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    const QMargins known(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                         frame.bottom() - inside.bottom());
    // Equal rectangles mean that no frame is reported yet, so the usual one stands in.
    return known.isNull() ? kUsualFrame : known;
}

QRect FitFrameOnScreen(const QRect& frame, const QRect& available) {
    if (!available.isValid())
        return frame;
    // Bounding the size first lets each move below satisfy its own edge without breaking the
    // opposite one. With 1920 x 1040 available from (0, 0), a 400 x 300 frame at (1800, 1000) ends
    // at (1520, 740).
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
    const QMargins margins = WindowFrameMargins(window);
    // pos() is the frame's place, also before the frame is known.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QRect fitted = FitFrameOnScreen(frame, AvailableArea(window));
    if (fitted == frame)
        return;
    // The fitted size includes the frame while resize() takes the inside, so the margins come off
    // again.
    if (fitted.size() != frame.size())
        window->resize(fitted.size().shrunkBy(margins));
    window->move(fitted.topLeft());
}

void WidenTo(QWidget* window, int width) {
    if (window == nullptr || window->width() >= width)
        return;
    const QRect available = AvailableArea(window);
    const QMargins margins = WindowFrameMargins(window);
    const int decoration = margins.left() + margins.right();
    // On a screen 800 wide with borders of 2, a wish for 900 becomes 796. A window already wider
    // than that keeps its width.
    const int most = available.isValid() ? available.width() - decoration : width;
    window->resize(std::max(window->width(), std::min(width, most)), window->height());
}

ScreenKeeper::ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || framed_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // After the window's own placing in its show (a dialog centres itself
        // on its owner then).
        QTimer::singleShot(0, this, [this] {
            if (!framed_ && window_->isVisible())
                KeepOnScreen(window_);
        });
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        if (window_->isVisible() && window_->frameGeometry() != window_->geometry()) {
            // Set before the fit, because move() and resize() can send events straight back into
            // this filter.
            framed_ = true;
            KeepOnScreen(window_);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace orvel
