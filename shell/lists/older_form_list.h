#pragma once

#include "data/frames/cursor_controls.h"
#include "data/frames/older_table_component.h"
#include "platform/store/cursor.h"
#include "shell/lists/editing_list.h"
#include "shell/lists/list_window_base.h"

#include <cstdint>
#include <memory>

class QCloseEvent;

namespace orvel {

class GridModel;
class TVEK1Database;
class TVEKEditdb;

// The oldest lists start a search only on digits and on the characters 65 to
// 127 of the 8-bit code page: Ä, Ö and the rest of the upper half do not.
TypedKey ClassifyOlderTypedKey(QChar c);

// The bare list window of the oldest generation: one toolbar ToolBarForm, the
// menus "&Tiedosto", "&Muokkaa", "&Hae" and a hidden "H&yväksy", and the data
// source DtsrcForm that the table lists bind to their table. Typed digits and
// the Hae command run SearchByCode, typed letters SearchByName, Enter opens
// the current row (outside pick mode), F8 prints, Space accepts in pick mode.
//
// Busy: while a subclass's batch run holds it at 1, "&Sulje" and TBSulje do
// nothing, and any other close only hides the window: the owner is not told,
// so the window stays in its slot and the run finishes on a live window.
class TVEKFormdb : public ListWindowBase {
    Q_OBJECT
public:
    TVEKFormdb(QWidget* owner, int windowId, const QString& recordTitle);

    // 1 = add, 0 = change the current record; empty here.
    virtual void OpenEditor(std::uint8_t isNew);
    virtual void SearchByCode() {}
    virtual void SearchByName() {}
    virtual void PrintList() {}

    // With enable 1: TBHyvaksy, "H&yväksy" and Separator6 shown; TBTulosta,
    // "&Esikatselu", "&Tulosta" (also disabled) and the separator after them hidden.
    void SetPickMode(std::uint8_t enable, int pickId);

    std::uint8_t RefreshList() override { return 0; }
    void NextRow() override {}
    void PriorRow() override {}

    std::uint8_t Busy = 0;
    QString RecordTitle;

    QToolBar* ToolBarForm;
    QAction* TBLisaa;
    QAction* TBMuuta;
    QAction* Separator3;
    QAction* Separator4;
    QAction* TBCustom3;
    QAction* Separator6;
    QAction* MenuTEsikatselu;
    QMenu* MenuMuokkaa;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMN1;
    QAction* MenuMPoista;
    QAction* MenuHyvaksy;
    GridModel* DtsrcForm;

protected:
    void TypedDigit() override { SearchByCode(); }
    void TypedLetter() override { SearchByName(); }
    TypedKey ClassifyKey(QChar c) const override { return ClassifyOlderTypedKey(c); }
    bool FormKeyDown(QKeyEvent* key) override;
    void MenuTSuljeClick() override;
    // In pick mode (and while "H&yväksy" is enabled) posts UM_PICKACCEPTED with PickId.
    virtual void MenuHyvaksyClick();
    void closeEvent(QCloseEvent* event) override;
};

// A list over one table of the older store, held by the window itself
// (TableForm, on the session of a database module), with the list side of the
// protocol of the edit dialog TVEKEditdb: the dialog works on the table's
// current record, which stays in edit or insert state while the dialog is open.
//
// Construction takes two steps: C++ cannot run the subclass's PrepareTable
// from this constructor, so the subclass calls OpenTableForm() at the end of
// its own. A table that cannot be opened throws store::StoreError to the creator.
class TVEKPXTable : public TVEKFormdb, public DataControls, public ListEditorProtocol {
    Q_OBJECT
public:
    TVEKPXTable(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId);
    ~TVEKPXTable() override;

    // PrepareTable, then the table on the module's session and the alias,
    // opened (UpdateMenuState runs after the open).
    void OpenTableForm();

    // Before the table is opened: field definitions, table name, creating the
    // table when it is missing. The table already names the session and alias.
    virtual void PrepareTable(const QString& aliasName);
    // The current record into the open edit dialog; 0 = shown.
    virtual int ShowRecordInEditor() = 0;
    // The edit dialog's fields into the current record before it is posted; 0 = ok.
    virtual int StoreEditorToRecord() = 0;
    // 1 when the open edit dialog adds records.
    virtual std::uint8_t IsNewRecord() = 0;
    // After a new record was posted: the dialog is cleared for the next one.
    virtual void AfterInsert() = 0;
    // After every successful post.
    virtual void AfterSave() = 0;
    // Non-zero while an edit dialog is open: no refresh then.
    virtual std::uint8_t IsRefreshBlocked() = 0;
    void ChildClosed(int) override {}
    store::Cursor* ListCursor() const override { return TableForm.get(); }

    // Refreshes the table unless an edit dialog blocks it; clears ErrorFlag.
    void RefreshIfIdle();
    void UpdateMenuState();
    // The window itself: its table with its grid as the controls.
    DataControls* BusyDataset() override { return this; }
    // Locates the first row whose fields hold the value(s); the grid follows.
    bool LocateInt(const QString& fieldNames, std::int32_t value);
    // Case-insensitive; mode 5 also takes a row whose key starts with the text.
    bool LocateText(const QString& fieldNames, const QString& text, int mode);
    // From the current row on, the first row whose field contains the text; on
    // a miss back to the start, one row back, message 10, false.
    bool SearchFieldText(const QString& fieldName, const QString& text);
    // UM_SAVERECORD: appends when the dialog adds, stores the fields, posts;
    // 0 when the record was stored. A new record that was not stored is discarded.
    int SaveFromEditor() override;
    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;

    // DataControls: the table TableForm with the window's grid as the controls.
    QVariant GetBookmark() override { return CursorBookmark(TableForm.get()); }
    // The grid follows unless its controls are off.
    void GotoBookmark(const QVariant& bookmark) override;
    bool IsEmpty() const override { return CursorIsEmpty(TableForm.get()); }
    void DisableControls() override;
    void EnableControls() override;

    std::unique_ptr<OlderTableCursor> TableForm;
    std::uint8_t DeleteDone = 0;
    TVEK1Database* Database;
    std::uint8_t ErrorFlag = 0;

protected:
    // Shows the subclass's dialog modally, as the list's own window: for a
    // change (isNew 0) the current row is put in edit state (its lock taken)
    // and ShowRecordInEditor runs first, and nothing is shown when either
    // fails or the table is empty. Any pending edit or insert is cancelled when
    // the dialog closes. The caller forgets its dialog and calls RefreshIfIdle.
    void RunEditor(TVEKEditdb& editor, std::uint8_t isNew);
    // The grid follows the table's current row after the program moved it.
    void FollowTable();
    // Reads the rows again (counts, pages).
    void ReloadRows();

    // The editor protocol only (ListEditorProtocol).
    bool WindowMessage(int message, int wParam, int, int& result) override {
        return EditorProtocolMessage(message, wParam, result);
    }
    void DBNavigatorClick(QAction* button) override;
    void MenuMPoistaClick();
    void TableFormEditError(const store::StoreError& error);
    void TableFormPostError(const store::StoreError& error);

    void CancelRowEdit() override;
    // The row is locked (Edit) and shown (ShowRecordInEditor).
    int LoadMovedRow() override;

private:
    QString aliasName_;
    int controlsOff_ = 0;
};

} // namespace orvel
