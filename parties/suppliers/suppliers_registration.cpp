#include "parties/parties_subsystem.h"

namespace orvel {

void RegisterSupplierWindows() {}

} // namespace orvel
