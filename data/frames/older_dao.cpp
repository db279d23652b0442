/*
 * Ties one table to one record object, creating both on first use. Read and Save fetch them
 * through GetObject and GetTable, so neither has to be prepared beforehand.
 */
#include "data/frames/older_dao.h"

#include "data/session.h"

namespace orvel {

CVEK1Dao::CVEK1Dao() = default;

// ownTable_ stays empty here, which is what keeps the destructor from freeing the caller's table.
CVEK1Dao::CVEK1Dao(TVEK1AFRTable* table) : Table(table) {}

CVEK1Dao::~CVEK1Dao() {
    // The object goes before the table it was read from.
    Object.reset();
}

void CVEK1Dao::MakeTable(TVEK1Database* database) {
    // Assigning frees a table made earlier, so Table is pointed at the new one straight away.
    ownTable_ = NewTable(database);
    Table = ownTable_.get();
}

DA3OrvelObj* CVEK1Dao::GetObject() {
    if (!Object)
        Object = NewObject();
    return Object.get();
}

TVEK1AFRTable* CVEK1Dao::GetTable() {
    if (!Table)
        MakeTable(GetSession()->GetParadoxDatabase4());
    return Table;
}

void CVEK1Dao::BindDatabase(TVEK1Database* database) {
    TVEK1AFRTable* table = GetTable();
    table->SetDatabase(database);
    table->OpenTable();
}

int CVEK1Dao::Read() {
    DA3OrvelObj* object = GetObject();
    object->Clear();
    return GetTable()->EditReadInto(object);
}

int CVEK1Dao::Save(std::uint8_t isNew) {
    if (isNew == 1)
        return GetTable()->AppendObject(GetObject());
    return GetTable()->UpdateObject(GetObject(), 0);
}

void CVEK1Dao::LocateKey(const QString& text) {
    GetTable()->GotoNearestText(GetKeyFieldName(), text);
}

} // namespace orvel
