#pragma once

#include "data/frames/older_database.h"
#include "data/frames/older_table.h"
#include "data/frames/orvel_object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// Data-access object of the older generation: one table module and the one
// current record object of that table. Read locks and copies the current row
// into the object; Save writes it back (or appends it as new); LocateKey seeks
// the nearest key. Results are 0 for success and 1 for failure; a lock or key
// message has already been shown by the table.
//
// The DAO always owns Object; it owns Table when it made it itself or was made
// on a database module, and borrows a table given to its constructor. A derived class made on a database module calls
// MakeTable(database) at the end of its own constructor, because NewTable of
// the derived class cannot be reached from this one.
class CVEK1Dao {
public:
    // Table made on first use (module 4) and owned.
    CVEK1Dao();
    // The caller's table, never freed here.
    explicit CVEK1Dao(TVEK1AFRTable* table);
    virtual ~CVEK1Dao();
    CVEK1Dao(const CVEK1Dao&) = delete;
    CVEK1Dao& operator=(const CVEK1Dao&) = delete;

    DA3OrvelObj* GetObject();
    TVEK1AFRTable* GetTable();
    // SetDatabase and OpenTable on the table; an open failure shows message 13
    // and throws SilentAbort.
    void BindDatabase(TVEK1Database* database);
    // Clears the object, then locks the current row and reads it in.
    virtual int Read();
    // isNew 1: appends the object (a failed insertion is cancelled). Otherwise
    // writes it into the row that Read put in edit state and posts; without a
    // successful Read before it this fails with 1.
    virtual int Save(std::uint8_t isNew);
    // Nearest-key seek on the current index of the key field.
    void LocateKey(const QString& text);

    virtual std::unique_ptr<DA3OrvelObj> NewObject() = 0;
    virtual std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) = 0;
    virtual QString GetKeyFieldName() = 0;

    std::unique_ptr<DA3OrvelObj> Object;
    // The table worked on: ownTable_'s, or the one borrowed.
    TVEK1AFRTable* Table = nullptr;

protected:
    // The constructor on a database module, second step: the derived class's
    // table on database, owned.
    void MakeTable(TVEK1Database* database);

private:
    std::unique_ptr<TVEK1AFRTable> ownTable_;
};

} // namespace orvel
