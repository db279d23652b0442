/*
 * Builds and runs the form of a finance register row for derived editors, which add rows and then
 * call FinishForm. The Add methods record each edit in edits_, which the change tests walk, and
 * account fields also in accounts_. All account fields share one picker host, so focus decides
 * which of them receives a pick. AddCodeRow must be called before the form is used, as code_ is
 * null until then.
 */
#include "registers/account_fields_editor.h"

#include "platform/ui/form_building.h"
#include "shell/menus/help.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace orvel {

namespace {

// Compared both with the code of a pick and with the id of a closing window.
constexpr int kAccountPickId = 7;

} // namespace

GridColumn AccountNumberColumn(AccountNumberLookup& lookup, const char* name, const char* caption,
                               const char* idField) {
    // The column keeps a reference to the lookup, so the lookup must outlive it. The field name is
    // copied into the lambda, so idField need not stay alive.
    return {QString::fromLatin1(name),
            QString::fromUtf8(caption),
            8,
            Qt::AlignRight,
            Qt::AlignRight,
            {},
            [&lookup, field = QString::fromLatin1(idField)](const GridRowValues& row) {
                return lookup.NumberOf(static_cast<std::int32_t>(row.Field(field).ToInt()));
            }};
}

AccountFieldsEditor::AccountFieldsEditor(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade,
                                         QString registerName)
    : TVEK4Editdb(ownerList, newMode), facade_(facade), registerName_(std::move(registerName)), pickers_(this),
      layout_(new QGridLayout(TabSivu1)) {
    // The parameter has been moved from by now, so the name is read from the member.
    PageForm->setTabText(0, registerName_);
    layout_->setColumnStretch(1, 1);
}

AccountFieldsEditor::~AccountFieldsEditor() = default;

NumberEdit* AccountFieldsEditor::AddCodeRow(const QString& name, const QString& caption, double maximum) {
    code_ = AddNumberRow(name, caption, 0, maximum);
    return code_;
}

QLineEdit* AccountFieldsEditor::AddTextRow(const QString& name, const QString& caption, int maxLength,
                                           bool captionText) {
    // The qualifier selects the free function; without it the name would resolve to this member.
    QLineEdit* edit = orvel::AddTextRow(layout_, name, caption, maxLength);
    edits_.push_back(edit);
    // If several rows ask to be the caption text, the last one wins.
    if (captionText)
        text_ = edit;
    return edit;
}

NumberEdit* AccountFieldsEditor::AddNumberRow(const QString& name, const QString& caption, int decimals,
                                              double maximum) {
    NumberEdit* edit = orvel::AddNumberRow(layout_, name, caption, decimals, 0, maximum);
    edits_.push_back(edit);
    return edit;
}

AccountFieldsEditor::AccountRow AccountFieldsEditor::AddAccountField(const QString& editName, const QString& buttonName,
                                                                     const QString& labelName, const QString& caption,
                                                                     AccountField::ReferenceOf reference) {
    const AccountFieldWidgets widgets = orvel::AddAccountRow(layout_, editName, buttonName, labelName, caption);
    edits_.push_back(widgets.edit);
    // The reference and the facade are passed as functions, so they are evaluated when the field
    // asks, against the row held at that moment.
    auto* field = new AccountField(widgets.edit, widgets.name, widgets.button, pickers_, std::move(reference),
                                   [this] { return facade_; });
    accounts_.push_back(field);
    return {field, widgets};
}

void AccountFieldsEditor::FinishForm(QWidget* bottomControl, int extraWidth, int extraHeight) {
    // Call this after the last row is added: with rows 0 to 2 in use rowCount is 3, and the empty
    // row 3 takes the spare height, keeping the fields at the top.
    layout_->setRowStretch(layout_->rowCount(), 1);
    MenuF5->setVisible(true);
    MenuPopupN3->setVisible(true);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    StartEditor(BtnTalt, bottomControl, extraWidth, extraHeight);
}

std::uint8_t AccountFieldsEditor::IsModified() {
    for (QLineEdit* edit : edits_) {
        // Qt sets this flag when the user edits and clears it in setText, so text filled in by
        // setText does not count as a change.
        if (edit->isModified())
            return 1;
    }
    return 0;
}

void AccountFieldsEditor::ClearModified() {
    for (QLineEdit* edit : edits_)
        edit->setModified(false);
}

std::uint8_t AccountFieldsEditor::ValidateFields() {
    return code_->Value() != 0 ? 1 : 0;
}

void AccountFieldsEditor::FocusFirstField() {
    if (code_->isEnabled())
        code_->setFocus();
}

void AccountFieldsEditor::UpdateCaption() {
    QString caption = registerName_ + QStringLiteral(" : ");
    const auto code = static_cast<std::int32_t>(code_->Value());
    // Code 24 with text "Myynti" gives "<register> : 24 - Myynti"; without a text row the part
    // after the dash is empty.
    if (code != 0)
        caption += QString::number(code) + QStringLiteral(" - ") + (text_ != nullptr ? text_->text() : QString());
    setWindowTitle(caption);
}

void AccountFieldsEditor::ShowAccounts() {
    for (AccountField* account : accounts_)
        account->Show();
}

void AccountFieldsEditor::TakeFocusedField() {
    // Losing the focus makes a line edit finish its editing, which hands over the typed text
    // before the fields are read.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

AccountField* AccountFieldsEditor::FocusedAccount() const {
    for (AccountField* account : accounts_) {
        // A window remembers its focus widget even while another window is active, so the right
        // field is still found when the picker is in front.
        if (focusWidget() == account->edit())
            return account;
    }
    return nullptr;
}

void AccountFieldsEditor::MenuF5Click() {
    if (AccountField* account = FocusedAccount())
        account->SpeedButtonClick();
}

void AccountFieldsEditor::BtnTaltClick(QObject* sender) {
    // With code 0 the accounts are not confirmed and the call goes straight to the base class.
    if (ValidateFields() == 1) {
        for (AccountField* account : accounts_) {
            // The first account that is refused ends the save, before the base class is reached.
            if (!account->Confirm())
                return;
        }
    }
    TVEK4Editdb::BtnTaltClick(sender);
}

void AccountFieldsEditor::PickAccepted(int pickCode) {
    // The test for an empty list also guards the front() call below.
    if (pickCode != kAccountPickId || accounts_.empty())
        return;
    AccountField* target = FocusedAccount();
    (target != nullptr ? target : accounts_.front())->TakePick(pickers_.TakePick());
}

void AccountFieldsEditor::ChildClosed(int windowId) {
    if (windowId == kAccountPickId)
        pickers_.Closed();
}

} // namespace orvel
