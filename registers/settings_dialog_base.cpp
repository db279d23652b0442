/*
 * Gives settings dialogs one frame and one way to load, detect changes, save and close. Start
 * fills the controls through the subclass and records what they show. Closing runs through done,
 * which asks FormCloseQuery; SaveRequested tells it a wanted save from a plain close, and RunSave
 * carries the controls' values into the settings and on to storage. Save functions return 0 for
 * success, and any other result keeps the dialog open.
 */
#include "registers/settings_dialog_base.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_file.h"
#include "data/session.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/two_digit_year.h"
#include "registers/registers_log.h"
#include "registers/settings_save.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/field_checks.h"
#include "shell/menus/help.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

namespace {

// What a control shows, for the change check; false for widgets that are no
// entry control of their own (the line edit inside a spin box or combo box).
bool ControlValue(const QObject* object, QString* value) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(object)) {
        const QObject* parent = edit->parent();
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            return false;
        *value = edit->text();
        return true;
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(object)) {
        *value = spin->text();
        return true;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
        *value = combo->currentText();
        return true;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(object); button && button->isCheckable()) {
        *value = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    return false;
}

} // namespace

TVEK4Editconf::TVEK4Editconf(QWidget* owner, const QString& caption, bool captionOnFirstPage) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(caption);

    PanelForm = new QFrame(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    PageControl = new QTabWidget(PanelForm);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSivu1 = new QWidget(PageControl);
    TabSivu1->setObjectName(QStringLiteral("TabSivu1"));
    PageControl->addTab(TabSivu1, captionOnFirstPage ? caption : QStringLiteral("Sivu"));

    BtnOK = new QPushButton(QStringLiteral("&Taltioi"), PanelForm);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnSulje = new QPushButton(QStringLiteral("&Sulje"), PanelForm);
    BtnSulje->setObjectName(QStringLiteral("BtnSulje"));
    BtnApua = new QPushButton(QStringLiteral("&Apua"), PanelForm);
    BtnApua->setObjectName(QStringLiteral("BtnApua"));
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them even
    // when Enter is meant to move the focus.
    for (QPushButton* button : {BtnOK, BtnSulje, BtnApua})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnSulje);
    buttons->addWidget(BtnApua);
    auto* panel = new QVBoxLayout(PanelForm);
    panel->addWidget(PageControl);
    panel->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanelForm);

    PopupEdit = new QMenu(this);
    PopupEdit->setObjectName(QStringLiteral("PopupEdit"));
    MenuTaltioi = PopupEdit->addAction(QStringLiteral("&Taltioi"));
    MenuTaltioi->setObjectName(QStringLiteral("MenuTaltioi"));
    MenuTaltioi->setShortcut(QKeySequence(Qt::Key_F9));
    // The popup menu alone would not make F9 work, because a shortcut needs its action on a
    // visible widget; the dialog is that widget.
    addAction(MenuTaltioi);
    PopupEdit->addSeparator();
    MenuSulje = PopupEdit->addAction(QStringLiteral("&Sulje ikkuna"));
    MenuSulje->setObjectName(QStringLiteral("MenuSulje"));
    // Shown in the menu only: Esc itself reaches the dialog's reject.
    MenuSulje->setShortcut(QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupEdit->popup(mapToGlobal(pos)); });

    ControllerEdit = new EntryController(QStringLiteral("ControllerEdit"), kPromptDateEpoch, this);

    connect(BtnOK, &QPushButton::clicked, this, &TVEK4Editconf::BtnOKClick);
    connect(MenuTaltioi, &QAction::triggered, this, &TVEK4Editconf::BtnOKClick);
    connect(BtnSulje, &QPushButton::clicked, this, &TVEK4Editconf::MenuSuljeClick);
    connect(MenuSulje, &QAction::triggered, this, &TVEK4Editconf::MenuSuljeClick);
    connect(BtnApua, &QPushButton::clicked, this, [this] { BtnApuaClick(); });

    SaveRequested = false;
    Changed = false;
    PageControl->setCurrentWidget(TabSivu1);
    // Enter either moves the focus or presses BtnOK, so the button is the default just when the
    // setting, read here at construction, is off.
    EnterMovesFocus = Settings().EnterActsAsTab;
    BtnOK->setDefault(!EnterMovesFocus);
    keyPreview_ =
        new KeyPreview(this, [this](QObject* receiver, QKeyEvent* key) { return FormKeyPress(receiver, key); });
}

TVEK4Editconf::~TVEK4Editconf() = default;

// The base constructor cannot call these pure virtual functions, so they wait until the subclass
// has built its controls. The snapshot comes last, or the values just loaded would count as
// changes.
void TVEK4Editconf::Start() {
    InitControls();
    SettingsToControls();
    TakeSnapshot();
}

