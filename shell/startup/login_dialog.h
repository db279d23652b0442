#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace orvel {

// The login dialog: user id and password, OK and "Peruuta"; Enter moves to
// the next field. The password field hides what is typed.
class TVEK3Login : public TVEK3OK {
    Q_OBJECT
public:
    explicit TVEK3Login(QWidget* owner);

    QLabel* LblKayttaja;
    QLineEdit* EditTunnus;
    QLabel* LblSalasana;
    QLineEdit* EditSalasana;
};

// Shows the dialog modally and returns its modal result (kModalResultOk to
// check the fields). The program uses exec(); tests fill the fields instead.
using LoginDialogRunner = std::function<int(TVEK3Login& dialog)>;

// The login loop: at most three failed attempts in all, of either kind (an id
// that no live user has: error 2; a wrong password: error 1 and the password
// field cleared). The id is looked up upper-cased. A match is copied into the
// session's user. 0 logged in; 1 cancelled, failed three times, or the user
// table could not be read (its message shown). The typed password is wiped
// after each check; nothing is written to the user row.
int RunLoginDialog(QWidget* owner, const LoginDialogRunner& run);

} // namespace orvel
