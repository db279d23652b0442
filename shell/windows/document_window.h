#pragma once

#include "shell/dialogs/dialog_keys.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;

namespace orvel {

// wParam of the UM_CHILDCLOSED that a document window sends to its list while it closes.
inline constexpr int kDocumentWindowClosing = 200;

class EntryController;

// The frame of the non-modal, tabbed windows in which a business document is
// edited beside the lists: PanelForm with the page control (first tab "Sivu")
// and the buttons "Taltioi", "Sulje" and "Apua", the context menu with
// "&Taltioi" (F9) and "&Sulje ikkuna" (Esc), Enter as Tab by the setting, and
// two-digit years read from 1950.
//
// "Taltioi" and "Sulje" only close the window: storing the document is the
// subclass's work, in its own handlers and its close query (FormCloseQuery).
// The bases hold no document data.
class DocumentWindowFrame : public QDialog {
    Q_OBJECT
public:
    DocumentWindowFrame(QWidget* owner, const QString& title);
    ~DocumentWindowFrame() override;

    QWidget* owner() const { return owner_; }

    std::uint8_t EnterAsTab = 0; // 1: Enter moves to the next control
    // 0 after construction; the subclass sets 1 when the user changes the
    // document and reads it when the window closes.
    std::uint8_t Modified = 0;
    // The caption given to the constructor.
    QString Title;

    QFrame* PanelForm;
    QTabWidget* PageControl;
    QWidget* TabSivu1;
    QPushButton* BtnOK;
    QPushButton* BtnSulje;
    QPushButton* BtnApua;
    QMenu* PopupEdit;
    QAction* MenuTaltioi;
    QAction* MenuSulje;
    EntryController* ControllerEdit;

    void reject() override;

protected:
    // "Taltioi" and "&Taltioi": closes the window (result OK).
    virtual void BtnOKClick();
    // "Sulje" and "&Sulje ikkuna": closes the window (result Cancel).
    virtual void BtnSuljeClick();
    // Asked before every close; false keeps the window open. True here.
    virtual bool FormCloseQuery() { return true; }
    // Runs once the close is certain; nothing here.
    virtual void FormClose() {}
    // UM_PICKACCEPTED and UM_CHILDCLOSED of the pickers the window opens; empty here.
    virtual void PickAccepted(int) {}
    virtual void ChildClosed(int) {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool FormKeyPress(QObject* receiver, QKeyEvent* key);

    QPointer<QWidget> owner_;
    KeyPreview* keyPreview_;
};

// The sales-order and purchase-order windows: sizeable, with no close
// notification of its own (the subclasses report their closing themselves).
class TVEK2Tilaus : public DocumentWindowFrame {
    Q_OBJECT
public:
    TVEK2Tilaus(QWidget* owner, const QString& title);
};

// The offer windows and the price-list import, opened by a list through the
// editor protocol: the list makes the window, calls LoadDocument and shows it
// when that gives 0. With NotifyOwner 1, closing sends UM_CHILDCLOSED 200 to
// the owner, which then treats the window as gone.
class TVEK3Tilaus : public DocumentWindowFrame {
    Q_OBJECT
public:
    TVEK3Tilaus(QWidget* owner, const QString& title, int mode, std::uint8_t notifyOwner);

    // Loads the opening list's current document; 0 = loaded.
    virtual int LoadDocument() = 0;

    // Set by the opening list: 1 for a new document.
    std::uint8_t IsNew = 0;
    // The opener's value for the document's kind or state.
    int Mode = 0;
    std::uint8_t NotifyOwner = 0;

protected:
    void FormClose() override;
};

// The same frame for register lists.
class TVEK4Tilaus : public TVEK3Tilaus {
    Q_OBJECT
public:
    TVEK4Tilaus(QWidget* owner, const QString& title, int mode, std::uint8_t notifyOwner);

    // Prepares a new document; 0 here.
    virtual int InitDocument() { return 0; }
};

// The caption prefix of an offer window by the offer's state: 0 and 100
// "Tarjous : ", 10 "Tarjouspohja : ", any other "Muutetaan tarjousta : ".
QString OfferCaptionPrefix(int mode);

} // namespace orvel
