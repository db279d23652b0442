/*
 * Wraps a register transaction in a service object that passes calls and results through
 * unchanged. The transaction is chosen from the type number once, in the constructor, and lives as
 * long as the service unless the public Transaction pointer is replaced. Nothing is cached here: a
 * call to CreateTransaction or CreateService makes a new object, unlike the shared ones of the
 * registries.
 */
#include "data/registers/register_service.h"

#include "data/registers/register_kind.h"
#include "data/registers/register_transactions_linked.h"

namespace orvel {

// transactionType is a separate numbering from RegisterKind: Kayttaja is 3 here but 9 there, and
// Kptili is 4 here but 11 there. Do not pass one for the other.
std::unique_ptr<TO4Transaction> CreateTransaction(int transactionType, TVEK3Table* table) {
    switch (transactionType) {
    case TransactionType::Alvkoodi:
        return std::make_unique<TO4Alvkoodi>(table);
    case TransactionType::Kayttaja:
        return std::make_unique<TO4Kayttaja>(table);
    case TransactionType::Kptili:
        return std::make_unique<TO4Kptili>(table);
    default:
        return std::make_unique<TO4Transaction>(table);
    }
}

std::unique_ptr<SO4Service> CreateService(int transactionType, TVEK3Table* table) {
    return std::make_unique<SO4Service>(transactionType, table);
}

SO4Service::SO4Service(int transactionType, TVEK3Table* table)
    : Transaction(CreateTransaction(transactionType, table)) {}

SO4Service::~SO4Service() = default;

void SO4Service::CancelEdit() {
    Transaction->CancelEdit();
}

std::unique_ptr<DA3OrvelDbObj> SO4Service::ReadForEdit() {
    return Transaction->ReadForEdit();
}

int SO4Service::Insert(DA3OrvelDbObj* object) {
    return Transaction->Insert(object);
}

std::unique_ptr<DA3OrvelDbObj> SO4Service::ReadCurrent() {
    return Transaction->ReadCurrent();
}

int SO4Service::Delete() {
    return Transaction->Delete();
}

int SO4Service::MarkDeleted() {
    return Transaction->MarkDeleted();
}

int SO4Service::Update(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return Transaction->Update(object, editFirst);
}

} // namespace orvel
