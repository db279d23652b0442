#include "shell/windows/window_state_store.h"

#include "shell/startup/shell_logging.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/screen_fit.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace orvel {
namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

// The free area of the screen the point lies on, or of the nearest one.
QRect AvailableAreaAt(const QPoint& point) {
    const QScreen* best = QGuiApplication::primaryScreen();
    int bestDistance = INT_MAX;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
        const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
        if (dx + dy < bestDistance) {
            bestDistance = dx + dy;
            best = screen;
        }
    }
    return best != nullptr ? best->availableGeometry() : QRect();
}

} // namespace

QString WindowStateSection(int windowId) {
    return QStringLiteral("Ikkuna") + QString::number(windowId);
}

QString WindowStatePath() {
    return QDir(StartDirectory()).filePath(QLatin1String(kWindowStateFileName));
}

WindowStateStore::WindowStateStore(QString path) : path_(std::move(path)) {}

std::optional<QPoint> WindowStateStore::Position(const QString& section) const {
    IniFile ini(path_);
    if (!ini.Load() || !ini.KeyExists(section, kLeft) || !ini.KeyExists(section, kTop))
        return std::nullopt;
    return QPoint(ini.ReadInt(section, kLeft, 0), ini.ReadInt(section, kTop, 0));
}

std::optional<QSize> WindowStateStore::Size(const QString& section) const {
    IniFile ini(path_);
    if (!ini.Load())
        return std::nullopt;
    const QSize size(ini.ReadInt(section, kWidth, 0), ini.ReadInt(section, kHeight, 0));
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

bool WindowStateStore::Store(const QString& section, const QPoint& position, const std::optional<QSize>& size) const {
    IniFile ini(path_);
    if (!ini.Load())
        return false;
    ini.WriteInt(section, kLeft, position.x());
    ini.WriteInt(section, kTop, position.y());
    if (size) {
        ini.WriteInt(section, kWidth, size->width());
        ini.WriteInt(section, kHeight, size->height());
    }
    try {
        ini.Save();
    } catch (const IniError& error) {
        qCWarning(lcShell).noquote() << "saving the window state in section" << section << "failed:" << error.message();
        return false;
    }
    return true;
}

bool WindowStateStore::Restore(const QString& section, QWidget* window, bool withSize) const {
    if (!window)
        return false;
    const std::optional<QPoint> position = Position(section);
    if (!position)
        return false;
    const std::optional<QSize> stored = withSize ? Size(section) : std::nullopt;
    const QSize size = stored ? *stored : window->size();
    // The stored place is the frame's (see Save); with its frame the window is
    // put wholly on a screen, shrunk when it is larger.
    const QMargins margins = WindowFrameMargins(window);
    const QRect fitted = FitFrameOnScreen(QRect(*position, size.grownBy(margins)), AvailableAreaAt(*position));
    if (stored || fitted.size() != size.grownBy(margins))
        window->resize(fitted.size().shrunkBy(margins));
    // move() places the frame, whatever frame the window manager adds and
    // whether or not it is known yet, as every window manager honours.
    window->move(fitted.topLeft());
    return true;
}

bool WindowStateStore::Save(const QString& section, const QWidget* window, bool withSize) const {
    if (!window)
        return false;
    // The frame's place, given back by move(), and the inside's size, given
    // back by resize(): a window opens where and as large as it was closed.
    // The inside's place given back by setGeometry would move the window by
    // its title bar at every open under a window manager that puts the frame
    // where the inside was asked for.
    // A window the window manager has pushed partly off the screen (a
    // maximised or oversized window's frame lies a few pixels above and left
    // of it) is kept at the place where its title bar is on the screen.
    const QRect frame(window->pos(), window->size().grownBy(WindowFrameMargins(window)));
    const QPoint place = FitFrameOnScreen(frame, AvailableAreaAt(frame.center())).topLeft();
    return Store(section, place, withSize ? std::optional<QSize>(window->size()) : std::nullopt);
}

std::optional<QList<int>> WindowStateStore::SplitterSizes(const QString& section, const QString& name) const {
    IniFile ini(path_);
    if (!ini.Load())
        return std::nullopt;
    const std::optional<QString> text = ini.Value(section, name);
    if (!text)
        return std::nullopt;
    QList<int> sizes;
    for (const QString& part : text->split(QLatin1Char(','))) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        // A hand-edited or damaged entry leaves the splitter as it is.
        if (!ok || size < 0)
            return std::nullopt;
        sizes << size;
    }
    return sizes;
}

