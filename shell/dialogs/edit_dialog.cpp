/*
 * Runs the life of a one-record edit dialog: building its buttons and menu, placing it, checking
 * fields, saving, moving to a neighbour and closing. Storing and moving are left to the owner
 * list, which is asked by window message and whose integer answer decides what follows. Buttons,
 * menu items and previewed keys lead to the same handlers, and closing goes through
 * QuerySaveChanges. AskOnClose ties these together: it takes the owner's answer to a save, and 0
 * lets the dialog close without a question.
 */
#include "shell/dialogs/edit_dialog.h"

#include "core/diagnostics.h"
#include "shell/dialogs/form_controls.h"
#include "shell/startup/shell_logging.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/frames/orvel_object.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/two_digit_year.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/field_checks.h"
#include "shell/windows/window_messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

// An owner at left 1000, top 50 and 800 wide gives left 1400 and top 151. For a 600 by 950 dialog
// on a 1920 by 1080 screen at the origin, 151 + 950 passes 1080, so top becomes 1080 - 950 - 25 =
// 105, and 1400 + 600 passes 1920, so left becomes 1319. The left and top edges are not checked
// here; showEvent calls KeepOnScreen afterwards.
QPoint EditDialogPlacement(const QRect& owner, const QSize& dialog, const QRect& screen) {
    int left = owner.left() + owner.width() / 2;
    int top = owner.top() + 101;
    // Top plus height is the first row below the screen; QRect::bottom() would be one less and
    // shift the limits.
    const int screenBottom = screen.top() + screen.height();
    const int screenRight = screen.left() + screen.width();
    if (top + dialog.height() > screenBottom)
        top = screenBottom - dialog.height() - 25;
    if (left + dialog.width() > screenRight)
        left = screenRight - dialog.width() - 1;
    return {left, top};
}

TVEK3Editdb::TVEK3Editdb(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject)
    : QDialog(ownerList), NewMode(newMode), RecordObject(recordObject), owner_(ownerList) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageForm = new QTabWidget(this);
    PageForm->setObjectName(QStringLiteral("PageForm"));
    TabSivu1 = new QWidget;
    TabSivu1->setObjectName(QStringLiteral("TabSivu1"));
    PageForm->addTab(TabSivu1, QStringLiteral("Sivu"));

    BtnPopup = MakeFormButton(QStringLiteral("BtnPopup"), QString(), TabSivu1);
    BtnPopup->setToolTip(QStringLiteral("Näytä valikko"));
    BtnPopup->setFocusPolicy(Qt::NoFocus);
    BtnPopup->hide();

    BtnTalt = MakeFormButton(QStringLiteral("BtnTalt"), QStringLiteral("Taltioi"), this);
    BtnPer = MakeFormButton(QStringLiteral("BtnPer"), QStringLiteral("Peruuta"), this);
    BtnSeur = MakeFormButton(QStringLiteral("BtnSeur"), QStringLiteral("Seur. F3"), this);
    BtnEdel = MakeFormButton(QStringLiteral("BtnEdel"), QStringLiteral("Edel. F4"), this);
    BtnApua = MakeFormButton(QStringLiteral("BtnApua"), QStringLiteral("Apua"), this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {BtnTalt, BtnPer, BtnSeur, BtnEdel, BtnApua})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(PageForm, 1);
    outer->addLayout(buttons);

    ControllerForm = new EntryController(QStringLiteral("ControllerForm"), kEditDateEpoch, this);

    PopupForm = new QMenu(this);
    PopupForm->setObjectName(QStringLiteral("PopupForm"));
    MenuEsc = MakeShortcutItem(PopupForm, QStringLiteral("MenuEsc"), QStringLiteral("&Peruuta"), Qt::Key_Escape);
    MenuPopupN1 = PopupForm->addSeparator();
    MenuPopupN1->setObjectName(QStringLiteral("MenuPopupN1"));
    MenuF3 = MakeShortcutItem(PopupForm, QStringLiteral("MenuF3"), QStringLiteral("&Seuraava"), Qt::Key_F3);
    MenuF4 = MakeShortcutItem(PopupForm, QStringLiteral("MenuF4"), QStringLiteral("&Edellinen"), Qt::Key_F4);
    MenuPopupN2 = PopupForm->addSeparator();
    MenuPopupN2->setObjectName(QStringLiteral("MenuPopupN2"));
    MenuF9 = MakeShortcutItem(PopupForm, QStringLiteral("MenuF9"), QStringLiteral("&Taltioi"), Qt::Key_F9);

    for (QWidget* w : {static_cast<QWidget*>(PageForm), TabSivu1}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { PopupForm->popup(w->mapToGlobal(pos)); });
    }

    // A sender marks a save the user asked for directly; the save question passes null instead,
    // and BtnTaltClick acts differently on the two.
    connect(BtnTalt, &QPushButton::clicked, this, [this] { BtnTaltClick(BtnTalt); });
    connect(BtnPer, &QPushButton::clicked, this, [this] { BtnPerClick(); });
    connect(BtnSeur, &QPushButton::clicked, this, [this] { BtnSeurClick(); });
    connect(BtnEdel, &QPushButton::clicked, this, [this] { BtnEdelClick(); });
    connect(BtnPopup, &QPushButton::clicked, this, [this] { BtnPopupClick(); });
    connect(MenuEsc, &QAction::triggered, this, [this] { BtnPerClick(); });
    connect(MenuF3, &QAction::triggered, this, [this] { BtnSeurClick(); });
    connect(MenuF4, &QAction::triggered, this, [this] { BtnEdelClick(); });
    connect(MenuF9, &QAction::triggered, this, [this] { BtnTaltClick(MenuF9); });

    keyPreview_ =
        new KeyPreview(this, [this](QObject* receiver, QKeyEvent* key) { return FormKeyPress(receiver, key); });

    SetupLayout();
}

