#pragma once

#include "data/frames/cursor_controls.h"
#include "data/frames/older_database.h"
#include "data/frames/older_table_component.h"
#include "data/frames/orvel_object.h"
#include "data/frames/table_frame.h"
#include "platform/store/store_error.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// The message of an older table's engine error: 9729 -> text + " on jo
// olemassa !!!"; 10241 -> "Tiedot käytössä !!!", followed by the table and
// user of the holder when the text is the engine's lock message (it holds
// "Table:" and "User:"); any other code -> store::ErrorUserText.
QString OlderTableErrorText(int code, const QString& text);
// Shows that message in the box "Virhe" (error icon, OK); a repeating fault
// once (data/frames/repeated_fault.h).
void ShowParadoxTableError(int code, const QString& text);
// The lock message of a row that another user holds, naming table and user,
// as an edit of the row shows it.
void ShowRecordLocked(const QString& table, const QString& user);

// Base of every older-generation table module: one table component on the
// session of a TVEK1Database, the module's names, and the record copy between
// the table and one record object by field position. As DataControls it is
// the component VEKTable with the grid bound to it (SetDataControls).
//
// The record operations never let an error out: they return 0 / 1, or the
// object / null. A failed Edit or Post has already shown its one message
// (ShowParadoxTableError, ErrorFlag 1); other failures return 1 silently.
//
// C++ cannot call a derived InitNames from this constructor: every module's
// constructor calls InitNames(true) itself, after this one has cleared the
// names and bound the database.
class TVEK1AFRTable : public QObject, public CursorControls {
public:
    // On a window: the frame is freed with owner; session of module 1.
    explicit TVEK1AFRTable(QObject* owner);
    // Around a component owned by a window: not closed or freed here (also
    // after InitNames), and its error events stay the window's.
    explicit TVEK1AFRTable(OlderTableCursor* component);
    // On the session of database; null means module 4.
    explicit TVEK1AFRTable(TVEK1Database* database);
    ~TVEK1AFRTable() override;

    // Edit the current row (taking its lock) and read it into a new object;
    // null on failure, with the lock released.
    virtual std::unique_ptr<DA3OrvelObj> EditReadNew();
    virtual std::unique_ptr<DA3OrvelObj> ReadNew();
    // Edit and read into object; on failure the lock is released.
    int EditReadInto(DA3OrvelObj* object);
    int ReadInto(DA3OrvelObj* object);
    // Append, write, post. On failure the new row is discarded; no stored row
    // is touched.
    virtual int AppendObject(DA3OrvelObj* object);
    // For a bulk writer that only appends, inside a transaction: with on,
    // AppendObject keeps rows and writes them in batches (one server round
    // trip for many rows; store::Cursor::SetBatchedAppends). A row that then
    // fails is told by the AppendObject or FlushAppends that writes its
    // batch, as AppendObject tells its own failure; the rows before it stay,
    // it and the rows kept after it are not written.
    void SetBatchedAppends(bool on);
    // Writes the kept rows: 0, or 1 when one failed (see SetBatchedAppends).
    int FlushAppends();
    // editFirst 1: Edit first unless already editing. On failure the table is
    // left as it is (still editing, locked); the caller cancels.
    virtual int UpdateObject(DA3OrvelObj* object, std::uint8_t editFirst);
    virtual int DeleteRecord();
    // Every override calls ClearNames first, then sets KeyField, Caption,
    // TableName; with set true also the component's alias (DatabaseName) and
    // the sizes of field definitions that follow settings.
    virtual void InitNames(bool set) = 0;
    // A new, cleared record object; null for a table without one.
    virtual std::unique_ptr<DA3OrvelObj> CreateDataObject() = 0;
    // Copy between the current row and the object, field i to the object's
    // i-th stored member (see the typed helpers below). Throw on failure.
    virtual void ReadFields(DA3OrvelObj* object) = 0;
    virtual void WriteFields(DA3OrvelObj* object) = 0;
    // Creates the table from the component's definitions when it does not
    // exist: 0 also when it existed, 1 when the engine failed (nothing shown).
    virtual int CreateTableIfMissing();

    void ClearNames();
    // null means module 4 of the session.
    void SetDatabase(TVEK1Database* database);
    // Opens the table when closed. On failure shows message 13 with TableName,
    // a line break and the engine's text, then throws SilentAbort.
    void OpenTable();
    // Gives a closed component without a table name TableName first.
    bool TableExists();
    void SetTableName(const QString& name);
    void SetIndexName(const QString& name);

    // Seeks on the current index.
    bool GotoId(std::int32_t id);
    bool GotoKeyText(const QString& text);
    // Locates on the first count fields of KeyField.
    bool LocateKey(const store::Params& values, int count);
    bool LocateValues(const QString& fields, const store::Params& values, int count);
    bool LocateInt(const QString& field, std::int32_t value);
    bool LocateText(const QString& field, const QString& text);
    void LocatePartialText(const QString& field, const QString& text);
    // The first row at or after the value on the current index (the last row
    // when none is after it).
    void GotoNearestInt(const QString& field, std::int32_t value);
    void GotoNearestText(const QString& field, const QString& text);
    // From the current row onward, the first row whose field contains needle
    // (case-insensitive). On a miss: back to the starting row, one row back,
    // message 10, false.
    bool SearchText(const QString& field, const QString& needle);
    void SetRangeInt(std::int32_t value);
    void SetRangeText(const QString& text);
    // Filter text as the engine reads it; the store binds every value.
    void ApplyFilter(const QString& filter);
    void ApplyIntFilter(const QString& field, std::int32_t value);
    void ClearFilter();
    double GetFloatField(const QString& field);
    std::int32_t GetIntField(const QString& field);
    QString GetTextField(const QString& field);
    void SetIntField(const QString& field, std::int32_t value);
    void SetTextField(const QString& field, const QString& value);

    // Error events of the component: show the message and set ErrorFlag.
    void VEKTableEditError(const store::StoreError& error);
    void VEKTablePostError(const store::StoreError& error);

    OlderTableCursor* VEKTable;
    TVEK1Database* Database = nullptr;
    QString KeyField;
    QString Caption;
    QString TableName;
    std::uint8_t ErrorFlag = 0;
    std::uint8_t CloseOnDestroy = 1;

protected:
    // Field i of the current row (of the edit buffer while editing): ids,
    // counts and account numbers as 32-bit integers, amounts as doubles, short
    // fields as 16-bit integers, alpha fields as text, dates as day numbers
    // from 30.12.1899 with 0 for an empty date (written back as empty).
    std::int32_t IntAt(int i) const;
    double FloatAt(int i) const;
    std::int16_t ShortAt(int i) const;
    QString TextAt(int i) const;
    int DateAt(int i) const;
    void SetIntAt(int i, std::int32_t value);
    void SetFloatAt(int i, double value);
    void SetShortAt(int i, std::int16_t value);
    void SetTextAt(int i, const QString& value);
    void SetDateAt(int i, int dayNumber);

private:
    void InstallEvents();

    std::unique_ptr<OlderTableCursor> ownComponent_;
};

} // namespace orvel
