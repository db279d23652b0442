#pragma once

#include "shell/dialogs/ok_dialog.h"

class QLineEdit;
class QToolButton;

namespace orvel {

class PreorderRowTarget;
class TVEK1Database;

// "Myyntituotteiden luku": reads the sheet "Ennakkotilauslomake" of a
// pre-order form and adds a row to the open sales order for every product
// ordered. OK reads the file and closes the dialog; nothing is saved until the
// order is.
class TUIP3ImportMyyntuote : public TVEK3OK {
    Q_OBJECT
public:
    // The rows go to target; the products are read from the session's
    // module 4 unless a database is given.
    TUIP3ImportMyyntuote(QWidget* owner, PreorderRowTarget& target, TVEK1Database* database = nullptr);

    void ButtonOkClick();

    QLineEdit* ImportFile;
    QToolButton* BtnImportFile;

private:
    PreorderRowTarget& target_;
    TVEK1Database* database_;
};

} // namespace orvel
