/*
 * Hooks supplier creation and look-up by id into the purchase records, handing each object over in
 * a unique_ptr that the caller owns.
 */
#include "data/parties/party_access.h"

#include "core/runs_at_start.h"
#include "data/parties/party_daos.h"
#include "data/purchases/purchase_records.h"

namespace orvel {

ORVEL_RUNS_AT_START void InstallPartyAccess() {
    SetSupplierAccess(
        {[]() -> std::unique_ptr<DA3OrvelDbObj> { return std::make_unique<DO3Toimitta>(); },
         [](std::int32_t id) -> std::unique_ptr<DA3OrvelDbObj> { return CDAO3Toimitta::FindById(id, 0); }});
}

} // namespace orvel
