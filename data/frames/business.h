#pragma once

#include "data/frames/dao.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// Business object of the newer tables: owns one DAO and wraps every change in
// one transaction of the DAO table's database (the session's unless the DAO
// was given another). Record ids are reserved before the transaction begins;
// a transaction already open makes an operation fail with 1 and is left alone;
// an exception rolls back the transaction begun here and reaches the caller.
// Every operation works on the row under the table's cursor.
//
// C++ cannot call NewDao or NewDaoOnTable from this class's constructors, so
// the DAO is made on first use by GetDao.
class CVEK3Business {
public:
    // The DAO will come from NewDao.
    CVEK3Business();
    // The DAO will come from NewDaoOnTable(table) and own the table (a list
    // window passes its view here).
    explicit CVEK3Business(std::unique_ptr<TVEK3Table> table);
    // Frees the DAO, and with it its data object and owned table.
    virtual ~CVEK3Business();
    CVEK3Business(const CVEK3Business&) = delete;
    CVEK3Business& operator=(const CVEK3Business&) = delete;

    // The current row locked and read into the DAO's data object.
    virtual int Read();
    // Reserves ids (AssignNewIds), then appends (isNew 1) or updates the row
    // in one transaction: committed on 0, rolled back otherwise. A new object
    // left without a record id fails with 1 before anything is written.
    virtual int Save(std::uint8_t isNew);
    // Physical delete of the current row in one transaction.
    virtual int Delete();
    // Soft delete: reads (and locks) the current row, then in one transaction
    // sets its TILA to its own record id and updates it. A failed read returns
    // at once, without a transaction.
    virtual int MarkDeleted();
    // A DAO with a table of its own; the base makes none.
    virtual std::unique_ptr<CVEK3Dao> NewDao();
    // A DAO over the given table, which it then owns.
    virtual std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) = 0;
    // Gives every new object that the save will write a record id (AssignNewId);
    // an empty body where ids come from elsewhere.
    virtual void AssignNewIds() = 0;

    // The DAO, made on first use; null when the class makes none.
    CVEK3Dao* GetDao();

protected:
    // For AssignNewIds: an object whose RecordId is 0 gets one; one that has
    // an id keeps it. When no id can be had, the save fails with 1 and writes
    // nothing, so 0 is never stored as an id.
    void AssignNewId(DA3OrvelDbObj* object);
    // For AssignNewIds: the id will be written into slot (which must live
    // until ReserveNewIds returns).
    void ReserveId(std::int32_t* slot);
    // Runs AssignNewIds and fills every id it asked for from one reservation
    // (NewRecordIds: at most one commit however many ids the save needs, and
    // none while the connection's block lasts). false when the ids could not
    // be had; the slots then stay 0.
    bool ReserveNewIds();
    // The database the transactions run on.
    TVEK3Database* Database();

private:
    std::unique_ptr<CVEK3Dao> dao_;
    // A table given to the constructor, kept until the DAO takes it.
    std::unique_ptr<TVEK3Table> pendingTable_;
    std::vector<std::int32_t*> idSlots_;
};

} // namespace orvel
