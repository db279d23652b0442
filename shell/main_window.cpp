/*
 * Builds the two most derived levels of the main window: first a fixed toolbar, then the help
 * menu, the caption and the check of the database version. The base constructor runs first, so the
 * leaf can connect a help button that already exists. The caption is composed from the settings
 * during construction and again after startup.
 */
#include "shell/main_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "shell/help.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace orvel {

TVEK3ProfMenu::TVEK3ProfMenu(QWidget* owner) : TVEK3Orvmenu(owner) {
    TyokaluRivi = addToolBar(QStringLiteral("TyokaluRivi"));
    TyokaluRivi->setObjectName(QStringLiteral("TyokaluRivi"));
    TyokaluRivi->setMovable(false);
    TyokaluRivi->setFloatable(false);
    TyokaluRivi->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // The name goes through Latin-1 into objectName, so it must keep to that range. One hint
    // serves both as the tooltip and as the status bar text.
    auto addButton = [this](const char* name, const QString& caption, const QString& hint) {
        QAction* button = TyokaluRivi->addAction(caption);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        button->setStatusTip(hint);
        return button;
    };
    TBLopeta = addButton("TBLopeta", QStringLiteral("Lopeta"), QStringLiteral("Lopeta"));
    TyokaluRivi->addSeparator();
    TBSulje = addButton("TBSulje", QStringLiteral("Sulje ikk."), QStringLiteral("Sulje ikkunat"));
    TyokaluRivi->addSeparator();
    TBOhjeet = addButton("TBOhjeet", QStringLiteral("Ohjeet"), QStringLiteral("Ohjeet"));
    connect(TBLopeta, &QAction::triggered, this, &TVEK3Appform::MenuTLopetaClick);
    connect(TBSulje, &QAction::triggered, this, &TVEK3Appform::MenuTSuljeClick);
}

TVEK3ProfApp::TVEK3ProfApp(QWidget* owner) : TVEK3ProfMenu(owner) {
    setObjectName(QStringLiteral("TVEK3ProfApp"));
    HelpFile = HelpFilePath();

    MenuH = MainMenu->addMenu(QStringLiteral("O&hje"));
    MenuH->setObjectName(QStringLiteral("MenuH"));
    MenuHOhje = MenuH->addAction(QStringLiteral("Orvel Professional Ohje"));
    MenuHOhje->setObjectName(QStringLiteral("MenuHOhje"));
    // Only the menu item carries F1. If the toolbar button had it too, Qt would see an ambiguous
    // shortcut and trigger neither action.
    MenuHOhje->setShortcut(QKeySequence(Qt::Key_F1));
    connect(MenuHOhje, &QAction::triggered, this, &TVEK3ProfApp::MenuHOhjeClick);
    connect(TBOhjeet, &QAction::triggered, this, &TVEK3ProfApp::MenuHOhjeClick);

    StatusBar->show();
    setWindowTitle(Caption());
}

QString TVEK3ProfApp::Caption() {
    // With the name "Abc" this gives "Orvel Professional Abc"; with an empty name the separating
    // space stays at the end.
    return QString::fromLatin1(kProductTitle) + QStringLiteral(" ") + Settings().InvoicingName;
}

int TVEK3ProfApp::CheckDatabaseVersion() {
    const int version = Settings().DatabaseVersion;
    if (version > kRequiredDatabaseVersion) {
        ShowErrorMessage(62);
        return 1;
    }
    if (version < kRequiredDatabaseVersion) {
        ShowErrorMessage(16);
        return 1;
    }
    return 0;
}

void TVEK3ProfApp::AfterStartup() {
    // InvoicingName may differ from what the constructor saw, so the title is composed again.
    setWindowTitle(Caption());
}

void TVEK3ProfApp::MenuHOhjeClick() {
    ShowHelpContents();
}

} // namespace orvel
