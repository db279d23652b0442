/*
 * Fills the objects a purchase order header refers to: four parties, a handler and payment terms.
 * Parties come through two functions kept in one SupplierAccess shared by the whole program, and
 * the constructor calls one of them, so the access has to be installed before a COV1Ostotila is
 * built. LoadRefs then copies what the look-ups find into those existing objects and turns an
 * exception into the result 1.
 */
#include "data/purchases/purchase_records.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/registers/register_lookups.h"

#include <stdexcept>
#include <utility>

namespace orvel {

namespace {

SupplierAccess& Access() {
    static SupplierAccess access;
    return access;
}

std::unique_ptr<DA3OrvelDbObj> NewSupplier() {
    return Access().NewSupplier ? Access().NewSupplier() : nullptr;
}

// The supplier of id into target; a missing one clears target and, when
// showMessage is set, shows error 54.
void LoadSupplier(std::int32_t id, DA3OrvelDbObj* target, bool showMessage) {
    // Tested ahead of the access check, so an id of 0 passes even when no access is installed.
    if (id == 0)
        return;
    if (!target || !Access().FindSupplierById)
        throw std::logic_error("no supplier access");
    const std::unique_ptr<DA3OrvelDbObj> found = Access().FindSupplierById(id);
    if (found) {
        target->Assign(found.get());
        return;
    }
    target->Clear();
    if (showMessage)
        ShowErrorMessage(kErrorSupplierNotFound, QString());
}

} // namespace

SupplierAccess SetSupplierAccess(SupplierAccess access) {
    // The previous functions go back to the caller, who can install them again later; records
    // built before the call keep the objects they have.
    return std::exchange(Access(), std::move(access));
}

const SupplierAccess& GetSupplierAccess() {
    return Access();
}

COV1Ostotila::COV1Ostotila()
    : DeliveryParty(NewSupplier()), SupplierParty(NewSupplier()), ForwarderParty(NewSupplier()),
      CarrierParty(NewSupplier()), Handler(std::make_unique<DO3Henkkunta>()),
      PaymentTerms(std::make_unique<DO3Maksehto>()) {}

COV1Ostotila::~COV1Ostotila() = default;

void COV1Ostotila::ClearAll() {
    Clear();
    // The casts give the list one element type. Party pointers are null when the record was built
    // without an access.
    for (DA3OrvelObj* object :
         {static_cast<DA3OrvelObj*>(DeliveryParty.get()), static_cast<DA3OrvelObj*>(SupplierParty.get()),
          static_cast<DA3OrvelObj*>(ForwarderParty.get()), static_cast<DA3OrvelObj*>(CarrierParty.get()),
          static_cast<DA3OrvelObj*>(Handler.get()), static_cast<DA3OrvelObj*>(PaymentTerms.get())})
        if (object)
            object->Clear();
}

int COV1Ostotila::LoadRefs(TVEK1Database*, const COB1Ostokeyt& key) {
    try {
        LoadSupplier(key.ToimitusID, SupplierParty.get(), true);
        LoadSupplier(key.ToimittajaID, DeliveryParty.get(), true);
        LoadSupplier(HuolitsijaID, ForwarderParty.get(), false);
        LoadSupplier(KuljliikeID, CarrierParty.get(), false);
        // A code without a match leaves Handler as it was, unlike a missing party, which is
        // cleared.
        if (const std::unique_ptr<DO3Henkkunta> person = ReadHenkkuntaByCode(Kasittelija, 0))
            Handler->Assign(person.get());
        if (const std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(Maksuehto, 1))
            PaymentTerms->Assign(terms.get());
        return 0;
    } catch (...) {
        LogSwallowed("LoadRefs", QStringLiteral("OSTOKEYT"));
        return 1;
    }
}

} // namespace orvel
