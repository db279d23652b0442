/*
 * Lets an editor refer to an account by typing its number or by choosing it in a picker window.
 * AccountField asks its two callbacks for the reference and the facade at each use, so the object
 * behind them may change between calls. Leaving a changed edit looks the number up and falls back
 * to the picker; the chosen row comes out of AccountPickerHost::TakePick and goes into
 * AccountField::TakePick. The reference, the edit, the label and the remembered number must move
 * together, which is why changes of the reference end in Show. The free functions build the
 * widgets and grid rows.
 */
#include "registers/accounts_field.h"

#include <algorithm>

#include "data/registers/register_facade.h"
#include "data/registers/register_lookups.h"
#include "platform/ui/form_building.h"
#include "registers/accounts_lookup.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/register_list_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace orvel {

AccountPickerHost::~AccountPickerHost() {
    // The picker may already have been destroyed elsewhere; the QPointer is then null and the
    // delete does nothing.
    delete picker_.data();
}

bool AccountPickerHost::Open(std::int32_t accountNumber) {
    // An open picker keeps its current row: accountNumber matters only when a new one is made.
    if (picker_) {
        picker_->raise();
        picker_->activateWindow();
        return true;
    }
    picker_ = CreateAccountPicker(editor_, accountNumber, 1);
    if (!picker_)
        return false;
    picker_->show();
    return true;
}

std::unique_ptr<DO3Kptili> AccountPickerHost::TakePick() {
    std::unique_ptr<DO3Kptili> account;
    if (auto* list = qobject_cast<TVEK4Tableform*>(picker_.data())) {
        std::unique_ptr<DA3OrvelDbObj> row = list->CreateCurrentObject();
        // Ownership moves only once the type is confirmed. A row of another class stays in row and
        // is destroyed with it, and the result is null.
        if (dynamic_cast<DO3Kptili*>(row.get()) != nullptr)
            account.reset(static_cast<DO3Kptili*>(row.release()));
    }
    // The row has to be created before this step, because Closed destroys the list it is read
    // from.
    Closed();
    return account;
}

void AccountPickerHost::Closed() {
    delete picker_.data();
    picker_ = nullptr;
}

// The edit is the QObject parent, so the field is destroyed with it. The picker host is held by
// reference and must stay alive as long as the field can use it.
AccountField::AccountField(NumberEdit* edit, QLabel* nameLabel, QToolButton* button, AccountPickerHost& pickers,
                           ReferenceOf reference, FacadeOf facade)
    : QObject(edit), edit_(edit), nameLabel_(nameLabel), button_(button), pickers_(pickers),
      reference_(std::move(reference)), facade_(std::move(facade)) {
    nameLabel_->clear();
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::editingFinished, this, [this] { AfterExit(); });
    connect(button_, &QToolButton::clicked, this, [this] { SpeedButtonClick(); });
}

bool AccountField::eventFilter(QObject* watched, QEvent* event) {
    // The focus event is only observed; the base class returns false, so the edit still handles
    // it.
    if (watched == edit_ && event->type() == QEvent::FocusIn)
        AfterEnter();
    return QObject::eventFilter(watched, event);
}

std::int32_t AccountField::typedNumber() const {
    return static_cast<std::int32_t>(edit_->Value());
}

std::int32_t AccountField::HeldNumber() const {
    // A missing holder and a null reference both count as 0, the same number as a cleared field.
    std::unique_ptr<DO3Kptili>* ref = reference_();
    return ref != nullptr && *ref ? (*ref)->TILINO : 0;
}

void AccountField::Show() {
    std::unique_ptr<DO3Kptili>* ref = reference_();
    if (ref == nullptr) {
        edit_->clear();
        nameLabel_->clear();
        remembered_ = 0;
        return;
    }
    DO3Kptili* account = DO3Kptili::EnsureRef(*ref);
    edit_->SetValue(account->TILINO, true);
    edit_->setModified(true);
    nameLabel_->setText(account->TILINIMI);
    // Remembering the shown number makes the next exit without typing return early in AfterExit.
    remembered_ = account->TILINO;
}

void AccountField::AfterEnter() {
    remembered_ = typedNumber();
}

void AccountField::AfterExit() {
    const std::int32_t number = typedNumber();
    // Entering at 3000 and leaving at 3000 stops here, so merely passing through the field neither
    // reads an account nor opens the picker.
    if (number == remembered_)
        return;
    // Stored before the look-up, so a repeated editingFinished for the same unknown number does
    // not open the picker again.
    remembered_ = number;
    std::unique_ptr<DO3Kptili>* ref = reference_();
    if (ref == nullptr)
        return;
    if (number == 0) {
        DO3Kptili::AssignRef(*ref, nullptr);
        Show();
        return;
    }
    FO4Facade* facade = facade_();
    // Without a facade the number counts as not found and the picker opens.
    std::unique_ptr<DO3Kptili> found = facade ? facade->ReadByCode(CurrentAccountingPeriod, number, 0) : nullptr;
    if (found) {
        DO3Kptili::AssignRef(*ref, std::move(found));
        Show();
        return;
    }
    // The reference still holds the earlier account here, until a pick replaces it or Confirm
    // notices the difference.
    SpeedButtonClick();
}

