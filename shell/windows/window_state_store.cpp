#include "shell/windows/window_state_store.h"

#include "shell/startup/shell_logging.h"

#include "core/settings_values.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orvel {
namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

bool OnSomeScreen(const QPoint& point) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(point))
            return true;
    return false;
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
    if (withSize)
        if (const std::optional<QSize> size = Size(section))
            window->resize(*size);
    if (!OnSomeScreen(*position))
        return false;
    window->move(*position);
    return true;
}

bool WindowStateStore::Save(const QString& section, const QWidget* window, bool withSize) const {
    if (!window)
        return false;
    return Store(section, window->pos(), withSize ? std::optional<QSize>(window->size()) : std::nullopt);
}

FormStateKeeper::FormStateKeeper(QWidget* window, bool withSize, QString storePath)
    : QObject(window), window_(window), withSize_(withSize), store_(std::move(storePath)) {
    setObjectName(QStringLiteral("StateForm"));
    window_->installEventFilter(this);
}

bool FormStateKeeper::Activate(const QString& section) {
    section_ = section;
    return store_.Restore(section_, window_, withSize_);
}

bool FormStateKeeper::Save() const {
    return active() && store_.Save(section_, window_, withSize_);
}

bool FormStateKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close)
        Save();
    return false;
}

} // namespace orvel
