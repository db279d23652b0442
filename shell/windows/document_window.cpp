/*
 * Builds the common frame of the document windows and leads closing through a single query.
 * Buttons, context menu and the previewed keys F9 and Esc end in BtnOKClick or BtnSuljeClick,
 * which record a result and call close(). closeEvent then asks FormCloseQuery and, once the close
 * is allowed, runs FormClose. The derived frames change only the border and whether the owner is
 * told.
 */
#include "shell/windows/document_window.h"

#include "core/settings_values.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/two_digit_year.h"
#include "shell/dialogs/form_controls.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

DocumentWindowFrame::DocumentWindowFrame(QWidget* owner, const QString& title) : QDialog(owner), owner_(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Closing only hides the window: the object stays alive until its holder deletes it, as
    // TUIL3Tilaus does in CloseEditor.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);

    PanelForm = new QFrame(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    PanelForm->setFrameShape(QFrame::StyledPanel);
    PanelForm->setFrameShadow(QFrame::Sunken);
    PageControl = new QTabWidget(PanelForm);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSivu1 = new QWidget;
    TabSivu1->setObjectName(QStringLiteral("TabSivu1"));
    PageControl->addTab(TabSivu1, QStringLiteral("Sivu"));

    BtnOK = MakeFormButton(QStringLiteral("BtnOK"), QStringLiteral("Taltioi"), PanelForm);
    BtnSulje = MakeFormButton(QStringLiteral("BtnSulje"), QStringLiteral("Sulje"), PanelForm);
    BtnApua = MakeFormButton(QStringLiteral("BtnApua"), QStringLiteral("Apua"), PanelForm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BtnOK, BtnSulje, BtnApua})
        buttons->addWidget(button);
    auto* panel = new QVBoxLayout(PanelForm);
    panel->addWidget(PageControl, 1);
    panel->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(PanelForm);

    PopupEdit = new QMenu(this);
    PopupEdit->setObjectName(QStringLiteral("PopupEdit"));
    MenuTaltioi = MakeShortcutItem(PopupEdit, QStringLiteral("MenuTaltioi"), QStringLiteral("&Taltioi"), Qt::Key_F9);
    QAction* separator = PopupEdit->addSeparator();
    separator->setObjectName(QStringLiteral("MenuN1"));
    MenuSulje =
        MakeShortcutItem(PopupEdit, QStringLiteral("MenuSulje"), QStringLiteral("&Sulje ikkuna"), Qt::Key_Escape);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupEdit->popup(mapToGlobal(pos)); });

    ControllerEdit = new EntryController(QStringLiteral("ControllerEdit"), kPromptDateEpoch, this);

    // Button and menu item share one virtual handler, and F9 triggers the menu item, so a subclass
    // that overrides BtnOKClick covers all three. "Sulje" and Esc work the same way.
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(MenuTaltioi, &QAction::triggered, this, [this] { BtnOKClick(); });
    connect(BtnSulje, &QPushButton::clicked, this, [this] { BtnSuljeClick(); });
    connect(MenuSulje, &QAction::triggered, this, [this] { BtnSuljeClick(); });

    keyPreview_ =
        new KeyPreview(this, [this](QObject* receiver, QKeyEvent* key) { return FormKeyPress(receiver, key); });

    setWindowTitle(title);
    Title = title;
    Modified = 0;
    PageControl->setCurrentIndex(0);
    // Read once here, so a later change of the setting does not reach a window that is already
    // open.
    EnterAsTab = Settings().EnterActsAsTab ? 1 : 0;
    // With Enter acting as Tab, "Taltioi" is not made the default button, which leaves Enter free
    // to move the focus.
    BtnOK->setDefault(EnterAsTab != 1);
}

DocumentWindowFrame::~DocumentWindowFrame() = default;

void DocumentWindowFrame::BtnOKClick() {
    // The result must be set before close(), because closeEvent runs inside that call and an
    // override of FormCloseQuery or FormClose may read result() to tell "Taltioi" from "Sulje".
    setResult(kModalResultOk);
    close();
}

void DocumentWindowFrame::BtnSuljeClick() {
    setResult(kModalResultCancel);
    close();
}

void DocumentWindowFrame::reject() {
    // Escape and the window's own close go through the close query.
    BtnSuljeClick();
}

// Does not call QDialog::closeEvent, which would call reject() on a visible dialog; reject() here
// leads to close() again.
void DocumentWindowFrame::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

bool DocumentWindowFrame::event(QEvent* event) {
    if (DispatchDialogMessage(
            event, [this](int pickCode) { PickAccepted(pickCode); }, [this](int windowId) { ChildClosed(windowId); }))
        return true;
    return QDialog::event(event);
}

// Returns true when the key is used up. Enter is tried first, before the test for modifiers, and
// F9 and Esc count only without modifiers, so Shift+F9 is left to the focused control.
bool DocumentWindowFrame::FormKeyPress(QObject* receiver, QKeyEvent* key) {
    if (RunEnterKey(receiver, key, EnterAsTab == 1, [this] { focusNextChild(); }))
        return true;
    if (key->modifiers() != Qt::NoModifier)
        return false;
    QAction* item = nullptr;
    if (key->key() == Qt::Key_F9)
        item = MenuTaltioi;
    else if (key->key() == Qt::Key_Escape)
        item = MenuSulje;
    if (item == nullptr)
        return false;
    // A disabled item does nothing, yet the key still counts as used, so Esc cannot get round a
    // disabled MenuSulje through the dialog's own Esc handling.
    if (item->isEnabled())
        item->trigger();
    return true;
}

TVEK2Tilaus::TVEK2Tilaus(QWidget* owner, const QString& title) : DocumentWindowFrame(owner, title) {
    // Sizeable, at the window system's default place.
    setSizeGripEnabled(true);
}

TVEK3Tilaus::TVEK3Tilaus(QWidget* owner, const QString& title, int mode, std::uint8_t notifyOwner)
    : DocumentWindowFrame(owner, title), Mode(mode), NotifyOwner(notifyOwner) {
    // A dialog border with only the system menu.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
}

// Reports kDocumentWindowClosing, not a window id, because the window is still inside its
// closeEvent: the list only notes the closing and deletes the window when the id arrives.
void TVEK3Tilaus::FormClose() {
    if (NotifyOwner == 1)
        SendWindowMessage(owner(), UM_CHILDCLOSED, kDocumentWindowClosing, 0);
}

TVEK4Tilaus::TVEK4Tilaus(QWidget* owner, const QString& title, int mode, std::uint8_t notifyOwner)
    : TVEK3Tilaus(owner, title, mode, notifyOwner) {}

QString OfferCaptionPrefix(int mode) {
    switch (mode) {
    case 0:
    case 100:
        return QStringLiteral("Tarjous : ");
    case 10:
        return QStringLiteral("Tarjouspohja : ");
    default:
        return QStringLiteral("Muutetaan tarjousta : ");
    }
}

} // namespace orvel
