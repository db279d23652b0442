#include "data/registers/register_service.h"

#include "data/registers/register_kind.h"
#include "data/registers/register_transactions_linked.h"

namespace orvel {

TO4Transaction* CreateTransaction(int transactionType, TVEK3Table* table) {
    switch (transactionType) {
    case TransactionType::Alvkoodi:
        return new TO4Alvkoodi(table);
    case TransactionType::Kayttaja:
        return new TO4Kayttaja(table);
    case TransactionType::Kptili:
        return new TO4Kptili(table);
    default:
        return new TO4Transaction(table);
    }
}

SO4Service* CreateService(int transactionType, TVEK3Table* table) {
    return new SO4Service(transactionType, table);
}

SO4Service::SO4Service(int transactionType, TVEK3Table* table)
    : Transaction(CreateTransaction(transactionType, table)), OwnsTransaction(1) {}

SO4Service::~SO4Service() {
    if (OwnsTransaction == 1) {
        delete Transaction;
    }
}

void SO4Service::CancelEdit() {
    Transaction->CancelEdit();
}

DA3OrvelDbObj* SO4Service::ReadForEdit() {
    return Transaction->ReadForEdit();
}

int SO4Service::Insert(DA3OrvelDbObj* object) {
    return Transaction->Insert(object);
}

DA3OrvelDbObj* SO4Service::ReadCurrent() {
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
