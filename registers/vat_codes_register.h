#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_finance.h"
#include "registers/accounts_field.h"
#include "registers/accounts_lookup.h"
#include "registers/code_register_list.h"
#include "shell/register_edit_dialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class NumberEdit;

// The list's view of ALVKOODI: live rows only, with the numbers of the sales
// and purchase accounts looked up by id (LOOK_MYYNTILINO, LOOK_OSTOTILINO).
class TDV3Alvkoodi : public TDB3Alvkoodi {
public:
    using TDB3Alvkoodi::TDB3Alvkoodi;
    void OpenTable() override;

    AccountNumberLookup DL3Kptili;
};

// The VAT-code list "Alvkoodit" (window 6), also picker 6. Changes need level
// 0, the level of its menu item; below it the list only shows and picks.
class TUIL4Alvkoodi : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Alvkoodi(QWidget* owner, std::uint8_t pickerMode);

    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchCurrentField() override;
    void SearchOtherField() override;
    std::uint8_t RefreshList() override;

    // Sorted by code: the nearest code; by description: that code exactly, or no move.
    void GotoCode(const QString& text);

    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

protected:
    int SaveFromEditor() override;

private:
    void PromptVatCode();
    TDV3Alvkoodi* View() const { return static_cast<TDV3Alvkoodi*>(VEKView.get()); }
};

// The editor of one VAT code, with its sales and purchase accounts.
class TUIE4Alvkoodi : public TVEK4Editdb {
    Q_OBJECT
public:
    TUIE4Alvkoodi(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade);
    ~TUIE4Alvkoodi() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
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
    void MenuF5Click();
    // The account picker, while one is open.
    QWidget* AccountPicker() const { return pickers_.picker(); }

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

protected:
    void BtnTaltClick(QObject* sender) override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    DO3Alvkoodi* row() const { return dynamic_cast<DO3Alvkoodi*>(DataObject.get()); }

    FO4Facade* facade_;
    AccountPickerHost pickers_;
    AccountField* sales_;
    AccountField* purchase_;
};

// The VAT-code window of the main menu's slot 6, made and opened sorted.
QWidget* CreateVatCodesWindow(QWidget* owner);

} // namespace orvel
