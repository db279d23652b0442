/*
 * Builds and runs the small OK dialogs that edit one fact of a document row. The constructors
 * create the fields on PanelForm, fill in what they are given and set the focus; the callers then
 * read the fields, except for the purchase price, which is written straight into the row. Where
 * done is overridden, it does its work before handing the result to TVEK3OK::done, so a correction
 * is in place before the dialog ends. The back-order and delivery-time dialogs recompute their
 * fields from one another while the user edits, and the account dialog takes its value from a
 * separate picker window.
 */
#include "sales_windows/order_window/order_row_dialogs.h"

#include "core/date_helpers.h"
#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/offer_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/register_list_form.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

// Quantities and amounts of the row dialogs: "#########.##".
constexpr int kRowDialogDigits = 9;

} // namespace

// The dialog keeps a reference to the row, not a copy, so the row has to outlive the dialog and
// must not be moved to another address while it is open.
TUIP3Myynosto::TUIP3Myynosto(QWidget* owner, BC1Myynrivi& row) : TVEK3OK(owner), row_(row) {
    setObjectName(QStringLiteral("TUIP3Myynosto"));
    setWindowTitle(QStringLiteral("Ostohinta"));
    NumOstohinta =
        MakeNumberField(PanelForm, QStringLiteral("NumOstohinta"), kRowDialogDigits, Settings().PurchasePriceDecimals);
    AddDialogField(this, NumOstohinta, QStringLiteral("Ostohinta"));
    NumOstohinta->SetValue(row.Ostohinta);
    NumOstohinta->setFocus();
}

// The row is written on OK alone; any other result leaves Ostohinta as it was. The value is taken
// before the base class ends the dialog, so the caller finds the row already updated when exec
// returns.
void TUIP3Myynosto::done(int result) {
    if (result == kModalResultOk)
        row_.Ostohinta = NumOstohinta->Value();
    TVEK3OK::done(result);
}

TUIP3Kiermaksu::TUIP3Kiermaksu(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Kiermaksu"));
    setWindowTitle(QStringLiteral("Kierrätysmaksu"));
    NumKiermaksu = MakeNumberField(PanelForm, QStringLiteral("NumKiermaksu"), kRowDialogDigits, 2);
    AddDialogField(this, NumKiermaksu, QStringLiteral("Kierrätysmaksu"));
    NumKiermaksu->setFocus();
}

// The ordered quantity is not passed in but summed from the two parts: a back order of 3 with 7
// delivered now shows 10 as ordered.
TUIP3RiviJalktoim::TUIP3RiviJalktoim(QWidget* owner, double backorder, double deliveredNow) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3RiviJalktoim"));
    setWindowTitle(QStringLiteral("Jälkitoimitus"));
    NumTilattuna = MakeNumberField(PanelForm, QStringLiteral("NumTilattuna"), kRowDialogDigits, 2);
    NumToimitetaan = MakeNumberField(PanelForm, QStringLiteral("NumToimitetaan"), kRowDialogDigits, 2);
    NumJalktoim = MakeNumberField(PanelForm, QStringLiteral("NumJalktoim"), kRowDialogDigits, 2);
    // The back order is derived from the other two fields, so it is shown but cannot be typed
    // into.
    NumJalktoim->setEnabled(false);
    AddDialogField(this, NumTilattuna, QStringLiteral("Tilattuna"));
    AddDialogField(this, NumToimitetaan, QStringLiteral("Toimitetaan"));
    AddDialogField(this, NumJalktoim, QStringLiteral("Jätetään jälkitoimitukseen"));
    NumTilattuna->SetValue(backorder + deliveredNow);
    NumToimitetaan->SetValue(deliveredNow);
    NumJalktoim->SetValue(backorder);
    // The back order follows every keystroke; delivered now is cut to the
    // ordered quantity only when a field is left, so that typing a new
    // ordered quantity digit by digit does not cut it on the way.
    for (NumberEdit* field : {NumTilattuna, NumToimitetaan}) {
        // ShowBackorder writes to the back-order field alone, which has no handler connected here,
        // so an edit cannot set off a chain of updates.
        connect(field, &QLineEdit::textEdited, this, [this] { ShowBackorder(); });
        connect(field, &QLineEdit::editingFinished, this, [this] { LimitDelivered(); });
    }
    NumToimitetaan->setFocus();
}

TUIP3RiviJalktoim::~TUIP3RiviJalktoim() {
    // The fields are child widgets and are destroyed after this body has run. Their handlers have
    // to be cut off first, or a late editingFinished would call into a dialog that is already
    // partly destroyed.
    DisconnectFields(this);
}

