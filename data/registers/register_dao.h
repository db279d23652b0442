#pragma once

#include "data/frames/object_list.h"
#include "data/frames/table_frame.h"
#include "data/registers/register_kind.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// The DAO of the code registers: forwards to one table module, which it never
// owns. Read operations return a new object (the caller's) or null; writes
// return 0 or 1. Lock and duplicate-key errors are shown by the table frame.
class QO4Dao {
public:
    explicit QO4Dao(TVEK3Table* table) : Table(table) {}
    // The table module cached for the kind (CS4Table::GetTable); null for a
    // number without a register.
    explicit QO4Dao(RegisterKind kind);
    virtual ~QO4Dao() = default;
    QO4Dao(const QO4Dao&) = delete;
    QO4Dao& operator=(const QO4Dao&) = delete;

    // Locks the current row and reads it into a new object.
    virtual std::unique_ptr<DA3OrvelDbObj> ReadForEdit();
    virtual int EditReadInto(DA3OrvelDbObj* object);
    virtual int Insert(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> ReadCurrent();
    virtual int ReadInto(DA3OrvelDbObj* object);
    // Physical delete of the current row.
    virtual int Delete();
    // Soft delete: TILA of the current row := the row's own key value, posted.
    // TAPAHTUMA stays. Any failure gives 1 (the edit is then cancelled).
    virtual int MarkDeleted();
    virtual int Update(DA3OrvelDbObj* object, std::uint8_t editFirst);

    // Every row from the first; null on failure.
    std::unique_ptr<CVEK3Oblist> ReadAll();
    // Closes the table when it is open (a pending edit is dropped).
    void CloseTable();
    // Key seek; finds live and soft-deleted rows.
    bool GotoId(std::int32_t id);
    // A live row whose code field equals the text, without regard to case.
    bool LocateCode(const QString& text);
    // A live row whose code field equals the number.
    bool LocateCodeInt(std::int32_t value);
    bool LocateActiveInt(const QString& field, std::int32_t value);
    // A row whose code fields and TILA hold the values; the caller ends its
    // values with 0 for TILA, counted in count.
    bool LocateCodeValues(const store::Params& values, int count);
    void SetFilter(const QString& text);

    TVEK3Table* Table;
};

// The DAO of the print-layout field rows (register kind 13).
class QO4Lomkentta : public QO4Dao {
public:
    explicit QO4Lomkentta(RegisterKind kind) : QO4Dao(kind) {}
    explicit QO4Lomkentta(TVEK3Table* table) : QO4Dao(table) {}

    // All field rows of the layout, in the order of the table's active index,
    // in a new list; null when reading failed. The table
    // is filtered to the layout, opened, read, unfiltered and closed again,
    // also on failure. An open failure shows message 13 and throws SilentAbort.
    std::unique_ptr<CVEK3Oblist> ListByForm(std::int32_t layoutId);
};

} // namespace orvel
