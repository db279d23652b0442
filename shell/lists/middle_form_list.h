#pragma once

#include "data/frames/older_table_component.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/middle_form_editor.h"
#include "shell/lists/table_list_form.h"

#include <cstdint>
#include <memory>

namespace orvel {

class CVEK1Dao;
class TVEK1AFRTable;
class TVEK1Database;

// The bare list window of the middle generation: the frame of TVEK3Listform;
// a list in pick mode always closes itself when it loses activation.
class TVEK2Listform : public TVEK3Listform {
    Q_OBJECT
public:
    explicit TVEK2Listform(QWidget* owner) : TVEK3Listform(owner) {}

protected:
    bool ClosesOnDeactivate() const override;
};

// What both middle-generation table lists share: the grid frame, the modal
// TVEK2Editdb and its protocol, the editing commands, printing the grid and
// the keys (EditingListCommands). ToolBarS1 is hidden and "&Muokkaa" hidden
// and disabled until a subclass that edits shows them (ShowEditing).
class MiddleTableList : public EditingListWindow<TVEK2Listform> {
    Q_OBJECT
public:
    explicit MiddleTableList(QWidget* owner);
    ~MiddleTableList() override;

    // The table component the list shows; null before the subclass has one.
    virtual OlderTableCursor* ListTable() const = 0;
    store::Cursor* ListCursor() const override { return ListTable(); }
    // Creates, fills and shows the subclass's dialog (ShowEditor does the protocol).
    void OpenEditor(std::uint8_t isNew) override = 0;
    virtual void SetErrorFlag(std::uint8_t flag) = 0;
    virtual std::uint8_t GetErrorFlag() = 0;

    // Shows Hyväksy; disables the print button and "&Tulosta" until the next
    // UpdateMenuItems. Whether Hyväksy is enabled also waits for it. (Unlike
    // the newer lists, printing stays allowed once a row is there.)
    void SetPickMode(int pickId);
    // ToolBarS1 and "&Muokkaa" shown and enabled (on) or hidden and disabled.
    void ShowEditing(bool on);
    // The table with the grid as its controls.
    DataControls* BusyDataset() override;

    // Refreshes the table unless a dialog adding records is open; the table's error flag.
    std::uint8_t RefreshList() override;
    void PrintList() override { MenuTTulostaClick(TBTulosta); }
    // Any pending edit cancelled, the list refreshed.
    void CloseEditor() override;

    TVEK2FRGrid* Grid = nullptr;
    TVEK2Editdb* Editor = nullptr;
    int DeleteResult = 1;

protected:
    // Binds the grid to the table once the subclass has both.
    void AttachGrid();
    // The protocol of a dialog the subclass made: new records start with
    // InitNewRecord; a change loads the current row first (LoadEditor) and
    // shows nothing when that fails. The dialog is shown modally as the list's
    // own window, then deleted; any pending edit is cancelled and the list refreshed.
    void ShowEditor(std::unique_ptr<TVEK2Editdb> editor);

    GridFrame* EditingGrid() const override { return Grid; }
    void CancelRowEdit() override;
    // The row the cursor moved to is locked (Edit) before it is read.
    int LoadMovedRow() override;
    // Asks the delete question with the record's title; true on Yes.
    bool ConfirmDelete(const QString& title);

private:
    class ListBusyDataset;

    QMetaObject::Connection rowChanged_;
    std::unique_ptr<ListBusyDataset> busyDataset_;
};

// A middle-generation list over a table component that the subclass gives
// (Table, not owned); the subclass reads and writes the records.
class TVEK1Tablelist : public MiddleTableList {
    Q_OBJECT
public:
    explicit TVEK1Tablelist(QWidget* owner);

    // The record's name for the delete question.
    virtual void GetRecordTitle(QString& title) = 0;
    // 0 = deleted.
    virtual int DeleteCurrent() = 0;

    OlderTableCursor* ListTable() const override { return Table; }
    void DeleteRows() override { MenuMPoistaClick(); }

    OlderTableCursor* Table = nullptr;

protected:
    void MenuMPoistaClick();
};

// A middle-generation list over an older data-access object on one database
// module. The subclass's constructor makes the grid and calls AttachDao()
// (C++ cannot run CreateDao from this constructor), then OpenTable.
class TVEK2Tablelist : public MiddleTableList {
    Q_OBJECT
public:
    TVEK2Tablelist(QWidget* owner, TVEK1Database* database);
    ~TVEK2Tablelist() override;

    // Binds the DAO's table to the module and opens it; any failure (its
    // message already shown) goes on as SilentAbort.
    virtual void OpenTable();
    // Editor FieldsToObject, then the DAO's Save; 0 = stored, an exception 1.
    int SaveEditor() override;
    // The DAO's Read (row locked), then the editor's fields; 0 = loaded.
    int LoadEditor() override;
    // After the question with the table's caption, the table module's DeleteRecord.
    virtual void DeleteCurrent();
    virtual std::unique_ptr<CVEK1Dao> CreateDao() = 0;

    OlderTableCursor* ListTable() const override;
    void SetErrorFlag(std::uint8_t flag) override;
    std::uint8_t GetErrorFlag() override;
    void DeleteRows() override { DeleteCurrent(); }

    void AttachDao();
    TVEK1AFRTable* DaoTable() const;

    std::unique_ptr<CVEK1Dao> Dao;
    TVEK1Database* Database;
};

} // namespace orvel
