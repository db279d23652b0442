/*
 * Completes the main window by adding menu levels 4 and 5 to the builder held in Menus, then
 * linking the toolbar to the menu items. The constructors run base first, so level 4 and the
 * toolbar exist before level 5 is built. After start-up and after the settings dialog, the caption
 * is composed again from the current settings.
 */
#include "shell/windows/main_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/registers/register_tables_base.h"
#include "shell/menus/help.h"
#include "shell/menus/main_menu_builder.h"
#include "shell/menus/menu_images.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace orvel {
namespace {

// The toolbar's pictures, in pixels: large enough to read beside the captions.
constexpr int kToolbarImageSize = 24;

} // namespace

TVEK3ProfMenu::TVEK3ProfMenu(QWidget* owner) : TVEK3Orvmenu(owner) {
    // The level 4 items must be in Menus before LinkToolbarButtons below looks for the commands of
    // the buttons.
    Menus->BuildLevel(4, [this](const MenuRow& row, QAction* action) { ConnectCommand(row, action); });

    EnsureIconTheme();
    TyokaluRivi = addToolBar(QStringLiteral("TyokaluRivi"));
    TyokaluRivi->setObjectName(QStringLiteral("TyokaluRivi"));
    TyokaluRivi->setMovable(false);
    TyokaluRivi->setFloatable(false);
    TyokaluRivi->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    TyokaluRivi->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
    BuildToolbarButtons(TyokaluRivi);
    LinkToolbarButtons(TyokaluRivi, *Menus);
    // Finds a button by its object name, so the names here must match those given by
    // BuildToolbarButtons; an unmatched name leaves the field null.
    auto button = [this](const char* name) { return TyokaluRivi->findChild<QAction*>(QString::fromLatin1(name)); };
    TBLopeta = button("TBLopeta");
    TBUusitil = button("TBUusitil");
    TBUusiosto = button("TBUusiosto");
    TBKassamyyn = button("TBKassamyyn");
    TBTuotteet = button("TBTuotteet");
    TBAsiakkaat = button("TBAsiakkaat");
    TBMyyjat = button("TBMyyjat");
    TBMyynsaat = button("TBMyynsaat");
    TBSulje = button("TBSulje");
    TBOhjeet = button("TBOhjeet");
}

TVEK3ProfApp::TVEK3ProfApp(QWidget* owner) : TVEK3ProfMenu(owner) {
    setObjectName(QStringLiteral("TVEK3ProfApp"));
    HelpFile = HelpFilePath();

    Menus->BuildLevel(5, [this](const MenuRow& row, QAction* action) { ConnectCommand(row, action); });
    // These lookups depend on the BuildLevel call above, which creates the rows they name.
    MenuH = Menus->Menu(QStringLiteral("MenuH"));
    MenuHOhje = Menus->Action(QStringLiteral("MenuHOhje"));
    MenuHTietoja = Menus->Action(QStringLiteral("MenuHTietoja"));
    connect(MenuHOhje, &QAction::triggered, this, &TVEK3ProfApp::MenuHOhjeClick);
    connect(MenuHTietoja, &QAction::triggered, this, &TVEK3ProfApp::MenuHTietojaClick);
    // Linked a second time because the item behind "Ohjeet" belongs to level 5 and did not exist
    // when the base constructor linked the toolbar.
    LinkToolbarButtons(TyokaluRivi, *Menus);
    RefreshMenuCommands();
    // Wide enough for the whole menu bar, so that no menu hides behind its
    // overflow button; the position store keeps the place, not the size.
    resize(std::max(width(), MainMenu->sizeHint().width()), height());

    StatusBar->show();
    setWindowTitle(Caption());
}

// Reads the settings at each call and keeps no copy, so whoever changes InvoicingName must set the
// window title again to show it.
QString TVEK3ProfApp::Caption() {
    return QString::fromLatin1(kProductTitle) + QStringLiteral(" ") + Settings().InvoicingName;
}

// A result of 1 ends the start-up sequence here: the login decision and LoadVatCodes are then not
// reached. The message is shown before returning, so the caller needs only the number.
int TVEK3ProfApp::CheckDatabaseVersion() {
    const int version = Settings().DatabaseVersion;
    if (version > kRequiredDatabaseVersion) {
        ShowErrorMessage(kErrorProgramTooOld);
        return 1;
    }
    if (version < kRequiredDatabaseVersion) {
        ShowErrorMessage(kErrorDatabaseTooOld);
        return 1;
    }
    return 0;
}

// Also runs after a failed start-up, so it must not assume that the session is open or the VAT
// codes are loaded.
void TVEK3ProfApp::AfterStartup() {
    setWindowTitle(Caption());
    // The start-up shows "&Alv-prosenttien muutos"; it runs only when its window is built.
    RefreshMenuCommands();
}

void TVEK3ProfApp::SettingsDialogClosed() {
    setWindowTitle(Caption());
}

void TVEK3ProfApp::MenuHOhjeClick() {
    ShowHelpContents();
}

void TVEK3ProfApp::MenuHTietojaClick() {
    ShowPlainMessage(Caption());
}

} // namespace orvel
