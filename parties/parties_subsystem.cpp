#include "parties/parties_subsystem.h"

namespace orvel {

void InitPartiesSubsystem() {
    RegisterCustomerWindows();
    RegisterSupplierWindows();
    RegisterMailingWindows();
    RegisterCustomerPriceWindows();
}

} // namespace orvel
