#include "shell/startup/first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace orvel {
namespace {

class FirstPaintFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            // The paint runs after this filter and the window system gets its
            // pixels before control is back in the event loop.
            QTimer::singleShot(0, this, [this] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void ReportFirstPaintWhenAsked(QApplication& app) {
    if (qEnvironmentVariableIsSet("ORVEL_REPORT_FIRST_PAINT"))
        app.installEventFilter(new FirstPaintFilter(&app));
}

} // namespace orvel
