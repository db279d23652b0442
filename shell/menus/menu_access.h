#pragma once

#include "shell/menus/main_menu_table.h"
#include "shell/startup/login_dialog.h"
#include "shell/windows/app_form.h"

class QAction;
class QMenu;

namespace orvel {

// The menu access check: true when a command of the required level may run
// (required level >= the current user's level; 0 main user ... 3 warehouse
// user, 9 no user). A refused command shows notice 4 "Ei käyttöoikeuksia."
// and nothing else happens. An allowed one first reloads every settings group
// when the stored settings-save stamp differs from the one this copy saw
// last; a failed reload shows its messages and the command still runs.
bool CheckMenuAccessLevel(int requiredLevel);

// Level 2 of the main window: the login, the menu access check, "&Kirjaudu"
// at the top of Tiedosto and the menu "As&etukset".
class TVEK3Asetmenu : public TVEK3Appform {
    Q_OBJECT
public:
    explicit TVEK3Asetmenu(QWidget* owner = nullptr);

    // The login dialog loop; the status line shows the session user's name
    // afterwards, whatever the outcome. 0 logged in, 1 otherwise.
    int Login() override;
    bool CheckMenuAccess(int requiredLevel);
    // "&Kirjaudu": the login again, no access check; the result is ignored.
    void MenuTLoginClick();

    // Runs the command of a menu row (RunMenuCommand); an exception that the
    // command does not handle is shown as one that leaves an event handler.
    void RunCommand(const MenuRow& row);
    // Every menu command by its handler name ("MenuMUusiClick"), as its item
    // runs it; false for a name no item of the built levels has.
    bool RunHandler(const QString& handler);

    // After a modal settings dialog has closed: the window shows what the
    // settings now hold. Nothing here.
    virtual void SettingsDialogClosed() {}

    // How the login dialog is shown; exec() unless a test replaces it.
    LoginDialogRunner LoginRunner;

    QAction* MenuTLogin;
    QAction* MenuTN1; // separator under the login items
    QMenu* MenuAsetukset;

protected:
    // Connects a built item to its command; the form's own handlers are
    // connected by the level that has them.
    void ConnectCommand(const MenuRow& row, QAction* action);
};

} // namespace orvel
