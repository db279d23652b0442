/*
 * Builds the login dialog and runs its retry loop. The constructor lays the two labelled fields
 * into the panel taken from the base class, and RunLoginDialog then shows one dialog through the
 * run callback until a login succeeds, the user gives up or the attempts run out. Both kinds of
 * failure share one counter. A matching user ends up in the session.
 */
#include "shell/startup/login_dialog.h"

#include "core/message_catalogue.h"
#include "data/frames/database.h"
#include "data/registers/login_hash.h"
#include "data/registers/register_lookups.h"
#include "data/registers/user_objects.h"
#include "data/session.h"
#include "shell/dialogs/dialog_keys.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace orvel {

TVEK3Login::TVEK3Login(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TVEK3Login"));
    setWindowTitle(QStringLiteral("Kirjottaudu Zudivuda"));

    LblKayttaja = new QLabel(QStringLiteral("Käyttäjätunnus"), PanelForm);
    LblKayttaja->setObjectName(QStringLiteral("LblKayttaja"));
    EditTunnus = new QLineEdit(PanelForm);
    EditTunnus->setObjectName(QStringLiteral("EditTunnus"));
    EditTunnus->setMaxLength(kLoginIdMaxLength);
    LblSalasana = new QLabel(QStringLiteral("Salasana"), PanelForm);
    LblSalasana->setObjectName(QStringLiteral("LblSalasana"));
    EditSalasana = new QLineEdit(PanelForm);
    EditSalasana->setObjectName(QStringLiteral("EditSalasana"));
    EditSalasana->setMaxLength(kPasswordMaxLength);
    EditSalasana->setEchoMode(QLineEdit::Password);
    LblKayttaja->setBuddy(EditTunnus);
    LblSalasana->setBuddy(EditSalasana);

    PanelLayout()->addWidget(LblKayttaja, 0, 0);
    PanelLayout()->addWidget(EditTunnus, 0, 1);
    PanelLayout()->addWidget(LblSalasana, 1, 0);
    PanelLayout()->addWidget(EditSalasana, 1, 1);

    SetEnterAsTab(1);
    // OK stays the default button: Enter on the last field reaches it.
    ButtonOk->setDefault(true);
    EditTunnus->setFocus();

    adjustSize();
    // Needs the size set by adjustSize: on a 1920x1080 screen at 0,0 a 400x200 dialog moves to
    // 959-199, 539-99 = 760,440. Without a primary screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int RunLoginDialog(QWidget* owner, const LoginDialogRunner& run) {
    auto dialog = std::make_unique<TVEK3Login>(owner);
    int failures = 0;
    // Cancel, an unreadable table and the last failure all leave with this 1; only a match changes
    // it.
    int result = 1;
    while (run(*dialog) == kModalResultOk) {
        const QString login = QLocale().toUpper(dialog->EditTunnus->text());
        std::unique_ptr<DO3Kayttaja> found;
        try {
            found = ReadKayttajaByLogin(login, 0);
        } catch (const SilentAbort&) {
            break; // the user table cannot be opened; its message has been shown
        }
        if (!found) {
            ShowErrorMessage(kErrorWrongUserName);
            // Counts 1 and 2 go round again; the third failure makes 3 > 2 and ends the loop.
            if (++failures > 2)
                break;
            dialog->EditTunnus->setFocus();
            continue;
        }
        // Spaces around the password do not count. The copy is not const so that it can be wiped
        // below, before either outcome is handled.
        QString typed = dialog->EditSalasana->text().trimmed();
        const bool match = found->CheckPassword(typed);
        WipeString(typed);
        if (match) {
            GetSession()->User->Assign(found.get());
            result = 0;
            break;
        }
        ShowErrorMessage(kErrorWrongPassword);
        if (++failures > 2)
            break;
        dialog->EditSalasana->clear();
        dialog->EditTunnus->setFocus();
    }
    // Reached by every break and by a cancel, so the field is emptied whatever the result.
    dialog->EditSalasana->clear();
    return result;
}

} // namespace orvel
