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

// The list's view of KPTILI: live rows only, with the number of each
// account's VAT account looked up by id (LOOK_ALVTILINO).
class TDV3Kptili : public TDB3Kptili {
public:
    using TDB3Kptili::TDB3Kptili;
    void OpenTable() override;

    AccountNumberLookup DL3Kptili;
};

// The chart of accounts "Kirjanpitotilit" (window 7), also the account picker
// of the whole program (picker 7). Changes need level 1, the level of its
// menu item; below it, or when its caller asks, the list only shows and picks.
class TUIL4Kptili : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Kptili(QWidget* owner, std::uint8_t pickerMode);

    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchCurrentField() override;
    void SearchOtherField() override;
    std::uint8_t RefreshList() override;

    // In either sort: the account with that number, or no move at all.
    void GotoCode(const QString& text);

    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

protected:
    int SaveFromEditor() override;

private:
    void PromptAccountNumber();
    TDV3Kptili* View() const { return static_cast<TDV3Kptili*>(VEKView.get()); }
};

// The editor of one account, with its VAT account.
class TUIE4Kptili : public TVEK4Editdb {
    Q_OBJECT
public:
    TUIE4Kptili(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade);
    ~TUIE4Kptili() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    void NumTilinoAfterExit() { UpdateCaption(); }
    void NumAlvtiliAfterEnter() { vatAccount_->AfterEnter(); }
    void NumAlvtiliAfterExit() { vatAccount_->AfterExit(); }
    void SBAlvtiliClick() { vatAccount_->SpeedButtonClick(); }
    void MenuF5Click();
    QWidget* AccountPicker() const { return pickers_.picker(); }

    NumberEdit* NumTilino;
    QLineEdit* EditTilinimi;
    NumberEdit* NumKoodi;
    NumberEdit* NumAlvtili;
    QToolButton* SBAlvtili;
    QLabel* NameAlvtili;

protected:
    void BtnTaltClick(QObject* sender) override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    DO3Kptili* row() const { return dynamic_cast<DO3Kptili*>(DataObject.get()); }

    FO4Facade* facade_;
    AccountPickerHost pickers_;
    AccountField* vatAccount_;
};

// The chart-of-accounts window of the main menu's slot 7, made and opened sorted.
QWidget* CreateAccountsWindow(QWidget* owner);

} // namespace orvel
