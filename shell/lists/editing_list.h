#pragma once

#include "platform/store/cursor.h"
#include "shell/lists/list_window_base.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QKeyEvent;
class QMenu;
class QToolBar;

namespace orvel {

class GridFrame;
class TVEK3Editdb;

// The list side of the protocol of a modal edit dialog: UM_SAVERECORD,
// UM_NEXTRECORD and UM_PRIORRECORD (result: the list's call), and
// UM_CHILDCLOSED. Every list that edits through a dialog answers them so.
class ListEditorProtocol {
public:
    virtual ~ListEditorProtocol() = default;

    // The cursor of the rows the list shows; null before it has one.
    virtual store::Cursor* ListCursor() const = 0;

protected:
    // Taltioi: 0 when the dialog's record was stored.
    virtual int SaveFromEditor() = 0;
    // F3 and F2 of the dialog: the row's pending edit dropped (CancelRowEdit),
    // the window's NextRow or PriorRow, and that row shown (LoadMovedRow).
    // 0 without moving at either end, 1 on any failure; the dialog stays open
    // either way.
    virtual int EditorNext() { return MoveEditor(true); }
    virtual int EditorPrior() { return MoveEditor(false); }
    virtual void ChildClosed(int) {}
    // Drops a pending edit or insert of the current row.
    virtual void CancelRowEdit() = 0;
    // The row the cursor is on into the open dialog; 0 = shown.
    virtual int LoadMovedRow() = 0;

    // True when the message is one of the four.
    bool EditorProtocolMessage(int message, int wParam, int& result);
    // The list window that answers; set once by its constructor.
    void BindListWindow(ListWindowBase* window) { listWindow_ = window; }
    ListWindowBase* ListWindow() const { return listWindow_; }

private:
    int MoveEditor(bool forward);

    ListWindowBase* listWindow_ = nullptr;
};

// What the editing lists of the generations that edit a table's rows through
// one modal editor share (TVEK3Tablelist over a business object, TVEK4Tableform
// over a register facade, MiddleTableList over an older DAO or table
// component): the editing commands (ToolBarS1 with Lisää and Muuta, the menu
// "&Muokkaa" with Lisää, Muuta and Poista, and "H&yväksy"), the window
// messages of their editors and grids, Enter and Space, Hyväksy in pick mode,
// the modal run of the editor, Taltioi, F3 and F2 in the editor, moving along
// the rows and printing the grid.
//
// A list derives from EditingListWindow over its window base, which builds
// the commands and routes the window's keys, messages, navigator and print
// commands here. Reading, writing and deleting rows, and which commands a
// user may run, stay each list's own.
class EditingListCommands : public ListEditorProtocol {
public:
    // 1 = add, 0 = change the current row.
    virtual void OpenEditor(std::uint8_t isNew) = 0;
    // The Poista command.
    virtual void DeleteRows() = 0;
    // Also true without a cursor and for a closed one.
    virtual bool IsEmpty() const;
    // "&Muuta" on the current row (UM_GRIDDBLCLICK).
    void ModifyCurrent() { OpenEditor(0); }

    // The print and search commands (UpdatePrintSearch), "&Muuta", "&Poista"
    // and TBMuuta enabled only when the list has rows; "H&yväksy" and TBHyvaksy
    // only in pick mode with rows.
    virtual void UpdateMenuItems(bool isEmpty);
    virtual void UpdateMenuState() { UpdateMenuItems(IsEmpty()); }
    // Pick mode: Hyväksy shown (enabled when there are rows), the extra menus
    // hidden and printing off.
    void SetPickMode(int pickId);
    virtual void GetPrintSubtitle(QString& subtitle) { subtitle.clear(); }
    virtual void ShowExtraMenus(bool) {}
    // After the editor was closed and deleted, also when its run threw:
    // pending edits dropped, the list refreshed.
    virtual void CloseEditor() = 0;

    QToolBar* ToolBarS1 = nullptr;
    QAction* TBLisaa = nullptr;
    QAction* SeparatorS1 = nullptr;
    QAction* TBMuuta = nullptr;
    QMenu* MenuMuokkaa = nullptr;
    QAction* MenuMLisaa = nullptr;
    QAction* MenuMMuuta = nullptr;
    QAction* MenuMN1 = nullptr;
    QAction* MenuMPoista = nullptr;
    QAction* MenuHyvaksy = nullptr;

protected:
    // The grid frame over ListCursor; may be null.
    virtual GridFrame* EditingGrid() const = 0;
    // The editor's fields into the row and the row stored; 0 = stored.
    virtual int SaveEditor() = 0;
    // The current row read into the open editor; 0 = loaded.
    virtual int LoadEditor() = 0;
    int LoadMovedRow() override { return LoadEditor(); }
    virtual void RowChanged() {}
    virtual void DoCommand(int) {}
    virtual void PickAccepted(int) {}