void AccountField::SpeedButtonClick() {
    edit_->setFocus();
    pickers_.Open(typedNumber());
}

void AccountField::TakePick(std::unique_ptr<DO3Kptili> account) {
    std::unique_ptr<DO3Kptili>* ref = reference_();
    if (ref == nullptr || !account)
        return;
    DO3Kptili::AssignRef(*ref, std::move(account));
    // Gaining focus makes AfterEnter remember the number still in the edit; Show then replaces it
    // with the picked one.
    edit_->setFocus();
    Show();
}

bool AccountField::Confirm() {
    const std::int32_t typed = typedNumber();
    std::unique_ptr<DO3Kptili>* ref = reference_();
    // Compares with the held account, not with remembered_, which already equals an unknown number
    // once the field was left. With 3000 held and 3999 typed, AfterExit remembers 3999, but the
    // difference is still found here.
    if (ref == nullptr || typed == HeldNumber())
        return true;
    if (typed == 0) {
        DO3Kptili::AssignRef(*ref, nullptr);
        Show();
        return true;
    }
    FO4Facade* facade = facade_();
    std::unique_ptr<DO3Kptili> found = facade ? facade->ReadByCode(CurrentAccountingPeriod, typed, 0) : nullptr;
    if (found) {
        DO3Kptili::AssignRef(*ref, std::move(found));
        Show();
        return true;
    }
    // The typed number names no account: the object still holds another one,
    // so storing now would keep an account the field does not show.
    ShowNotFoundMessage(QStringLiteral("Kirjanpitotiliä "), QString::number(typed) + QLatin1Char(' '));
    edit_->setFocus();
    return false;
}

void AccountField::SetEnabled(bool on) {
    edit_->setEnabled(on);
    button_->setEnabled(on);
}

AccountFieldWidgets MakeAccountFieldWidgets(QWidget* parent, const QString& editName, const QString& buttonName,
                                            const QString& labelName) {
    AccountFieldWidgets widgets{};
    widgets.edit = new NumberEdit(0, 0, 99999, parent);
    widgets.edit->setObjectName(editName);
    widgets.edit->setMaximumWidth(widgets.edit->fontMetrics().averageCharWidth() * 9 + 12);
    widgets.button = new QToolButton(parent);
    widgets.button->setObjectName(buttonName);
    widgets.button->setText(QStringLiteral("…"));
    widgets.button->setToolTip(QStringLiteral("Näytä tilikartta"));
    // A click leaves the focus in the edit, so opening the picker does not first end the editing
    // and start the look-up of AfterExit.
    widgets.button->setFocusPolicy(Qt::NoFocus);
    widgets.name = new QLabel(parent);
    widgets.name->setObjectName(labelName);
    widgets.name->setMinimumWidth(widgets.name->fontMetrics().averageCharWidth() * 30);
    return widgets;
}

namespace {

QString LabelName(const QString& fieldName) {
    // "NumAlvtunnus" -> "LblAlvtunnus", "EditKuvaus" -> "LblKuvaus".
    for (const char* prefix : {"Num", "Edit", "Cmb"}) {
        const QString p = QString::fromLatin1(prefix);
        if (fieldName.startsWith(p))
            return QStringLiteral("Lbl") + fieldName.mid(p.size());
    }
    // A name without a known prefix is kept whole: "Kuvaus" gives "LblKuvaus".
    return QStringLiteral("Lbl") + fieldName;
}

} // namespace

NumberEdit* AddNumberRow(QGridLayout* layout, const QString& name, const QString& caption, int decimals, double minimum,
                         double maximum) {
    auto* edit = new NumberEdit(decimals, minimum, maximum, layout->parentWidget());
    edit->setObjectName(name);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 10 + 12);
    AddFieldRow(layout, LabelName(name), caption, edit);
    return edit;
}

QLineEdit* AddTextRow(QGridLayout* layout, const QString& name, const QString& caption, int maxLength) {
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // With an average character of 7 pixels, 3 characters count as 6 and give 58 pixels, while 60
    // give 436, of which the minimum width takes only 268. Up to 12 characters the minimum and
    // maximum are equal, so the field does not stretch.
    const int width = edit->fontMetrics().averageCharWidth() * std::max(maxLength, 6) + 16;
    edit->setMinimumWidth(std::min(width, edit->fontMetrics().averageCharWidth() * 36 + 16));
    if (maxLength <= 12)
        edit->setMaximumWidth(width);
    AddFieldRow(layout, LabelName(name), caption, edit);
    return edit;
}

AccountFieldWidgets AddAccountRow(QGridLayout* layout, const QString& editName, const QString& buttonName,
                                  const QString& labelName, const QString& caption) {
    auto* row = new QWidget(layout->parentWidget());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const AccountFieldWidgets widgets = MakeAccountFieldWidgets(row, editName, buttonName, labelName);
    line->addWidget(widgets.edit);
    line->addWidget(widgets.button);
    line->addWidget(widgets.name, 1);
    QLabel* label = AddFieldRow(layout, LabelName(editName), caption, row);
    // The grid row holds the container, so the buddy is set to the number itself for the label's
    // shortcut to reach it.
    label->setBuddy(widgets.edit);
    return widgets;
}

} // namespace orvel
