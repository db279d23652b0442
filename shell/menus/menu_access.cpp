/*
 * Gates menu commands by user level and carries them from a triggered action to the dispatcher.
 * The constructor builds the level 2 rows and wires those that are not Frame rows; a trigger, from
 * the menu or through RunHandler, reaches RunCommand. The session supplies the user's level and
 * the settings stamp seen last.
 */
#include "shell/menus/menu_access.h"

#include "core/message_catalogue.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "shell/menus/main_menu_builder.h"
#include "shell/menus/menu_commands.h"
#include "shell/startup/shell_logging.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

bool CheckMenuAccessLevel(int requiredLevel) {
    CVEK3Istunto* session = GetSession();
    // Lower numbers carry more rights: a level 1 user is refused a row that requires 0 and passes
    // one that requires 3.
    if (requiredLevel < session->User->Level) {
        ShowNotice(kNoticeNoRights);
        return false;
    }
    // Any difference counts: another copy's clock may run behind ours.
    const std::int32_t stamp = ReadSettingsStamp();
    // A session without a stamp reloads as well, and testing for that first keeps the dereference
    // valid.
    if (!session->SettingsStamp || *session->SettingsStamp != stamp)
        LoadAllSettings();
    return true;
}

TVEK3Asetmenu::TVEK3Asetmenu(QWidget* owner) : TVEK3Appform(owner) {
    LoginRunner = [](TVEK3Login& dialog) { return dialog.exec(); };

    Menus->BuildLevel(2, [this](const MenuRow& row, QAction* action) { ConnectCommand(row, action); });
    MenuTLogin = Menus->Action(QStringLiteral("MenuTLogin"));
    MenuTN1 = Menus->Action(QStringLiteral("MenuTN1"));
    MenuAsetukset = Menus->Menu(QStringLiteral("MenuAsetukset"));
}

void TVEK3Asetmenu::ConnectCommand(const MenuRow& row, QAction* action) {
    if (row.command == CommandKind::Frame)
        return;
    // The lambda holds a reference to the row, not a copy, so the row must stay in place as long
    // as the action can trigger.
    connect(action, &QAction::triggered, this, [this, &row] { RunCommand(row); });
}

void TVEK3Asetmenu::RunCommand(const MenuRow& row) {
    // Qt does not support exceptions that pass through its signal delivery, so they end here.
    try {
        RunMenuCommand(*this, row);
    } catch (const std::exception& error) {
        qCWarning(lcShell) << row.handler << "left with" << ExceptionClassName(error) << error.what();
        ShowEscapedException(error);
    }
}

bool TVEK3Asetmenu::RunHandler(const QString& handler) {
    QString name = handler;
    if (name.endsWith(QLatin1String("Click")))
        name.chop(5);
    QAction* action = Menus->Action(name);
    if (action == nullptr || action->isSeparator() || action->menu() != nullptr)
        return false;
    // True tells only that the item was found; the command may still have been refused or have
    // failed.
    action->trigger();
    return true;
}

int TVEK3Asetmenu::Login() {
    const int result = RunLoginDialog(this, LoginRunner);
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