// The split is worked out from the fields on every call and not stored, so it matches what is on
// the screen, even in the middle of typing.
BackorderSplit TUIP3RiviJalktoim::Split() const {
    return SplitBackorder(NumTilattuna->Value(), NumToimitetaan->Value());
}

void TUIP3RiviJalktoim::ShowBackorder() {
    NumJalktoim->SetValue(Split().backorder);
}

// Brings the fields in line with the split. With 10 ordered and 12 typed as delivered, the split
// holds 10 and that replaces the 12.
void TUIP3RiviJalktoim::LimitDelivered() {
    const BackorderSplit split = Split();
    // The field is rewritten only when its value was cut, so an acceptable entry keeps its text as
    // typed.
    if (split.deliveredNow != NumToimitetaan->Value())
        NumToimitetaan->SetValue(split.deliveredNow);
    NumJalktoim->SetValue(split.backorder);
}

// On OK the limit is applied once more, because the dialog can be accepted from a field that has
// not been left yet. The caller then reads a delivered quantity that is already cut.
void TUIP3RiviJalktoim::done(int result) {
    if (result == kModalResultOk)
        LimitDelivered();
    TVEK3OK::done(result);
}

// An empty label falls back to "Tili", so callers with no caption of their own can pass an empty
// string.
TUIP3RiviTiliointi::TUIP3RiviTiliointi(QWidget* owner, std::int32_t account, const QString& label) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3RiviTiliointi"));
    setWindowTitle(QStringLiteral("Tiliöinti"));
    NumKptili = MakeNumberField(PanelForm, QStringLiteral("NumKptili"), 5, 0, false);
    SBKptili = new QToolButton(PanelForm);
    SBKptili->setObjectName(QStringLiteral("SBKptili"));
    SBKptili->setText(QStringLiteral("..."));
    // The button takes no focus, so clicking it does not move the cursor out of the account
    // number.
    SBKptili->setFocusPolicy(Qt::NoFocus);
    auto* field = new QWidget(PanelForm);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NumKptili);
    row->addWidget(SBKptili);
    row->addStretch();
    LblKptili = new QLabel(label.isEmpty() ? QStringLiteral("Tili") : label, PanelForm);
    LblKptili->setObjectName(QStringLiteral("LblKptili"));
    LblKptili->setBuddy(NumKptili);
    // The caption and field are placed in the grid by hand because the number and its button share
    // one cell.
    PanelLayout()->addWidget(LblKptili, 0, 0);
    PanelLayout()->addWidget(field, 0, 1);
    NumKptili->SetValue(account, true);
    connect(SBKptili, &QToolButton::clicked, this, [this] { SBKptiliClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBKptiliClick(); });
    NumKptili->setFocus();
}

TUIP3RiviTiliointi::~TUIP3RiviTiliointi() = default;

// The field is made for five digits without decimals, so its value fits the 32-bit account number
// and the cast drops no fraction.
std::int32_t TUIP3RiviTiliointi::Account() const {
    return static_cast<std::int32_t>(NumKptili->Value());
}

void TUIP3RiviTiliointi::TakeAccount(const DO3Kptili& account) {
    NumKptili->SetValue(account.TILINO, true);
}

// One picker is kept at a time: a second click or F5 brings the open one to the front. The number
// in the field is handed over only when a picker is created, so an open picker does not follow
// later typing. If none can be created, nothing happens.
void TUIP3RiviTiliointi::SBKptiliClick() {
    QWidget* picker = pickers_.Get(ListWindowId::TUIL4Kptili);
    if (picker == nullptr) {
        picker = CreateAccountPicker(this, Account(), 0);
        if (picker == nullptr)
            return;
        pickers_.Keep(ListWindowId::TUIL4Kptili, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3RiviTiliointi::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Kptili)
        return;
    // The picked row has to be read before ChildClosed lets go of the picker. The row is owned
    // here and freed on return, so TakeAccount must copy what it needs; a missing row or one of
    // another type leaves the account unchanged, and the picker is released all the same.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* account = dynamic_cast<const DO3Kptili*>(picked.get()))
        TakeAccount(*account);
    ChildClosed(pickCode);
}

// Dropping the reference makes the next SBKptiliClick create a new picker instead of showing one
// that has gone.
void TUIP3RiviTiliointi::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Kptili)
        pickers_.Release(windowId);
}

TUIP3RiviToimaika::TUIP3RiviToimaika(QWidget* owner, int date, const QString& weekText) : TVEK3OK(owner) {
    Build(date, weekText);
}

