#pragma once

#include "data/frames/database.h"
#include "data/frames/orvel_object.h"
#include "data/frames/table_frame.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// Data-access object of the newer tables: one table module and the one data
// object of the row being worked on. Every operation works on the table's
// current row; the caller positions the cursor first. Results: 0 success,
// 1 failure; failures inside the table module have already been shown there.
//
// C++ cannot call NewTable from this class's constructors, so the table is
// made on first use by GetTable (on the database given to the constructor, or
// the session's). A subclass that wants it at once calls GetTable() in its own
// constructor.
class CVEK3Dao {
public:
    // No table yet: GetTable makes it on the session's database.
    CVEK3Dao();
    // The table becomes this DAO's and is freed with it.
    explicit CVEK3Dao(std::unique_ptr<TVEK3Table> table);
    // Works on a table that stays with its giver (report work tables, a
    // module borrowed for one call); the giver keeps it alive longer than the DAO.
    explicit CVEK3Dao(TVEK3Table& table);
    // The table is made by NewTable on this database.
    explicit CVEK3Dao(TVEK3Database* database);
    // Frees the data object, and the table when it is this DAO's.
    virtual ~CVEK3Dao();
    CVEK3Dao(const CVEK3Dao&) = delete;
    CVEK3Dao& operator=(const CVEK3Dao&) = delete;

    // Clears the data object, then locks and reads the current row into it
    // (EditReadInto). After a failure the object stays cleared.
    virtual int Read();
    // isNew 1: appends the data object; otherwise updates the current row,
    // which Read left in edit state.
    virtual int Save(std::uint8_t isNew);
    // Deletes the current row physically.
    virtual int Delete();
    // The field searched by code or number; default the table's CodeField.
    virtual QString GetCodeFieldName();
    // The field searched by name; default also the table's CodeField.
    virtual QString GetNameFieldName();
    // This DAO's table module on the given database, opened.
    virtual std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) = 0;

    // The table, made on first use.
    TVEK3Table* GetTable();
    // The data object, made by the table's CreateDataObject on first use.
    DA3OrvelDbObj* GetDataObject();
    // Binds the table to the database (null = the session's) and opens it.
    void AttachDatabase(TVEK3Database* database);

    // Nearest-key seek on the code field of the current index.
    void GotoNearestCodeText(const QString& text);
    void GotoNearestCodeInt(std::int32_t value);
    // First row with the code, live or soft-deleted (text without regard to case).
    void LocateCodeText(const QString& text);
    void LocateCodeInt(std::int32_t value);
    // A live row with the name, without regard to case.
    bool LocateActiveName(const QString& text);
    bool LocateInt(const QString& field, std::int32_t value);
    // Locks the current row, sets the field and posts. false = done, true =
    // failed (lock and post errors are shown by the table; the edit is then
    // cancelled so that no lock is left behind).
    bool StoreIntField(const QString& field, std::int32_t value);

    // "(TILA = " + state + ")": the filter of rows in one state (0 = live).
    static QString MakeStatusFilter(std::int32_t state);

private:
    // Set when the table is this DAO's; table_ then points at it.
    std::unique_ptr<TVEK3Table> ownTable_;
    TVEK3Table* table_ = nullptr;
    TVEK3Database* database_ = nullptr;
    std::unique_ptr<DA3OrvelDbObj> dataObject_;
};

} // namespace orvel