    // Once stored: the grid reloads, an adding editor starts the next record,
    // the focus goes to its first field. UpdateMenuState either way.
    int SaveFromEditor() override;

    // Makes the editing commands on window (ToolBarS1 before ToolBarB2,
    // "&Muokkaa" before "&Hae", "H&yväksy" hidden at the end of the menu bar)
    // and connects them.
    void BuildEditingCommands(ListWindowBase* window);
    // The editor protocol and UM_ROWCHANGED, UM_COMMAND, UM_PICKACCEPTED and
    // UM_GRIDDBLCLICK; true when the message is one of them.
    bool EditingListMessage(int message, int wParam, int& result);
    // Enter or keypad Enter without pick mode opens the editor on the current
    // row; Space in pick mode accepts the pick. Other keys and keys with
    // modifiers (keypad aside) are left alone: false.
    bool EditingListKeyDown(QKeyEvent* key);
    // In pick mode, with rows shown: posts UM_PICKACCEPTED with PickId to the owner.
    void AcceptPick();
    // The grid printed through the print factory; the sender's tag picks the mode.
    void PrintListGrid(QAction* sender);
    // The editor's fields into its record object, stored by save (given the
    // editor's new-mode flag): save's result, 1 when anything threw (logged)
    // or no editor is open.
    static int SaveEditorRecord(TVEK3Editdb* editor, const std::function<int(std::uint8_t)>& save);
    // read() fills the editor's record object (0 = read); the editor then
    // shows it, unmodified, with its caption. read's failure, 1 when anything
    // threw (logged) or no editor is open.
    static int LoadEditorRecord(TVEK3Editdb* editor, const std::function<int()>& read);
    // The cursor moved (&store::Cursor::Next, ...); the grid follows.
    // Nothing without an open cursor.
    void MoveCursor(void (store::Cursor::*move)());

    // The modal run of an editor: make() creates it (slot points to it while
    // it is open); a new record starts with InitNewRecord, a change loads the
    // current row first and shows nothing when that fails. The editor is shown
    // as the list's own window, then deleted; CloseEditor runs afterwards,
    // also when anything threw (which then goes on).
    template <typename Dialog, typename Make> void RunEditor(Dialog*& slot, std::uint8_t isNew, Make make) {
        std::unique_ptr<Dialog> editor;
        try {
            editor = make();
            slot = editor.get();
            openEditor_ = slot;
            if (editor)
                ExecEditor(*editor, isNew);
        } catch (...) {
            ForgetEditor(editor, slot);
            CloseEditor();
            throw;
        }
        ForgetEditor(editor, slot);
        CloseEditor();
    }

private:
    template <typename Dialog> void ForgetEditor(std::unique_ptr<Dialog>& editor, Dialog*& slot) {
        editor.reset();
        slot = nullptr;
        openEditor_ = nullptr;
    }
    void ExecEditor(TVEK3Editdb& editor, std::uint8_t isNew);

    TVEK3Editdb* openEditor_ = nullptr;
};

// A list window base (TVEK3Listform, TVEK4Listform, TVEK2Listform) with the
// editing commands built on it, and its keys, window messages, row moves,
// navigator ends and print commands answered by EditingListCommands.
template <typename WindowBase> class EditingListWindow : public WindowBase, public EditingListCommands {
public:
    template <typename... Args> explicit EditingListWindow(Args&&... args) : WindowBase(std::forward<Args>(args)...) {
        BuildEditingCommands(this);
    }

    void NextRow() override { MoveCursor(&store::Cursor::Next); }
    void PriorRow() override { MoveCursor(&store::Cursor::Prior); }

protected:
    bool FormKeyDown(QKeyEvent* key) override { return EditingListKeyDown(key); }
    bool WindowMessage(int message, int wParam, int, int& result) override {
        return EditingListMessage(message, wParam, result);
    }
    void DBNavigatorClick(QAction* button) override {
        if (button == this->DBNavigatorFirst)
            MoveCursor(&store::Cursor::First);
        else if (button == this->DBNavigatorLast)
            MoveCursor(&store::Cursor::Last);
        else
            WindowBase::DBNavigatorClick(button);
    }
    // The sender's tag picks the print mode.
    void MenuTTulostaClick(QAction* sender) override { PrintListGrid(sender); }
};

} // namespace orvel