TVEK3Editdb::~TVEK3Editdb() = default;

// A new record has no neighbours to move to, so mode 1 disables both moves and hides their menu
// items, and cancelling is worded as closing. The rest applies to both modes.
void TVEK3Editdb::SetupLayout() {
    if (NewMode == 1) {
        BtnSeur->setEnabled(false);
        BtnEdel->setEnabled(false);
        BtnPer->setText(QStringLiteral("Sulje Esc"));
        MenuEsc->setText(QStringLiteral("S&ulje"));
        for (QAction* item : {MenuF3, MenuF4}) {
            item->setEnabled(false);
            item->setVisible(false);
        }
        MenuPopupN1->setVisible(false);
    }
    PageForm->setCurrentIndex(0);
    EnterAsTab = Settings().EnterActsAsTab ? 1 : 0;
    // With Enter as Tab the save button is not made the default, so Enter is kept for moving
    // between fields.
    BtnTalt->setDefault(EnterAsTab != 1);
    AskOnClose = 1;
    // The placement needs the dialog's final size, which the subclass sets
    // after this constructor: it is done when the dialog is first shown.
}

void TVEK3Editdb::PlaceOnOwner() {
    if (!owner_)
        return;
    const QWidget* ownerWindow = owner_->window();
    const QScreen* screen = ownerWindow->screen() ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Frame sizes are used on both sides so that title bars and borders count in the fit.
    move(EditDialogPlacement(ownerWindow->frameGeometry(), frameGeometry().size(), screen->geometry()));
}

void TVEK3Editdb::showEvent(QShowEvent* event) {
    // Only the first showing places the dialog; if it is hidden and shown again, it stays where
    // the user moved it.
    if (!placed_) {
        placed_ = true;
        PlaceOnOwner();
        KeepOnScreen(this);
    }
    QDialog::showEvent(event);
    // Typing starts in the first field, not on a button or nowhere.
    QWidget* focused = focusWidget();
    // A subclass that has already put the focus in a field keeps it there.
    if (focused == nullptr || qobject_cast<QAbstractButton*>(focused) != nullptr)
        FocusFirstField();
}

// Without a record object the fields are still refreshed, and any flag other than 1 changes
// nothing.
void TVEK3Editdb::ResetRecord(std::uint8_t clearObject) {
    if (clearObject != 1)
        return;
    if (RecordObject)
        RecordObject->Clear();
    ObjectToFields();
}

bool TVEK3Editdb::InitNewRecord() {
    try {
        ResetRecord(1);
        // This follows the reset so that whatever filling the fields marked as changed is wiped,
        // and an untouched new record raises no save question.
        ClearModified();
        UpdateCaption();
    } catch (...) {
        qCWarning(lcShell).noquote() << "preparing a new record in" << objectName()
                                     << "failed:" << CurrentExceptionText();
        return false;
    }
    return true;
}

void TVEK3Editdb::ChildClosed(int) {}

void TVEK3Editdb::PickAccepted(int) {}

QAction* TVEK3Editdb::AddPopupCommand(const QString& text, const QString& objectName, const QKeySequence& shortcut) {
    auto* command = new QAction(text, this);
    command->setObjectName(objectName);
    command->setShortcut(shortcut);
    // Each command goes directly before MenuEsc, so commands appear in the order they were added:
    // first A, then B, then "Peruuta".
    PopupForm->insertAction(MenuEsc, command);
    addAction(command);
    return command;
}

void TVEK3Editdb::FitToControls(QWidget* rightControl, QWidget* bottomControl, int extraWidth, int extraHeight) {
    if (!rightControl || !bottomControl)
        return;
    // The controls must have their natural places before their edges are measured. A right edge
    // then found at 420 with extraWidth 12 makes the dialog 432 wide.
    adjustSize();
    const int right = rightControl->mapTo(this, QPoint(rightControl->width(), 0)).x();
    const int bottom = bottomControl->mapTo(this, QPoint(0, bottomControl->height())).y();
    resize(right + extraWidth, bottom + extraHeight);
}

