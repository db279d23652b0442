/*
 * Guards menu commands by user level, reloads settings when their stamp in the store differs, and
 * adds the login item and the settings menu to the main window. The window's own access check
 * forwards to the free function, which needs no window.
 */
#include "shell/menu_access.h"

#include "core/message_catalogue.h"
#include "data/session.h"
#include "data/settings/settings_store.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

bool CheckMenuAccessLevel(int requiredLevel) {
    CVEK3Istunto* session = GetSession();
    // A lower number means more rights: a command that requires 1 admits levels 0 and 1, and
    // refuses 2 before the settings are looked at.
    if (requiredLevel < session->User->Level) {
        ShowNotice(4);
        return false;
    }
    // Any difference counts: another copy's clock may run behind ours.
    const std::int32_t stamp = ReadSettingsStamp();
    if (!session->SettingsStamp || *session->SettingsStamp != stamp)
        LoadAllSettings();
    return true;
}

TVEK3Asetmenu::TVEK3Asetmenu(QWidget* owner) : TVEK3Appform(owner) {
    LoginRunner = [](TVEK3Login& dialog) { return dialog.exec(); };

    MenuTLogin = new QAction(QStringLiteral("&Kirjaudu"), this);
    MenuTLogin->setObjectName(QStringLiteral("MenuTLogin"));
    MenuTN1 = new QAction(this);
    MenuTN1->setSeparator(true);
    MenuTN1->setObjectName(QStringLiteral("MenuTN1"));
    // Both inserts go before the same old first action, which gives login, separator, old items.
    // In an empty menu it is null, and Qt then appends.
    QAction* first = MenuTiedosto->actions().value(0);
    MenuTiedosto->insertAction(first, MenuTLogin);
    MenuTiedosto->insertAction(first, MenuTN1);
    connect(MenuTLogin, &QAction::triggered, this, &TVEK3Asetmenu::MenuTLoginClick);

    MenuAsetukset = MainMenu->addMenu(QStringLiteral("As&etukset"));
    MenuAsetukset->setObjectName(QStringLiteral("MenuAsetukset"));
}

int TVEK3Asetmenu::Login() {
    const int result = RunLoginDialog(this, LoginRunner);
    // Set whatever the dialog returned, so the label follows the session's user.
    StatusText->setText(GetSession()->GetUserDisplayName());
    return result;
}

bool TVEK3Asetmenu::CheckMenuAccess(int requiredLevel) {
    return CheckMenuAccessLevel(requiredLevel);
}

void TVEK3Asetmenu::MenuTLoginClick() {
    Login();
}

} // namespace orvel