TUIP3RiviToimaika::TUIP3RiviToimaika(QWidget* owner, const DO3Tilausrivi& row) : TVEK3OK(owner) {
    Build(row.PAIVA, row.GetDeliveryWeekText());
}

TUIP3RiviToimaika::~TUIP3RiviToimaika() {
    DisconnectFields(this);
}

void TUIP3RiviToimaika::Build(int date, const QString& weekText) {
    setObjectName(QStringLiteral("TUIP3RiviToimaika"));
    setWindowTitle(QStringLiteral("Tuotteen toimitusaika"));
    EditToimvko = MakeTextField(PanelForm, QStringLiteral("EditToimvko"), 4, QStringLiteral("X"));
    EditToimpv = MakePromptDateField(PanelForm, QStringLiteral("EditToimpv"));
    AddDialogField(this, EditToimvko, QStringLiteral("Toimitusvko"));
    AddDialogField(this, EditToimpv, QStringLiteral("Toimituspäivä"));
    // kept_ is the last accepted pair of week and date. The exit handlers replace it and done
    // compares against it, so it is set before any handler is connected.
    kept_.week = weekText;
    kept_.date = date;
    EditToimvko->setText(weekText);
    SetFieldDayNumber(EditToimpv, date);
    connect(EditToimvko, &QLineEdit::editingFinished, this, [this] { EditToimvkoExit(); });
    connect(EditToimpv->Edit(), &QLineEdit::editingFinished, this, [this] { EditToimpvExit(); });
    connect(MenuF5, &QAction::triggered, EditToimpv, &CalendarDateEdit::ShowCalendar);
    EditToimvko->setFocus();
}

QString TUIP3RiviToimaika::WeekText() const {
    return EditToimvko->text();
}

// The outcome depends on the shown pair, on whether the week was edited and on today's date. For
// an unreadable week the user is told, and the fields and kept_ stay as they were.
bool TUIP3RiviToimaika::EditToimvkoExit() {
    const DeliveryTime shown{EditToimvko->text(), DayNumberOfField(EditToimpv)};
    const std::optional<DeliveryTime> next =
        LeaveDeliveryWeek(shown, EditToimvko->isModified(), DateToDayNumber(QDate::currentDate()));
    if (!next) {
        CurrentPresenter().Show(QStringLiteral("Virhe"), QStringLiteral("Virheellinen toimitusviikko"),
                                MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    kept_ = *next;
    EditToimvko->setText(kept_.week);
    // done takes a modified week as one that has not been handled yet, so the mark is cleared once
    // the week is accepted.
    EditToimvko->setModified(false);
    SetFieldDayNumber(EditToimpv, kept_.date);
    return true;
}

// The new date is combined with the kept week, not with the week field's text, and the resulting
// week is then written back to the field.
void TUIP3RiviToimaika::EditToimpvExit() {
    kept_ = LeaveDeliveryDate(kept_, DayNumberOfField(EditToimpv));
    EditToimvko->setText(kept_.week);
    EditToimvko->setModified(false);
}

void TUIP3RiviToimaika::done(int result) {
    // An impossible date is named before anything is taken from the fields.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    // OK pressed with Enter in a field leaves no field first.
    if (result == kModalResultOk) {
        // An edited week goes first, since its handler also reads the date field; the date is
        // handled by itself only when the week is unedited and the date differs from the kept one.
        // An unreadable week returns before the base class is called, which keeps the dialog open
        // with the focus on the week.
        if (EditToimvko->isModified()) {
            if (!EditToimvkoExit()) {
                EditToimvko->setFocus();
                return;
            }
        } else if (DayNumberOfField(EditToimpv) != kept_.date)
            EditToimpvExit();
    }
    TVEK3OK::done(result);
}

// Both texts are plain strings, with the cost centre first although the project is the first field
// shown, so swapped arguments would compile unnoticed.
TUIP3TilausProjekti::TUIP3TilausProjekti(QWidget* owner, const QString& costCentre, const QString& project)
    : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3TilausProjekti"));
    setWindowTitle(QStringLiteral("Projekti tiedot"));
    EditProjekti = MakeTextField(PanelForm, QStringLiteral("EditProjekti"), 8, QStringLiteral("X"));
    EditKustpaikka = MakeTextField(PanelForm, QStringLiteral("EditKustpaikka"), 5, QStringLiteral("X"));
    AddDialogField(this, EditProjekti, QStringLiteral("Projekti"));
    AddDialogField(this, EditKustpaikka, QStringLiteral("Kustannuspaikka"));
    EditProjekti->setText(project);
    EditKustpaikka->setText(costCentre);
    EditProjekti->setFocus();
}

} // namespace orvel
