/*
 * Creates buttons and menu items with object name, caption and key set in one call; the given
 * parent or menu owns the result, so a caller keeps the pointer without deleting it.
 */
#include "shell/dialogs/form_controls.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

namespace orvel {

QPushButton* MakeFormButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QAction* MakeShortcutItem(QMenu* menu, const QString& name, const QString& caption, Qt::Key key) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(QKeySequence(key));
    return item;
}

} // namespace orvel
