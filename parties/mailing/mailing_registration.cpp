#include "parties/parties_subsystem.h"

namespace orvel {

void RegisterMailingWindows() {}

} // namespace orvel
