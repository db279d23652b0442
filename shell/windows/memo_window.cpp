/*
 * A text editor window that guards unsaved changes and reports its closing to its owner. Menu
 * items and tool buttons share the handlers for saving and closing. Each close passes through
 * closeEvent, which asks FormCloseQuery, hides the window and posts WindowId to the owner. Storing
 * the text is left to SaveText, where 0 means success.
 */
#include "shell/windows/memo_window.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "platform/ui/form_building.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {
// "Muutokset taltioimatta, taltioidaanko ?"
} // namespace

TVEK3Memo::TVEK3Memo(QWidget* owner) : QMainWindow(owner), owner_(owner) {
    setWindowFlag(Qt::Window, true);
    resize(600, 395);
    ToolBar = MakeToolBar(this, QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnSulje = AddToolButton(ToolBar, QStringLiteral("BtnSulje"), QStringLiteral("Sulje"), ToolIcon::Close);
    BtnTulosta = AddToolButton(ToolBar, QStringLiteral("BtnTulosta"), QStringLiteral("Tulosta"), ToolIcon::Print);
    BtnTaltioi = AddToolButton(ToolBar, QStringLiteral("BtnTaltioi"), QStringLiteral("Taltioi"), ToolIcon::Accept);
    addToolBar(ToolBar);

    auto* central = new QWidget(this);
    PanelMemo = new QWidget(central);
    PanelMemo->setObjectName(QStringLiteral("PanelMemo"));
    EditMemo = new QPlainTextEdit(central);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    // PanelMemo gets no content here and takes only the height it needs; the stretch of 1 gives
    // the rest to the editor.
    layout->addWidget(PanelMemo);
    layout->addWidget(EditMemo, 1);
    setCentralWidget(central);

    MenuTiedosto = AddMenu(menuBar(), QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuTTaltioi = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTaltioi"), QStringLiteral("T&altioi"),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuTN1 = AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN1"));
    MenuTEsikat = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTEsikat"), QStringLiteral("&Esikatselu"));
    MenuTTulosta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTulosta"), QStringLiteral("&Tulosta"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuTN2 = AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN2"));
    MenuTSulje = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSulje"), QStringLiteral("&Sulje ikkuna"),
                             QKeySequence(Qt::CTRL | Qt::Key_F4));

    StateForm = new FormStateKeeper(this);
    StateForm->setObjectName(QStringLiteral("StateForm"));

    connect(MenuTTaltioi, &QAction::triggered, this, [this] { MenuTTaltioiClick(); });
    connect(BtnTaltioi, &QAction::triggered, this, [this] { MenuTTaltioiClick(); });
    connect(MenuTSulje, &QAction::triggered, this, [this] { MenuTSuljeClick(); });
    connect(BtnSulje, &QAction::triggered, this, [this] { MenuTSuljeClick(); });
}

// Separate from the constructor because the section name comes from WindowId, which must have its
// final value before this call.
void TVEK3Memo::InitWindow() {
    StateForm->Activate(WindowStateSection(WindowId));
}

void TVEK3Memo::MenuTTaltioiClick() {
    // After a failed save the text stays marked as modified, so closing asks again. Only the
    // editor's own mark is cleared here; what IsModified reports is not touched.
    if (SaveText() == 0)
        EditMemo->document()->setModified(false);
}

void TVEK3Memo::MenuTSuljeClick() {
    close();
}

bool TVEK3Memo::FormCloseQuery() {
    // Both sources must be unchanged to skip the question: the editor's text and whatever else
    // IsModified covers.
    if (!EditMemo->document()->isModified() && !IsModified())
        return true;
    switch (AskWarningCancel(kWarningCancelUnsavedChanges)) {
    case kResultCancel:
        return false;
    case kResultYes:
        // Yes closes only when the save succeeds; a failed one keeps the window open with its
        // text.
        return SaveText() == 0;
    // The remaining answer, No, lets the window close without saving.
    default:
        return true;
    }
}

void TVEK3Memo::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Hidden at once, since the object lives on until the owner handles the posted message.
    hide();
    // Posted so that closeEvent can return first: an owner such as TVEK3Appform deletes the window
    // on this message. WindowId tells it which slot to clear. Without an owner nothing is posted,
    // and deleting the window is up to its holder.
    if (owner_)
        PostWindowMessage(owner_, UM_CHILDCLOSED, WindowId, 0);
}

} // namespace orvel
