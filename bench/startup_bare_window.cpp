// The plain side of bench_startup: a bare Qt main window with the program's
// menu bar, toolbar and status bar built from the same menu table, and
// nothing else (no settings, no data set, no window registry). Reports its
// first paint as the program does.
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_images.h"
#include "shell/startup/first_paint_probe.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <vector>

using namespace orvel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Called before the window is built and shown, so that the probe is in place when the first
    // paint comes.
    ReportFirstPaintWhenAsked(app);

    QMainWindow window;
    window.resize(800, 120);
    const auto rows = MainMenuRows();
    // One slot for each table row, so that the index from MenuRowParent leads straight to the
    // parent's menu. Rows that are not menus leave their slot null. A parent has to stand before
    // its children in the table, because its slot is filled only when the loop reaches it.
    std::vector<QMenu*> menus(rows.size(), nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        const int parent = MenuRowParent(static_cast<int>(i));
        QMenu* parentMenu = parent >= 0 ? menus[static_cast<std::size_t>(parent)] : nullptr;
        // A row without a caption, such as a separator may be, gives an empty text instead of a
        // null pointer.
        const QString caption = QString::fromUtf8(row.caption != nullptr ? row.caption : "");
        QAction* action = nullptr;
        if (row.kind == MenuRowKind::Menu || row.kind == MenuRowKind::Submenu) {
            // A menu without a parent menu goes on the menu bar itself, the others into their
            // parent.
            QMenu* menu = parentMenu != nullptr ? parentMenu->addMenu(caption) : window.menuBar()->addMenu(caption);
            menus[i] = menu;
            action = menu->menuAction();
        } else if (parentMenu == nullptr) {
            // Only menus go directly on the bar; a command or separator with no parent menu is
            // left out. Leaving here also means that action is set whenever the lines after the
            // branches use it.
            continue;
        } else if (row.kind == MenuRowKind::Separator) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(caption);
            if (row.shortcut != nullptr)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
            if (row.image >= 0)
                action->setIcon(MainMenuImage(row.image));
        }
        // For a menu this is its menuAction, so hiding it takes the entry away together with
        // everything under it.
        action->setObjectName(MenuRowObjectName(row));
        action->setVisible(!row.hidden);
    }

    EnsureIconTheme();
    QToolBar* toolbar = window.addToolBar(QStringLiteral("TyokaluRivi"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    for (const ToolbarButton& button : ToolbarButtons()) {
        // A button entry without a name stands for a separator.
        if (button.name == nullptr) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(MainMenuImage(button.image), QString::fromUtf8(button.caption));
        action->setToolTip(QString::fromUtf8(button.hint));
        action->setVisible(!button.hidden);
    }
    // Has to follow the menu loop, since the hint depends on the captions added there. The window
    // only grows: a hint of 950 gives 950 by 120, one of 700 leaves the width at 800.
    window.resize(std::max(window.width(), window.menuBar()->sizeHint().width()), window.height());
    window.statusBar()->show();
    window.setWindowTitle(QStringLiteral("Orvel"));
    window.show();
    return app.exec();
}
