#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace orvel {

// A window's frame moved (and, when it is larger, shrunk) so that it lies
// wholly inside the screen's available area. Both in screen coordinates.
QRect FitFrameOnScreen(const QRect& frame, const QRect& available);

// The title bar and borders around a top-level window: the window manager's
// once the window is shown and framed, else what a window manager usually adds
// (a title bar of 30 pixels and borders of 2). At its first show a window's
// frame is often not known yet: fitting it without one would leave the title
// bar's height hanging off the screen's bottom.
QMargins WindowFrameMargins(const QWidget* window);

// Puts a top-level window, frame included, wholly on its screen, the task bar
// left free: moved, and shrunk when it is larger.
void KeepOnScreen(QWidget* window);

// Widens a window to at least width pixels, as far as its screen allows.
void WidenTo(QWidget* window, int width);

// Keeps a top-level window (a message box, a dialog) with its frame on its
// screen from its show until the window manager has framed it: a window
// manager may put the inside where the frame was asked for, which leaves the
// title bar of a box placed at the screen's top edge above the screen.
// Installed on the window and owned by it; it does nothing once the frame is
// known and on the screen.
class ScreenKeeper final : public QObject {
public:
    explicit ScreenKeeper(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool framed_ = false;
};

} // namespace orvel
