#pragma once

#include "core/wait_cursor.h"
#include "data/frames/cursor_controls.h"
#include "data/frames/database.h"
#include "data/frames/object_list.h"
#include "data/frames/orvel_object.h"
#include "platform/store/cursor.h"
#include "platform/store/store_error.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

// Shows the engine's error in the message box "Virhe": 9729 -> text + " on jo
// olemassa !!!", 10258 -> the two-line lock message, other codes ->
// store::ErrorUserText (a repeating fault once: data/frames/repeated_fault.h).
void ShowTableEngineError(int code, const QString& text);

// Where frames built without a database get one; the session installs it.
// Returns the provider it replaces.
std::function<TVEK3Database*()> SetDefaultDatabaseProvider(std::function<TVEK3Database*()> provider);
TVEK3Database* DefaultDatabase();
// The installed provider (empty when none).
const std::function<TVEK3Database*()>& DefaultDatabaseProvider();
// Changes whenever SetDefaultDatabaseProvider replaces or removes a provider
// (the end of a session, a test's own database): what was made on the default
// database before the change may sit on a database that is gone.
std::uint64_t DefaultDatabaseGeneration();

// Base of every newer-generation table module: one table of the database, the
// module's names, the row-object operations (0 success, 1 failure) and the
// locates, ranges, filters and scans. Lock and duplicate-key errors of edit and
// post are shown here once (ShowTableEngineError) and set ErrorFlag; the
// operations then only return their failure result.
//
// As DataControls it is its cursor VEKTable with the grid bound to it
// (SetDataControls); its scans switch that grid off while they walk the rows.
//
// C++ cannot call a derived InitNames from this constructor: every module's
// constructor calls InitNames(true) itself.
class TVEK3Table : public CursorControls {
public:
    // database null: the default database (the session's).
    explicit TVEK3Table(TVEK3Database* database = nullptr);
    ~TVEK3Table() override;
    TVEK3Table(const TVEK3Table&) = delete;
    TVEK3Table& operator=(const TVEK3Table&) = delete;

    // Opens the table (creating it first when the module declares it and it is
    // missing). On failure shows message 13 with TableName, a line break and the
    // engine's text, then throws SilentAbort.
    virtual void OpenTable();
    // Locks the current row, reads it into a new object; null on any failure
    // (the lock is then released).
    virtual std::unique_ptr<DA3OrvelDbObj> EditReadNew();
    virtual int EditReadInto(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> ReadNew();
    virtual int ReadInto(DA3OrvelDbObj* object);
    // On failure the new row is discarded.
    virtual int AppendObject(DA3OrvelDbObj* object);
    // editFirst 1: locks the row first unless already editing. On failure the
    // row stays in edit state (locked) for the caller to cancel.
    virtual int UpdateObject(DA3OrvelDbObj* object, std::uint8_t editFirst);
    virtual int DeleteRecord();
    virtual QString GetFieldUpperText(const QString& field);
    virtual void InitNames(bool set) = 0;
    virtual std::unique_ptr<DA3OrvelDbObj> CreateDataObject() = 0;
    virtual void ReadFields(DA3OrvelDbObj* object) = 0;
    // Also stamps TAPAHTUMA with Database->CurrentTransaction.
    virtual void WriteFields(DA3OrvelDbObj* object) = 0;
    // The table's declaration, used to create it when missing; null = the
    // table must exist already.
    virtual const store::TableDef* TableDefinition() const { return nullptr; }

    void ClearNames();
    void SetDatabase(TVEK3Database* database);
    void SetTableName(const QString& name);
    void SetIndexName(const QString& name);
    bool TableExists();

    bool GotoId(std::int32_t id);
    bool LocateKey(const store::Params& values, int count);
    bool LocateActiveInt(const QString& field, std::int32_t value);
    bool LocateActiveInt2(const QString& fields, std::int32_t value1, std::int32_t value2);
    bool LocateActiveText(const QString& field, const QString& text);
    bool LocateActiveTextInt(const QString& fields, const QString& text, std::int32_t value);
    bool LocateInt(const QString& field, std::int32_t value);
    bool LocateText(const QString& field, const QString& text);
    bool LocateValues(const QString& fields, const store::Params& values, int count);
    void LocatePartialText(const QString& field, const QString& text);
    void GotoNearestInt(const QString& field, std::int32_t value);
    void GotoNearestText(const QString& field, const QString& text);

    bool SearchText(const QString& field, const QString& needle);
    void SetRangeInt(std::int32_t value);
    void ApplyFilter(const QString& filter);
    void ApplyIntFilter(const QString& field, std::int32_t value);
    void ClearFilter();
    void EmptyTableExclusive();
    double SumFloatField(const QString& field);
    std::int32_t GetIntField(const QString& field);
    void SetIntField(const QString& field, std::int32_t value);
    // Every row from the first, each read with ReadNew; null on any failure.
    std::unique_ptr<CVEK3Oblist> ReadAllObjects();

    // Error events of the table: show the message and set ErrorFlag.
    void VEKTableEditError(const store::StoreError& error);
    void VEKTablePostError(const store::StoreError& error);

    store::Cursor VEKTable;
    QString KeyField;
    QString CodeField;
    QString Caption;
    QString TableName;
    std::uint8_t ErrorFlag = 0;
    std::uint8_t CloseOnDestroy = 0;
    TVEK3Database* Database = nullptr;

protected:
    // Edit and Post with the error events.
    void EditWithEvents();
    void PostWithEvents();
};

// The current row read (ReadNew) into a new object of class Row; null when the
// read fails or the table's row object is of another class.
template <typename Row> std::unique_ptr<Row> ReadNewAs(TVEK3Table& table) {
    std::unique_ptr<DA3OrvelDbObj> read = table.ReadNew();
    if (dynamic_cast<Row*>(read.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<Row>(static_cast<Row*>(read.release()));
}

} // namespace orvel
