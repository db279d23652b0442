#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <QList>
#include <QPointer>

#include <optional>
#include <vector>

class QSplitter;
class QWidget;

namespace orvel {

// The window-state store: the INI file "OrvIkkuna" in the program's own
// directory, one section per window ("Ikkuna" + window id, the main window
// "Ohjelma"), holding the window's position and, when asked, its size.
inline constexpr char kWindowStateFileName[] = "OrvIkkuna";
inline constexpr char kMainWindowSection[] = "Ohjelma";

// "Ikkuna" followed by the window id in decimal digits.
QString WindowStateSection(int windowId);

// The store's path: the start directory (fixed once at start-up, whatever the
// current directory becomes later) plus "OrvIkkuna".
QString WindowStatePath();

class WindowStateStore {
public:
    explicit WindowStateStore(QString path = WindowStatePath());

    const QString& path() const { return path_; }

    // The stored frame position (left, top); nothing when the section holds none.
    std::optional<QPoint> Position(const QString& section) const;
    // The stored size; nothing when the section holds none or an empty one.
    std::optional<QSize> Size(const QString& section) const;

    // Writes the position (and the size when given) into the section and keeps
    // every other entry of the file. Returns false when the file cannot be
    // written; a window position is not worth a message, so nothing is shown.
    bool Store(const QString& section, const QPoint& position, const std::optional<QSize>& size = std::nullopt) const;

    // Moves (and, with size, resizes) the window to what the section holds:
    // the place of the window's frame and the size of its inside. A place
    // that would not lie wholly on a screen, frame included (estimated while
    // the window is not shown), is moved onto the nearest one and shrunk to
    // it, so a window never opens out of reach. Returns false when there was
    // no stored position.
    bool Restore(const QString& section, QWidget* window, bool withSize = false) const;
    // Stores the place of the window's frame (and the size of its inside),
    // moved onto the nearest screen where it lies off it, so that the title
    // bar of a window opened there again is always within reach.
    bool Save(const QString& section, const QWidget* window, bool withSize = false) const;

    // The sizes of a splitter's sections kept under the name in the section
    // ("492,280"); nothing when none are kept or the entry is unreadable.
    std::optional<QList<int>> SplitterSizes(const QString& section, const QString& name) const;
    // Keeps the splitters' sizes, each under its object name, in one write.
    bool StoreSplitterSizes(const QString& section, const std::vector<const QSplitter*>& splitters) const;

private:
    QString path_;
};

// The form-state component of a window: bound to one section, it restores the
// window's place when activated, keeps the window on the screen when it is
// shown and stores its place whenever it is closed.
// Owned by the window it keeps.
class FormStateKeeper final : public QObject {
    Q_OBJECT
public:
    explicit FormStateKeeper(QWidget* window, bool withSize = false, QString storePath = WindowStatePath());

    // Sets the section, restores the stored place and starts keeping it.
    // Returns whether a stored place was applied.
    bool Activate(const QString& section);
    bool active() const { return !section_.isEmpty(); }
    // Stops keeping the place: a window that is closed without ever having
    // been in use (a start that was refused) leaves the store as it was.
    void Deactivate() { section_.clear(); }
    const QString& section() const { return section_; }
    // Stores the current place now (when active).
    bool Save() const;
    // Keeps the splitter's position in the same section under its object
    // name: given back now when the keeper is active (else when it is
    // activated), stored whenever the window's place is.
    void KeepSplitter(QSplitter* splitter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool withSize_;
    void RestoreSplitters();

    WindowStateStore store_;
    QString section_;
    std::vector<QPointer<QSplitter>> splitters_;
    bool splittersPending_ = false;
    // The frame's place given back, until the window manager has framed the
    // shown window there (or elsewhere, and it was moved there once).
    std::optional<QPoint> placing_;
};

} // namespace orvel