bool WindowStateStore::StoreSplitterSizes(const QString& section,
                                          const std::vector<const QSplitter*>& splitters) const {
    IniFile ini(path_);
    if (!ini.Load())
        return false;
    for (const QSplitter* splitter : splitters) {
        QStringList sizes;
        for (const int size : splitter->sizes())
            sizes << QString::number(size);
        ini.WriteString(section, splitter->objectName(), sizes.join(QLatin1Char(',')));
    }
    try {
        ini.Save();
    } catch (const IniError& error) {
        qCWarning(lcShell).noquote() << "saving the splitters in section" << section << "failed:" << error.message();
        return false;
    }
    return true;
}

FormStateKeeper::FormStateKeeper(QWidget* window, bool withSize, QString storePath)
    : QObject(window), window_(window), withSize_(withSize), store_(std::move(storePath)) {
    setObjectName(QStringLiteral("StateForm"));
    window_->installEventFilter(this);
}

bool FormStateKeeper::Activate(const QString& section) {
    section_ = section;
    const bool placed = store_.Restore(section_, window_, withSize_);
    placing_.reset();
    if (placed)
        placing_ = window_->pos();
    RestoreSplitters();
    return placed;
}

bool FormStateKeeper::Save() const {
    if (!active() || !store_.Save(section_, window_, withSize_))
        return false;
    std::vector<const QSplitter*> kept;
    for (const QPointer<QSplitter>& splitter : splitters_)
        if (splitter)
            kept.push_back(splitter.data());
    return kept.empty() || store_.StoreSplitterSizes(section_, kept);
}

void FormStateKeeper::KeepSplitter(QSplitter* splitter) {
    splitters_.emplace_back(splitter);
    if (active())
        RestoreSplitters();
}

void FormStateKeeper::RestoreSplitters() {
    // A window not yet shown has no laid-out size that the positions could
    // keep: they are given when it is first shown.
    if (!window_->isVisible()) {
        splittersPending_ = true;
        return;
    }
    for (const QPointer<QSplitter>& splitter : splitters_) {
        if (!splitter)
            continue;
        std::optional<QList<int>> sizes = store_.SplitterSizes(section_, splitter->objectName());
        if (!sizes || sizes->size() != splitter->count() || sizes->isEmpty())
            continue;
        // The handles stay where they were; the last section takes what the
        // splitter's present size leaves.
        int total = 0;
        for (const int size : splitter->sizes())
            total += size;
        int before = 0;
        for (int i = 0; i + 1 < sizes->size(); ++i)
            before += sizes->at(i);
        if (total > before)
            sizes->last() = total - before;
        splitter->setSizes(*sizes);
    }
}

bool FormStateKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close)
        Save();
    // Laid out for its show, a window that grew past the screen's edge since
    // its place was given back is brought wholly onto the screen.
    if (watched == window_ && event->type() == QEvent::Show && active()) {
        KeepOnScreen(window_);
        if (placing_)
            placing_ = window_->pos();
    }
    // A window manager may put the inside, not the frame, where the frame was
    // asked for (some do so for dialogs): once the frame is known the window
    // is moved where it was closed, so that it does not creep by its title
    // bar at every open.
    if (watched == window_ && placing_ && window_->isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::WindowActivate ||
         event->type() == QEvent::Paint)) {
        const QRect frame = window_->frameGeometry();
        if (frame != window_->geometry()) {
            const QPoint wanted = *placing_;
            placing_.reset();
            if (frame.topLeft() != wanted)
                window_->move(wanted);
        }
    }
    if (watched == window_ && event->type() == QEvent::Show && splittersPending_) {
        // After the first show's layout, which may still widen the window.
        splittersPending_ = false;
        QTimer::singleShot(0, this, [this] {
            if (active())
                RestoreSplitters();
        });
    }
    return false;
}

} // namespace orvel
