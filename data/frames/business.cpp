/*
 * Runs the operations on one record through a DAO made at first need. Save collects the id slots
 * its subclass asks for, fills them from one reservation, then writes inside a TransactionGuard
 * whose End receives the DAO's result. Delete and MarkDeleted write the same way but reserve no
 * ids.
 */
#include "data/frames/business.h"

#include "data/frames/transaction_guard.h"
#include "data/session.h"

#include <utility>

namespace orvel {

CVEK3Business::CVEK3Business() = default;

CVEK3Business::CVEK3Business(std::unique_ptr<TVEK3Table> table) : pendingTable_(std::move(table)) {}

CVEK3Business::~CVEK3Business() = default;

CVEK3Dao* CVEK3Business::GetDao() {
    // The given table is moved out here, so it serves one DAO; when NewDao gives null, as the base
    // does, the next call tries again.
    if (!dao_)
        dao_ = pendingTable_ ? NewDaoOnTable(std::move(pendingTable_)) : NewDao();
    return dao_.get();
}

std::unique_ptr<CVEK3Dao> CVEK3Business::NewDao() {
    return nullptr;
}

// Goes through the DAO's table, so a DAO must exist: Save, Delete and MarkDeleted test for null
// before they come here.
TVEK3Database* CVEK3Business::Database() {
    TVEK3Database* database = GetDao()->GetTable()->Database;
    return database != nullptr ? database : GetSession()->GetDatabase();
}

void CVEK3Business::AssignNewId(DA3OrvelDbObj* object) {
    if (object != nullptr && object->RecordId == 0)
        ReserveId(&object->RecordId);
}

void CVEK3Business::ReserveId(std::int32_t* slot) {
    idSlots_.push_back(slot);
}

bool CVEK3Business::ReserveNewIds() {
    // Drops slots left behind by an AssignNewIds that threw, which may point into objects since
    // freed.
    idSlots_.clear();
    AssignNewIds();
    const std::vector<std::int32_t*> reserved = std::exchange(idSlots_, {});
    if (reserved.empty())
        return true;
    const std::int32_t first = Database()->NewRecordIds(static_cast<std::int32_t>(reserved.size()));
    if (first == 0)
        return false;
    // Ids follow the order of the ReserveId calls: three slots and a first of 41 get 41, 42 and
    // 43.
    std::int32_t next = first;
    for (std::int32_t* slot : reserved)
        *slot = next++;
    return true;
}

int CVEK3Business::Read() {
    CVEK3Dao* dao = GetDao();
    return dao != nullptr ? dao->Read() : 1;
}

int CVEK3Business::Save(std::uint8_t isNew) {
    CVEK3Dao* dao = GetDao();
    if (dao == nullptr)
        return 1;
    if (!ReserveNewIds())
        return 1;
    TransactionGuard transaction(Database());
    if (!transaction.Begun())
        return 1;
    const int result = dao->Save(isNew);
    transaction.End(result);
    return result;
}

int CVEK3Business::Delete() {
    CVEK3Dao* dao = GetDao();
    if (dao == nullptr)
        return 1;
    TransactionGuard transaction(Database());
    if (!transaction.Begun())
        return 1;
    const int result = dao->Delete();
    transaction.End(result);
    return result;
}

int CVEK3Business::MarkDeleted() {
    CVEK3Dao* dao = GetDao();
    if (dao == nullptr)
        return 1;
    if (const int read = dao->Read(); read != 0)
        return read;
    TransactionGuard transaction(Database());
    if (!transaction.Begun())
        return 1;
    DA3OrvelDbObj* object = dao->GetDataObject();
    object->TILA = object->RecordId;
    const int result = dao->Save(0);
    transaction.End(result);
    return result;
}

} // namespace orvel
