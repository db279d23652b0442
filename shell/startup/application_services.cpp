#include "shell/startup/application_services.h"

#include "core/wait_cursor.h"
#include "platform/ui/busy_cursor.h"

namespace orvel {

ApplicationServices::ApplicationServices()
    : waitCursor_(SetWaitCursorHook, ShowOverrideWaitCursor),
      gridPrint_(InstallGridPrintFactory, MakeListPrintFactory()) {}

// What the subsystems and the run registered goes with the state found at the
// start; the two overrides then put back what they replaced.
ApplicationServices::~ApplicationServices() {
    before_.Restore();
}

} // namespace orvel
