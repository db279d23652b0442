#include "data/registers/register_transactions_linked.h"

#include "data/registers/register_lookups.h"
#include "data/registers/register_objects.h"
#include "data/registers/vat_rate_table.h"

#include <memory>

namespace orvel {

namespace {

// The row of the reference's id, read by id with the not-found message, copied
// into the reference. A reference without an id stays as it is.
template <typename T, typename ReadById> void CompleteRef(std::unique_ptr<T>& ref, const ReadById& readById) {
    const std::int32_t id = T::GetRefId(ref.get());
    if (id == 0) {
        return;
    }
    std::unique_ptr<T> row = readById(id, 1);
    if (row) {
        T::AssignRef(ref, std::move(row));
    }
}

} // namespace

std::unique_ptr<DA3OrvelDbObj> TO4Alvkoodi::DoReadForEdit() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadForEdit();
    CompleteAccounts(object.get());
    return object;
}

std::unique_ptr<DA3OrvelDbObj> TO4Alvkoodi::DoReadCurrent() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadCurrent();
    CompleteAccounts(object.get());
    return object;
}

int TO4Alvkoodi::DoReadInto(DA3OrvelDbObj* object) {
    const int result = TO4Transaction::DoReadInto(object);
    if (result == 0) {
        CompleteAccounts(object);
    }
    return result;
}

namespace {

int ReloadVatRatesAfter(TO4Alvkoodi& codes, int result) {
    if (result == 0) {
        ClearVatRateTable();
        codes.LoadVatRateTable();
    }
    return result;
}

} // namespace

int TO4Alvkoodi::Insert(DA3OrvelDbObj* object) {
    return ReloadVatRatesAfter(*this, TO4Transaction::Insert(object));
}

int TO4Alvkoodi::Update(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return ReloadVatRatesAfter(*this, TO4Transaction::Update(object, editFirst));
}

int TO4Alvkoodi::Delete() {
    return ReloadVatRatesAfter(*this, TO4Transaction::Delete());
}

int TO4Alvkoodi::MarkDeleted() {
    return ReloadVatRatesAfter(*this, TO4Transaction::MarkDeleted());
}

void TO4Alvkoodi::CompleteAccounts(DA3OrvelDbObj* object) {
    auto* code = dynamic_cast<DO3Alvkoodi*>(object);
    if (code == nullptr) {
        return;
    }
    CompleteRef(code->MYYNKPTILI, ReadKptiliById);
    CompleteRef(code->OSTOKPTILI, ReadKptiliById);
}

std::unique_ptr<DA3OrvelDbObj> TO4Kayttaja::DoReadForEdit() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadForEdit();
    ResolvePerson(object.get());
    return object;
}

std::unique_ptr<DA3OrvelDbObj> TO4Kayttaja::DoReadCurrent() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadCurrent();
    ResolvePerson(object.get());
    return object;
}

int TO4Kayttaja::DoReadInto(DA3OrvelDbObj* object) {
    const int result = TO4Transaction::DoReadInto(object);
    if (result == 0) {
        ResolvePerson(object);
    }
    return result;
}

void TO4Kayttaja::ResolvePerson(DA3OrvelDbObj* object) {
    auto* user = dynamic_cast<DO3Kayttaja*>(object);
    if (user == nullptr) {
        return;
    }
    CompleteRef(user->HENKKUNTA, ReadHenkkuntaById);
}

std::unique_ptr<DA3OrvelDbObj> TO4Kptili::DoReadForEdit() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadForEdit();
    CompleteVatAccount(object.get());
    return object;
}

std::unique_ptr<DA3OrvelDbObj> TO4Kptili::DoReadCurrent() {
    std::unique_ptr<DA3OrvelDbObj> object = TO4Transaction::DoReadCurrent();
    CompleteVatAccount(object.get());
    return object;
}

int TO4Kptili::DoReadInto(DA3OrvelDbObj* object) {
    const int result = TO4Transaction::DoReadInto(object);
    if (result == 0) {
        CompleteVatAccount(object);
    }
    return result;
}

void TO4Kptili::CompleteVatAccount(DA3OrvelDbObj* object) {
    auto* account = dynamic_cast<DO3Kptili*>(object);
    if (account == nullptr) {
        return;
    }
    const std::int32_t id = DO3Kptili::GetRefId(account->ALVKPTILI.get());
    if (id == 0) {
        return;
    }
    TVEK3Table* table = Dao->Table;
    // On its primary index (the registry's table) the VAT account is sought on
    // the same table, which then stays on that row; a view asks the look-up.
    // A row read for editing is never left: moving would post it and drop its
    // lock, and the save would then find the table on the VAT account's row.
    if (table->VEKTable.IndexName().isEmpty() && table->VEKTable.State() == store::CursorState::Browse) {
        if (Dao->GotoId(id)) {
            std::unique_ptr<DA3OrvelDbObj> read = table->ReadNew();
            if (read) {
                DO3Kptili::AssignRef(account->ALVKPTILI, read.get());
            }
        }
        return;
    }
    CompleteRef(account->ALVKPTILI, ReadKptiliById);
}

} // namespace orvel
