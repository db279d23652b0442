#pragma once

#include "data/registers/register_transaction.h"

#include <cstdint>
#include <memory>

namespace orvel {

// Forwards every operation to its transaction, which it owns.
class SO4Service {
public:
    // Transaction := CreateTransaction(type, table).
    SO4Service(int transactionType, TVEK3Table* table);
    virtual ~SO4Service();
    SO4Service(const SO4Service&) = delete;
    SO4Service& operator=(const SO4Service&) = delete;

    virtual void CancelEdit();
    virtual std::unique_ptr<DA3OrvelDbObj> ReadForEdit();
    virtual int Insert(DA3OrvelDbObj* object);
    virtual std::unique_ptr<DA3OrvelDbObj> ReadCurrent();
    virtual int Delete();
    virtual int MarkDeleted();
    virtual int Update(DA3OrvelDbObj* object, std::uint8_t editFirst);

    std::unique_ptr<TO4Transaction> Transaction;
};

// TO4Alvkoodi for type 1, TO4Kayttaja for 3, TO4Kptili for 4, otherwise the
// plain TO4Transaction; each owns a DAO over the table.
std::unique_ptr<TO4Transaction> CreateTransaction(int transactionType, TVEK3Table* table);

// A new SO4Service with the same arguments.
std::unique_ptr<SO4Service> CreateService(int transactionType, TVEK3Table* table);

} // namespace orvel
