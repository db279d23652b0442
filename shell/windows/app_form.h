#pragma once

#include "shell/menus/window_ids.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace orvel {

class FormStateKeeper;
class MainMenuBuilder;

// The main window's frame, level 1 of its class chain: the 130 window slots,
// the start-up sequence, the close query, the Tiedosto items "Sulje ikkunat"
// and "Lopeta", the status line and the window-position store.
//
// Every other window lives in a slot numbered by its window id and is its own
// top-level window. The slot owns it: UM_CHILDCLOSED, CloseAllWindows and the
// destructor delete it.
//
// Construct, then call Startup() once before showing the window: it runs the
// start-up operations of the most derived class. The first activation after
// that runs the login or closes the program (FormActivate).
class TVEK3Appform : public QMainWindow {
    Q_OBJECT
public:
    explicit TVEK3Appform(QWidget* owner = nullptr);
    // Deletes the windows of the slots, then frees the session.
    ~TVEK3Appform() override;

    // Steps CheckConfiguration, OpenSession, CheckDatabaseVersion, the login
    // decision and LoadVatCodes, in that order, each only when the one before
    // succeeded. Shows nothing itself. Returns StartupOk.
    bool Startup();

    // The window in the slot (0 to 129), or null; null for any other number.
    QWidget* GetChildWindow(int windowId) const;
    // Stores a window (or null) in the slot. The slot takes the window over;
    // a window already there is not deleted. Numbers outside 0..129 are ignored.
    void SetChildWindow(int windowId, QWidget* form);
    // True when any slot holds a window.
    bool AnyChildWindow() const;

    // Deletes every slot's window, slot 0 to 129, without their close questions.
    void CloseAllWindows();
    // UM_CHILDCLOSED: deletes the slot's window and clears the slot. An id
    // outside the slots changes nothing.
    void UMChildClosed(int windowId);

    // Start-up operations, dispatched to the most derived class: 0 success.
    virtual int Login() = 0;
    virtual int CheckConfiguration() = 0;
    virtual int OpenSession() = 0;
    virtual int LoadVatCodes() = 0;
    virtual int CheckDatabaseVersion() = 0;

    // Every activation: the due login at the first one, or closing after a
    // failed start-up. Runs once at a time.
    void FormActivate();
    // true when the window may close: no slot occupied and, while AskOnClose,
    // the user answered Yes to "Lopetetaanko ohjelma ?".
    bool FormCloseQuery();

    void MenuTSuljeClick();
    void MenuTLopetaClick();

    // Enables each window and dialog command of the menus exactly when its
    // window or dialog is registered; the toolbar follows its items.
    void RefreshMenuCommands();

    bool AskOnClose = true;
    bool LoginDone = true;
    bool StartupOk = true;

    QMenuBar* MainMenu;
    // Builds every level's rows of the menu table into MainMenu.
    std::unique_ptr<MainMenuBuilder> Menus;
    QMenu* MenuTiedosto;
    QAction* MenuTSulje;
    QAction* MenuTN2; // separator above "&Lopeta"
    QAction* MenuTLopeta;
    QStatusBar* StatusBar;
    QLabel* StatusText; // the status line's one panel: the logged-in user's name
    FormStateKeeper* OhjelmaPaikka;

protected:
    // Runs at the end of Startup, whatever its outcome: what the levels above
    // set from the loaded settings (the caption).
    virtual void AfterStartup() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<QPointer<QWidget>, kWindowSlotCount> ChildWindows;
    bool activating_ = false;
    bool shownOnce_ = false;
    bool closed_ = false;
};

} // namespace orvel
