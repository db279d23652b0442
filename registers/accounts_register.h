#pragma once

#include "data/registers/register_tables_finance.h"
#include "registers/account_fields_editor.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

// The list's view of KPTILI: live rows only, with the number of each
// account's VAT account looked up by id (LOOK_ALVTILINO).
using TDV3Kptili = AccountLookupView<TDB3Kptili>;

// The chart of accounts "Kirjanpitotilit" (window 7), also the account picker
// of the whole program (picker 7). Changes need level 1, the level of its
// menu item; below it, or when its caller asks, the list only shows and picks.
// The code search finds the account with that number in either sort, or
// leaves the list where it was.
const CodeRegisterDeclaration& AccountsRegister();
using TUIL4Kptili = DeclaredRegisterList<&AccountsRegister>;

// The editor of one account, with its VAT account.
class TUIE4Kptili : public AccountFieldsEditor {
    Q_OBJECT
public:
    TUIE4Kptili(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade);

    void ObjectToFields() override;
    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    void NumTilinoAfterExit() { UpdateCaption(); }
    void NumAlvtiliAfterEnter() { vatAccount_->AfterEnter(); }
    void NumAlvtiliAfterExit() { vatAccount_->AfterExit(); }
    void SBAlvtiliClick() { vatAccount_->SpeedButtonClick(); }

    NumberEdit* NumTilino;
    QLineEdit* EditTilinimi;
    NumberEdit* NumKoodi;
    NumberEdit* NumAlvtili;
    QToolButton* SBAlvtili;
    QLabel* NameAlvtili;

private:
    DO3Kptili* row() const { return dynamic_cast<DO3Kptili*>(DataObject.get()); }

    AccountField* vatAccount_;
};

// The chart-of-accounts window of the main menu's slot 7, made and opened sorted.
QWidget* CreateAccountsWindow(QWidget* owner);

} // namespace orvel
