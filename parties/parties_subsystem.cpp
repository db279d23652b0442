#include "parties/parties_subsystem.h"

#include "data/parties/party_access.h"

namespace orvel {

void InitPartiesSubsystem() {
    InstallPartyAccess();
    RegisterCustomerWindows();
    RegisterSupplierWindows();
    RegisterMailingWindows();
}

} // namespace orvel
