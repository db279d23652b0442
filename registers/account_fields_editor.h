#pragma once

#include "data/registers/register_objects_finance.h"
#include "registers/accounts_field.h"
#include "registers/accounts_lookup.h"
#include "registers/code_register_list.h"
#include "shell/dialogs/register_edit_dialog.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

// The view of a finance register's list: its live rows, and the account
// numbers of the account ids that its look-up columns show (DL3Kptili).
template <typename Table> class AccountLookupView : public LiveRowsView<Table> {
public:
    using LiveRowsView<Table>::LiveRowsView;

    AccountNumberLookup DL3Kptili;
};

// A look-up column of a finance list: the number of the account whose id the
// row holds in idField, right-aligned.
GridColumn AccountNumberColumn(AccountNumberLookup& lookup, const char* name, const char* caption, const char* idField);

// The declaration's forgetLookups of a list over an AccountLookupView.
template <typename View> void ForgetAccountNumbers(TVEK3Table& view) {
    static_cast<View&>(view).DL3Kptili.Clear();
}

// The editor of a finance register row (accounts, VAT codes): a number code,
// a text, further fields and account fields that share one account picker.
// The code must not be 0; the caption is "<register> : <code> - <text>",
// without code and text while the code is 0. Every field counts for a change.
class AccountFieldsEditor : public TVEK4Editdb {
public:
    AccountFieldsEditor(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade, QString registerName);
    ~AccountFieldsEditor() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // F5 in an account field opens its picker.
    void MenuF5Click();
    // The account picker, while one is open.
    QWidget* AccountPicker() const { return pickers_.picker(); }

protected:
    // The rows of the form, top down. The first number row is the code; the
    // text row named as the caption's text follows it in the caption.
    NumberEdit* AddCodeRow(const QString& name, const QString& caption, double maximum);
    QLineEdit* AddTextRow(const QString& name, const QString& caption, int maxLength, bool captionText = false);
    NumberEdit* AddNumberRow(const QString& name, const QString& caption, int decimals, double maximum);
    // An account field showing the row's account reference member.
    struct AccountRow {
        AccountField* field;
        AccountFieldWidgets widgets;
        // Hands the widgets to the editor's members; the field is returned.
        AccountField* Into(NumberEdit*& edit, QToolButton*& button, QLabel*& name) const {
            edit = widgets.edit;
            button = widgets.button;
            name = widgets.name;
            return field;
        }
    };
    template <typename Row>
    AccountRow AddAccountRow(const QString& editName, const QString& buttonName, const QString& labelName,
                             const QString& caption, std::unique_ptr<DO3Kptili> Row::*member) {
        return AddAccountField(editName, buttonName, labelName, caption,
                               [this, member]() -> std::unique_ptr<DO3Kptili>* {
                                   auto* row = dynamic_cast<Row*>(DataObject.get());
                                   return row != nullptr ? &(row->*member) : nullptr;
                               });
    }
    // Ends the form: F5 and help wired, the editor started (StartEditor's arguments).
    void FinishForm(QWidget* bottomControl, int extraWidth, int extraHeight);

    // Shows every account field's account (ObjectToFields).
    void ShowAccounts();
    // The field being edited hands its text over first (FieldsToObject).
    void TakeFocusedField();

    // A typed account number that the row does not hold is looked up again;
    // one that names no account refuses the save.
    void BtnTaltClick(QObject* sender) override;
    // The account field that has the focus receives the pick, else the first.
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    AccountRow AddAccountField(const QString& editName, const QString& buttonName, const QString& labelName,
                               const QString& caption, AccountField::ReferenceOf reference);
    AccountField* FocusedAccount() const;

    FO4Facade* facade_;
    QString registerName_;
    AccountPickerHost pickers_;
    QGridLayout* layout_;
    std::vector<QLineEdit*> edits_;
    NumberEdit* code_ = nullptr;
    QLineEdit* text_ = nullptr;
    std::vector<AccountField*> accounts_;
};

} // namespace orvel
