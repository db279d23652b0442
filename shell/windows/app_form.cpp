/*
 * Forms the program's main window: it runs the start-up steps, keeps the child windows in numbered
 * slots and decides when the program may close. Startup only records its outcome in LoginDone and
 * StartupOk; FormActivate acts on them at the first activation, asking for the login or closing
 * the window. Closing goes through closeEvent and FormCloseQuery, which refuse while a slot is
 * occupied and otherwise ask the user unless AskOnClose is off.
 */
#include "shell/windows/app_form.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/registers/register_registries.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "shell/menus/main_menu_builder.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>

namespace orvel {

TVEK3Appform::TVEK3Appform(QWidget* owner) : QMainWindow(owner) {
    // A bar across the top of the desktop until the position store has a place.
    resize(800, 120);

    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    Menus = std::make_unique<MainMenuBuilder>(MainMenu);
    // The level has to be built before the lookups below, which find its items by name.
    Menus->BuildLevel(1, {});
    MenuTiedosto = Menus->Menu(QStringLiteral("MenuTiedosto"));
    MenuTSulje = Menus->Action(QStringLiteral("MenuTSulje"));
    MenuTN2 = Menus->Action(QStringLiteral("MenuTN2"));
    MenuTLopeta = Menus->Action(QStringLiteral("MenuTLopeta"));
    connect(MenuTSulje, &QAction::triggered, this, &TVEK3Appform::MenuTSuljeClick);
    connect(MenuTLopeta, &QAction::triggered, this, &TVEK3Appform::MenuTLopetaClick);

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusText = new QLabel(StatusBar);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusBar->addWidget(StatusText, 1);
    StatusBar->hide();

    OhjelmaPaikka = new FormStateKeeper(this);
    OhjelmaPaikka->setObjectName(QStringLiteral("OhjelmaPaikka"));
    OhjelmaPaikka->Activate(QString::fromLatin1(kMainWindowSection));

    AskOnClose = true;
    // With these values FormActivate neither asks for a login nor closes the window; Startup
    // changes them when it must.
    LoginDone = true;
    StartupOk = true;
    ChildWindows.fill(nullptr);
    ClearVatRateTable();
}

TVEK3Appform::~TVEK3Appform() {
    // The windows may still hold tables on the session's database, so they go first.
    for (QPointer<QWidget>& slot : ChildWindows) {
        delete slot.data();
        slot = nullptr;
    }
    // The cached register tables are bound to the session's database.
    ResetRegisterRegistries();
    FreeSession();
}

// Each step runs only if the ones before it returned 0, since later steps use the settings and the
// session made earlier. AfterStartup runs in either case.
bool TVEK3Appform::Startup() {
    int r = CheckConfiguration();
    if (r == 0)
        r = OpenSession();
    if (r == 0)
        r = CheckDatabaseVersion();
    if (r == 0) {
        if (Settings().UserRestrictionsOn)
            LoginDone = false;
        else
            GetSession()->User->Level = 0;
    }
    if (r == 0)
        r = LoadVatCodes();
    if (r != 0) {
        // Takes back a login that may have been requested above, so that after a failure
        // FormActivate goes straight to closing.
        LoginDone = true;
        StartupOk = false;
        OhjelmaPaikka->Deactivate();
    }
    AfterStartup();
    return StartupOk;
}

QWidget* TVEK3Appform::GetChildWindow(int windowId) const {
    return IsWindowSlot(windowId) ? ChildWindows[static_cast<std::size_t>(windowId)].data() : nullptr;
}

// Stores the pointer without deleting a window already in the slot; an id outside the slots is
// ignored.
void TVEK3Appform::SetChildWindow(int windowId, QWidget* form) {
    if (IsWindowSlot(windowId))
        ChildWindows[static_cast<std::size_t>(windowId)] = form;
}

bool TVEK3Appform::AnyChildWindow() const {
    // The slots are QPointers, so a window destroyed elsewhere reads as null and does not hold up
    // closing.
    for (const QPointer<QWidget>& slot : ChildWindows)
        if (!slot.isNull())
            return true;
    return false;
}

void TVEK3Appform::CloseAllWindows() {
    for (QPointer<QWidget>& slot : ChildWindows) {
        // Destroyed without closing (no close questions), each window still
        // keeps its place for the next open, as closing it would.
        if (slot)
            for (const FormStateKeeper* keeper : slot->findChildren<FormStateKeeper*>())
                if (const auto* kept = qobject_cast<const QWidget*>(keeper->parent()); kept && kept->isVisible())
                    keeper->Save();
        delete slot.data();
        slot = nullptr;
    }
}

// Frees the window itself as well as its slot, so pointers to it must not be used afterwards.
void TVEK3Appform::UMChildClosed(int windowId) {
    if (!IsWindowSlot(windowId))
        return;
    QPointer<QWidget>& slot = ChildWindows[static_cast<std::size_t>(windowId)];
    delete slot.data();
    slot = nullptr;
}

void TVEK3Appform::MenuTSuljeClick() {
    CloseAllWindows();
}

void TVEK3Appform::MenuTLopetaClick() {
    close();
}

void TVEK3Appform::RefreshMenuCommands() {
    Menus->RefreshCommands();
}

// Runs again at each activation, but after a successful start and login it finds nothing to do.
void TVEK3Appform::FormActivate() {
    // A modal login dialog activates this window again when it closes.
    if (activating_ || closed_)
        return;
    activating_ = true;
    if (!LoginDone) {
        if (Login() != 0) {
            // A refused login ends the program without the quit question. The flag is cleared
            // before close() because closeEvent reads it during that call.
            AskOnClose = false;
            activating_ = false;
            close();
            return;
        }
        LoginDone = true;
    }
    if (!StartupOk) {
        AskOnClose = false;
        activating_ = false;
        close();
        return;
    }
    activating_ = false;
}

// Open child windows block closing even when AskOnClose is off, so code that must end the program
// calls CloseAllWindows first.
bool TVEK3Appform::FormCloseQuery() {
    if (AnyChildWindow()) {
        ShowErrorMessage(kErrorCloseWindowsFirst);
        return false;
    }
    if (AskOnClose)
        return AskQuestion(kQuestionQuit) == kResultYes;
    return true;
}

bool TVEK3Appform::event(QEvent* event) {
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        if (message->message() == UM_CHILDCLOSED) {
            UMChildClosed(message->wParam);
            return true;
        }
    }
    // The activation is also passed on to QMainWindow, unlike UM_CHILDCLOSED, which is used up
    // above.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TVEK3Appform::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Not every window system activates a new window (an X server without a
    // window manager does not), so the first showing counts as the first
    // activation too; FormActivate does its work only once.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Queued, so a login dialog opens from the event loop and not inside the show event.
        QMetaObject::invokeMethod(this, &TVEK3Appform::FormActivate, Qt::QueuedConnection);
    }
}

void TVEK3Appform::closeEvent(QCloseEvent* event) {
    if (closed_ || FormCloseQuery()) {
        // Stays set once closing is accepted: a repeated close event is not questioned again, and
        // FormActivate no longer opens a login.
        closed_ = true;
        event->accept();
        QMainWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

} // namespace orvel
