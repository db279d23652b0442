/*
 * Passes the record operations of a register list to one service, which the constructor builds
 * from the transaction type and a table. The account look-up alone goes around the service, to the
 * registry's own account table, which is closed again afterwards.
 */
#include "data/registers/register_facade.h"

#include "data/registers/register_lookups.h"

namespace orvel {

FO4Facade::FO4Facade(int transactionType, TVEK3Table* table) {
    if (table == nullptr) {
        // The qualified name makes the call plainly non-virtual. When it returns null, table stays
        // null and CreateService receives that.
        ownTable_ = FO4Facade::CreateDefaultTable();
        table = ownTable_.get();
    }
    Service = CreateService(transactionType, table);
}

// ownTable_ is declared after Service, so the implicit member destruction would free the table
// first; the reset turns that order round.
FO4Facade::~FO4Facade() {
    // The service goes first: its transaction's DAO still points at the table.
    Service.reset();
}

std::unique_ptr<TVEK3Table> FO4Facade::CreateDefaultTable() {
    return nullptr;
}

void FO4Facade::CancelEdit() {
    Service->CancelEdit();
}

std::unique_ptr<DA3OrvelDbObj> FO4Facade::ReadForEdit() {
    return Service->ReadForEdit();
}

int FO4Facade::Insert(DA3OrvelDbObj* object) {
    return Service->Insert(object);
}

std::unique_ptr<DA3OrvelDbObj> FO4Facade::ReadCurrent() {
    return Service->ReadCurrent();
}

int FO4Facade::Delete() {
    return Service->Delete();
}

int FO4Facade::MarkDeleted() {
    return Service->MarkDeleted();
}

int FO4Facade::Update(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return Service->Update(object, editFirst);
}

std::unique_ptr<DO3Kptili> FO4Facade::ReadByCode(std::int32_t periodId, std::int32_t accountNumber,
                                                 std::uint8_t showMessage) {
    return ReadKptiliByNumber(periodId, accountNumber, showMessage);
}

} // namespace orvel
