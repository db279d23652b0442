#include "parties/parties_subsystem.h"

namespace orvel {

void RegisterCustomerPriceWindows() {}

} // namespace orvel
