#pragma once

#include "data/registers/register_tables_finance.h"
#include "registers/account_fields_editor.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

// The list's view of ALVKOODI: live rows only, with the numbers of the sales
// and purchase accounts looked up by id (LOOK_MYYNTILINO, LOOK_OSTOTILINO).
using TDV3Alvkoodi = AccountLookupView<TDB3Alvkoodi>;

// The VAT-code list "Alvkoodit" (window 6), also picker 6. Changes need level
// 0, the level of its menu item; below it the list only shows and picks.
// The code search: sorted by code, the nearest code; by description, that
// code exactly, or no move.
const CodeRegisterDeclaration& VatCodesRegister();
using TUIL4Alvkoodi = DeclaredRegisterList<&VatCodesRegister>;

// The editor of one VAT code, with its sales and purchase accounts.
class TUIE4Alvkoodi : public AccountFieldsEditor {
    Q_OBJECT
public:
    TUIE4Alvkoodi(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade);

    void ObjectToFields() override;
    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    void NumAlvtunnusAfterExit() { UpdateCaption(); }
    void NumMyyntitiliAfterEnter() { sales_->AfterEnter(); }
    void NumMyyntitiliExit() { sales_->AfterExit(); }
    void NumOstotiliAfterEnter() { purchase_->AfterEnter(); }
    void NumOstotiliExit() { purchase_->AfterExit(); }
    void SBMyyntitiliClick() { sales_->SpeedButtonClick(); }
    void SBOstotiliClick() { purchase_->SpeedButtonClick(); }

    NumberEdit* NumAlvtunnus;
    QLineEdit* EditKuvaus;
    QLineEdit* EditTeksti;
    NumberEdit* NumMaksettava;
    NumberEdit* NumSisaltyy;
    NumberEdit* NumMyyntitili;
    QToolButton* SBMyyntitili;
    QLabel* NameMyyntili;
    NumberEdit* NumOstotili;
    QToolButton* SBOstotili;
    QLabel* NameOstotili;
    QLineEdit* EditVatcode;

private:
    DO3Alvkoodi* row() const { return dynamic_cast<DO3Alvkoodi*>(DataObject.get()); }

    AccountField* sales_;
    AccountField* purchase_;
};

// The VAT-code window of the main menu's slot 6, made and opened sorted.
QWidget* CreateVatCodesWindow(QWidget* owner);

} // namespace orvel
