#pragma once

#include <QRect>

class QWidget;

namespace orvel {

// A window's frame moved (and, when it is larger, shrunk) so that it lies
// wholly inside the screen's available area. Both in screen coordinates.
QRect FitFrameOnScreen(const QRect& frame, const QRect& available);

// Puts a shown top-level window wholly on its screen, the task bar left free.
void KeepOnScreen(QWidget* window);

// Widens a window to at least width pixels, as far as its screen allows.
void WidenTo(QWidget* window, int width);

} // namespace orvel
