#include "parties/parties_subsystem.h"

namespace orvel {

void RegisterCustomerWindows() {}

} // namespace orvel
