/*
 * Base dialog that builds an empty grid above an OK/Peruuta row and sends its ways out through
 * done. Both buttons call done directly and reject leads there too, so the date check sits in one
 * place. Keys pass through the key preview to FormKeyPress, where EnterAsTab decides what Enter
 * does, and pick or close messages reach the virtual handlers through event.
 */
#include "shell/dialogs/ok_dialog.h"

#include "core/settings_values.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/two_digit_year.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/field_checks.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

void TVEK3OK::done(int result) {
    // Returning without QDialog::done keeps the dialog open with the bad field focused. Results
    // other than OK skip the check, so a half-typed date does not block cancelling.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    QDialog::done(result);
}

TVEK3OK::TVEK3OK(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PanelForm = new QFrame(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    PanelForm->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    panelLayout_ = new QGridLayout;
    ButtonOk = new QPushButton(QStringLiteral("OK"), PanelForm);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonPer = new QPushButton(QStringLiteral("Peruuta"), PanelForm);
    ButtonPer->setObjectName(QStringLiteral("ButtonPer"));
    // Only the button chosen by SetEnterAsTab is the default; a focused button
    // takes Enter through the key preview.
    ButtonOk->setAutoDefault(false);
    ButtonPer->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonPer);
    auto* panel = new QVBoxLayout(PanelForm);
    panel->addLayout(panelLayout_);
    panel->addStretch();
    panel->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanelForm);

    ControllerOK = new EntryController(QStringLiteral("ControllerOK"), kPromptDateEpoch, this);

    PopupOK = new QMenu(this);
    PopupOK->setObjectName(QStringLiteral("PopupOK"));
    MenuF5 = PopupOK->addAction(QStringLiteral("&Valitse kenttään"));
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupOK->popup(mapToGlobal(pos)); });

    // With this as the context object, a subclass can drop these handlers by disconnecting the
    // button from the dialog, as TVEK3Slider does with ButtonPer.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(kModalResultOk); });
    connect(ButtonPer, &QPushButton::clicked, this, [this] { done(kModalResultCancel); });

    keyPreview_ =
        new KeyPreview(this, [this](QObject* receiver, QKeyEvent* key) { return FormKeyPress(receiver, key); });

    // Has to follow the creation of ButtonOk, which SetEnterAsTab uses.
    SetEnterAsTab(Settings().EnterActsAsTab ? 1 : 0);
}

TVEK3OK::~TVEK3OK() = default;

void TVEK3OK::SetEnterAsTab(std::uint8_t on) {
    EnterAsTab = on;
    ButtonOk->setDefault(EnterAsTab != 1);
}

void TVEK3OK::reject() {
    done(kModalResultCancel);
}

void TVEK3OK::PickAccepted(int) {}

void TVEK3OK::ChildClosed(int) {}

bool TVEK3OK::event(QEvent* event) {
    // The lambdas call the virtual methods, so a subclass's override runs. A message taken here
    // does not reach QDialog.
    if (DispatchDialogMessage(
            event, [this](int pickCode) { PickAccepted(pickCode); }, [this](int windowId) { ChildClosed(windowId); }))
        return true;
    return QDialog::event(event);
}

bool TVEK3OK::FormKeyPress(QObject* receiver, QKeyEvent* key) {
    if (RunEnterKey(receiver, key, EnterAsTab == 1, [this] { focusNextChild(); }))
        return true;
    // F5 with a modifier, or while MenuF5 is disabled, is reported as not handled.
    if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier && MenuF5->isEnabled()) {
        MenuF5->trigger();
        return true;
    }
    return false;
}

} // namespace orvel
