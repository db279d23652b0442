#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QWidget;

namespace orvel {

class FormStateKeeper;

// The base of the free-text (memo) windows: a toolbar "Sulje", "Tulosta",
// "Taltioi", a panel PanelMemo for a subclass's fields, the memo EditMemo and
// the menu "&Tiedosto". Closing with unsaved text asks whether to store it
// (Yes stores and closes only when SaveText gives 0; No closes; Cancel stays).
// A closed memo window posts UM_CHILDCLOSED with its window id to its owner,
// which deletes it.
//
// Virtual calls do not reach a subclass from this constructor: the subclass
// sets its window id and then calls InitWindow().
class TVEK3Memo : public QMainWindow {
    Q_OBJECT
public:
    explicit TVEK3Memo(QWidget* owner);

    // Names the state section "Ikkuna" + the window id and keeps the position.
    virtual void InitWindow();
    // Stores the memo: 0 when stored; non-zero keeps the window open.
    virtual int SaveText() = 0;
    // A subclass's own changes besides the memo.
    virtual bool IsModified() { return false; }

    int WindowId = 0;
    QToolBar* ToolBar;
    QAction* BtnSulje;
    QAction* BtnTulosta;
    QAction* BtnTaltioi;
    QWidget* PanelMemo;
    QPlainTextEdit* EditMemo;
    QMenu* MenuTiedosto;
    QAction* MenuTTaltioi;
    QAction* MenuTN1;
    QAction* MenuTEsikat;
    QAction* MenuTTulosta;
    QAction* MenuTN2;
    QAction* MenuTSulje;
    FormStateKeeper* StateForm;

protected:
    void MenuTTaltioiClick();
    void MenuTSuljeClick();
    // False keeps the window open.
    bool FormCloseQuery();
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace orvel
