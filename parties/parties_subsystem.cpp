/*
 * Installs the party data access first, then registers the customer, supplier and mailing windows
 * in turn.
 */
#include "parties/parties_subsystem.h"

#include "core/runs_at_start.h"
#include "data/parties/party_access.h"

namespace orvel {

ORVEL_RUNS_AT_START void InitPartiesSubsystem() {
    InstallPartyAccess();
    RegisterCustomerWindows();
    RegisterSupplierWindows();
    RegisterMailingWindows();
}

} // namespace orvel
