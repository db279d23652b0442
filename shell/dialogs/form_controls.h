#pragma once

#include <QString>
#include <Qt>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace orvel {

// A button of an edit dialog or document window, named for tests. It is
// never the automatic default: only "Taltioi" may be the default, and a
// focused button takes Enter through the window's key preview.
QPushButton* MakeFormButton(const QString& name, const QString& caption, QWidget* parent);

// A menu item with its object name and shortcut key.
QAction* MakeShortcutItem(QMenu* menu, const QString& name, const QString& caption, Qt::Key key);

} // namespace orvel