// Dates are checked first, and a failure there returns at once, without the mandatory-fields
// message. ValidateFields can point out the bad field in two ways: by calling SetInvalidField or
// by moving the focus.
bool TVEK3Editdb::CheckFields() {
    if (!CheckDateFields(this))
        return false;
    QWidget* before = focusWidget();
    // Cleared before each run so that a field named by an earlier failure does not get the focus
    // now.
    invalidField_ = nullptr;
    if (ValidateFields() == 1)
        return true;
    // The field the check named, or the one a check moved the focus to; else
    // the first field is the one to fill.
    QWidget* field = invalidField_ ? invalidField_.data() : focusWidget();
    // A focus that did not move, or that rests on a button, says nothing about which field failed.
    if (!invalidField_ && (field == before || qobject_cast<QAbstractButton*>(field) != nullptr))
        field = nullptr;
    ShowErrorMessage(kErrorMandatoryFields);
    if (field != nullptr)
        FocusField(field);
    else
        FocusFirstField();
    return false;
}

// When the checks fail, AskOnClose is left as it was. QuerySaveChanges relies on this: it gets
// here only with a non-zero value, so a failed check reads as not stored.
void TVEK3Editdb::BtnTaltClick(QObject* sender) {
    if (!CheckFields())
        return;
    const int result = SendWindowMessage(owner_, UM_SAVERECORD, 0, 0);
    // After a stored change in edit mode this is 0, so the close() below passes QuerySaveChanges
    // without a question even if the fields still count as modified.
    AskOnClose = result;
    if (result != 0 || NewMode == 1) {
        // Not stored, or new mode (the owner has prepared the next empty record).
        if (sender)
            AskOnClose = 1;
        return;
    }
    if (sender)
        close();
}

// Returns 1 to let the caller go on, after a successful save, a No or nothing to save; 0 after
// Cancel or a failed save.
std::uint8_t TVEK3Editdb::QuerySaveChanges() {
    if (AskOnClose == 0 || IsModified() != 1)
        return 1;
    switch (AskWarningCancel(kWarningCancelUnsavedChanges)) {
    case kResultCancel:
        return 0;
    case kResultYes: {
        BtnTaltClick(nullptr);
        const std::uint8_t mayClose = AskOnClose == 0 ? 1 : 0;
        // The dialog may stay open on another record after a move, so the question is armed again
        // once the answer has been read.
        AskOnClose = 1;
        return mayClose;
    }
    default: // No: the changes are dropped
        return 1;
    }
}

void TVEK3Editdb::BtnPerClick() {
    close();
}

void TVEK3Editdb::BtnSeurClick() {
    MoveRecord(UM_NEXTRECORD);
}

void TVEK3Editdb::BtnEdelClick() {
    MoveRecord(UM_PRIORRECORD);
}

// The owner is asked to move only when the save question allows it, and a non-zero answer closes
// the dialog. After Cancel the record stays and the focus still goes to the first field; after a
// failed check CheckFields has already placed it.
void TVEK3Editdb::MoveRecord(int message) {
    // The fields must be valid even when nothing was changed.
    if (!CheckFields())
        return;
    if (QuerySaveChanges() == 1) {
        if (SendWindowMessage(owner_, message, 0, 0) != 0)
            close();
    }
    FocusFirstField();
}

void TVEK3Editdb::BtnPopupClick() {
    const int x = BtnPopup->mapTo(this, QPoint(0, 0)).x();
    // The height is taken from the page, so the menu opens at the lower edge of a button that sits
    // at the page's top.
    const int y = TabSivu1->mapTo(this, QPoint(0, 0)).y() + BtnPopup->height();
    PopupForm->popup(mapToGlobal(QPoint(x, y)));
}

bool TVEK3Editdb::FormCloseQuery() {
    return QuerySaveChanges() == 1;
}

void TVEK3Editdb::reject() {
    // Escape and the window's own close all go through the save question.
    close();
}

void TVEK3Editdb::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // QDialog::closeEvent is not called, since it would lead to reject(), which here only calls
    // close() again. exec() therefore returns the Cancel result even after a successful save; the
    // owner learns of a save from UM_SAVERECORD.
    done(kModalResultCancel);
}

bool TVEK3Editdb::event(QEvent* event) {
    if (DispatchDialogMessage(
            event, [this](int pickCode) { PickAccepted(pickCode); }, [this](int windowId) { ChildClosed(windowId); }))
        return true;
    return QDialog::event(event);
}

// Enter is settled first, because RunEnterKey has its own rule for modifiers. The other keys count
// only when pressed alone, so Shift+F3 goes on to the focused control.
bool TVEK3Editdb::FormKeyPress(QObject* receiver, QKeyEvent* key) {
    if (RunEnterKey(receiver, key, EnterAsTab == 1, [this] { focusNextChild(); }))
        return true;
    if (key->modifiers() != Qt::NoModifier)
        return false;
    QAction* item = nullptr;
    switch (key->key()) {
    case Qt::Key_Escape:
        item = MenuEsc;
        break;
    case Qt::Key_F3:
        item = MenuF3;
        break;
    case Qt::Key_F4:
        item = MenuF4;
        break;
    case Qt::Key_F9:
        item = MenuF9;
        break;
    default:
        return false;
    }
    // A disabled item swallows its key, as the menu's shortcut would.
    if (item->isEnabled())
        item->trigger();
    return true;
}

} // namespace orvel
