#pragma once

#include "data/registers/register_dao.h"

#include <cstdint>
#include <memory>

namespace orvel {

// Where the register layer decides: reserves record ids, wraps every write in
// one database transaction of the DAO table's database, and turns any
// exception into a rollback, a plain message box with the exception's text and
// the result 1. Writes return 0 or 1; an insert whose id cannot be reserved, or
// any write while another transaction is open, gives 1 without a message and
// leaves that transaction alone.
//
// The Do operations are the extension points of the classes that complete an
// object's linked rows after a read.
class TO4Transaction {
public:
    // A new QO4Dao over the table, freed with this transaction.
    explicit TO4Transaction(TVEK3Table* table);
    // Borrows the DAO (the registries' DAO); only closes its table when destroyed.
    explicit TO4Transaction(QO4Dao& dao);
    virtual ~TO4Transaction();
    TO4Transaction(const TO4Transaction&) = delete;
    TO4Transaction& operator=(const TO4Transaction&) = delete;

    // A new QO4Dao over the table. Called by the table constructor as this
    // class's own (a constructor cannot reach an override).
    virtual std::unique_ptr<QO4Dao> CreateDao(TVEK3Table* table);
    // Drops a pending edit or insertion of the DAO's table (releases the lock).
    virtual void CancelEdit();
    virtual std::unique_ptr<DA3OrvelDbObj> ReadForEdit();
    virtual int Insert(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> ReadCurrent();
    virtual int ReadInto(DA3OrvelDbObj* object);
    virtual int Delete();
    virtual int MarkDeleted();
    virtual int Update(DA3OrvelDbObj* object, std::uint8_t editFirst);
    virtual std::unique_ptr<CVEK3Oblist> ReadAll();
    // RecordId 0: a new id from the database (stays 0 when none can be had).
    virtual void EnsureId(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> DoReadForEdit();
    virtual int DoInsert(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> DoReadCurrent();
    virtual int DoReadInto(DA3OrvelDbObj* object);
    virtual int DoUpdate(DA3OrvelDbObj* object, std::uint8_t editFirst);

    // The DAO worked on: ownDao_'s, or the one borrowed.
    QO4Dao* Dao = nullptr;

protected:
    // The database the DAO's table is bound to (the session's unless given).
    TVEK3Database* Db() const;

private:
    std::unique_ptr<QO4Dao> ownDao_;
    template <typename Write> int InTransaction(Write write);
};

// Shows an exception's text the way the register layer does.
void ShowExceptionMessage(const std::exception& error);

} // namespace orvel
