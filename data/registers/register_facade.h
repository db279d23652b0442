#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_service.h"

#include <cstdint>
#include <memory>

namespace orvel {

// The front of the register layer that a register list window holds: it owns
// one SO4Service and forwards to it. A table given to the constructor stays
// its giver's; a table the facade makes itself (CreateDefaultTable) is freed
// with it.
class FO4Facade {
public:
    // table null: CreateDefaultTable of this class (a constructor cannot reach
    // an override), which the base answers with none.
    FO4Facade(int transactionType, TVEK3Table* table);
    virtual ~FO4Facade();
    FO4Facade(const FO4Facade&) = delete;
    FO4Facade& operator=(const FO4Facade&) = delete;

    virtual std::unique_ptr<TVEK3Table> CreateDefaultTable();
    virtual void CancelEdit();
    virtual std::unique_ptr<DA3OrvelDbObj> ReadForEdit();
    virtual int Insert(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> ReadCurrent();
    // Physical delete.
    virtual int Delete();
    // Soft delete (TILA := the row's own id).
    virtual int MarkDeleted();
    virtual int Update(DA3OrvelDbObj* object, std::uint8_t editFirst);

    // The live account of the period and number (ReadKptiliByNumber), a new
    // object or null; with showMessage 1 a missing account is
    // reported. Used by the account fields of the VAT-code and account editors.
    std::unique_ptr<DO3Kptili> ReadByCode(std::int32_t periodId, std::int32_t accountNumber, std::uint8_t showMessage);

    std::unique_ptr<SO4Service> Service;

private:
    // A table the facade made itself (CreateDefaultTable).
    std::unique_ptr<TVEK3Table> ownTable_;
};

} // namespace orvel