void TVEK4Editconf::TakeSnapshot() {
    snapshot_.clear();
    QString value;
    for (const QWidget* widget : findChildren<QWidget*>()) {
        if (ControlValue(widget, &value))
            snapshot_.insert(widget, value);
        // Clears Qt's edited mark, which ControlsDiffer reads, so typing before this snapshot no
        // longer counts as a change.
        if (auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(widget)))
            edit->setModified(false);
    }
}

bool TVEK4Editconf::ControlsDiffer() const {
    QString value;
    for (const QWidget* widget : findChildren<QWidget*>()) {
        if (!ControlValue(widget, &value))
            continue;
        // Typing 5 over 4 and then 4 again still counts as a change in a line edit, because the
        // mark stays set. A check box ticked and unticked returns to "0" and matches the snapshot.
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && edit->isModified())
            return true;
        const auto it = snapshot_.constFind(widget);
        if (it == snapshot_.constEnd() || *it != value)
            return true;
    }
    return false;
}

int TVEK4Editconf::UserLevel() {
    const CVEK3Istunto* session = GetSession();
    return session->User ? session->User->Level : 9;
}

// Turns an exception from the settings writer into a result code, which SaveIniThenGroups tests
// before it touches the groups.
int TVEK4Editconf::WriteIni() {
    try {
        WriteIniSettings();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "settings file not written:" << error.what();
        return 1;
    }
}

int TVEK4Editconf::SaveIniThenGroups(std::initializer_list<int> groups) {
    // The backup must be taken before WriteIni: the file lies outside the groups' transaction, so
    // a rollback there would not bring its old content back.
    const SettingsFileBackup backup;
    if (WriteIni() != 0)
        return 1;
    if (SaveSettingsGroupsTogether(groups) == 0)
        return 0;
    if (!backup.Restore())
        qCWarning(lcRegisters) << "settings file could not be put back after a failed save";
    return 1;
}

void TVEK4Editconf::BtnOKClick() {
    SaveRequested = true;
    done(QDialog::Accepted);
}

void TVEK4Editconf::MenuSuljeClick() {
    done(QDialog::Rejected);
}

void TVEK4Editconf::BtnApuaClick() {
    ShowHelpContents();
}

bool TVEK4Editconf::RunSave() {
    if (!CheckDateFields(this) || !ValidateFields())
        return false;
    // Settings() gives the live values, so they are copied before the controls overwrite them.
    // Validation comes earlier and can return with nothing to put back.
    const SettingsValues before = Settings();
    ControlsToSettings();
    int result = 1;
    try {
        result = SaveSettings();
    } catch (const std::exception& error) {
        // The menu command would show it; the dialog stays open, so show it here.
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
        result = 1;
    }
    if (result != 0) {
        Settings() = before;
        return false;
    }
    return true;
}

bool TVEK4Editconf::FormCloseQuery() {
    bool mayClose;
    if (SaveRequested) {
        mayClose = RunSave();
    } else {
        Changed = IsModified();
        if (!Changed) {
            mayClose = true;
        } else {
            switch (AskWarningCancel(kWarningCancelUnsavedChanges)) {
            case kResultYes:
                mayClose = RunSave();
                break;
            case kResultNo:
                mayClose = true;
                break;
            default:
                mayClose = false;
                break;
            }
        }
    }
    // Cleared whatever the outcome: after a failed save the dialog stays open, and a following Esc
    // must ask about changes instead of saving at once.
    SaveRequested = false;
    return mayClose;
}

// Esc and the close box arrive here through QDialog's reject, so returning early keeps the dialog
// open for them too. "Sulje" answered with Yes saves, yet the result stays Rejected.
void TVEK4Editconf::done(int result) {
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TVEK4Editconf::FormKeyPress(QObject* receiver, QKeyEvent* key) {
    return RunEnterKey(receiver, key, EnterMovesFocus, [this] { focusNextChild(); });
}

void TVEK4Editconf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on the first show only, so a dialog shown again is not moved back. The width grows by
    // what the tab bar lacks: 600 wide with a 560 bar that wants 700 asks for 748.
    if (!placed_) {
        placed_ = true;
        // Every tab shows without scrolling the tab bar, where the screen allows.
        if (PageControl != nullptr && PageControl->count() > 1)
            WidenTo(this, width() - PageControl->tabBar()->width() + PageControl->tabBar()->sizeHint().width() + 8);
        // Follows the widening because the placing tests width() against the screen.
        PlaceBesideOwner();
        KeepOnScreen(this);
    }
}

void TVEK4Editconf::PlaceBesideOwner() {
    QWidget* owner = parentWidget();
    if (owner == nullptr)
        return;
    const QRect ownerFrame = owner->window()->frameGeometry();
    int left = ownerFrame.left() + 10;
    int top = ownerFrame.top() + 101;
    const QScreen* screen = owner->screen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen an owner at top 400 gives 501; a dialog 700 high would end at
        // 1201, so top becomes 1080 - 700 - 25 = 355.
        if (top + height() > area.height())
            top = area.height() - height() - 25;
        if (left + width() > area.width())
            left = area.width() - width() - 1;
    }
    move(left, top);
}

} // namespace orvel
