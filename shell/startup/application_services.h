#pragma once

#include "core/scoped_override.h"
#include "shell/lists/grid_print.h"
#include "shell/startup/process_state.h"

#include <functional>
#include <memory>

namespace orvel {

// The program's process-wide services in one object, made by main() before
// anything else and given back when main() returns. It keeps the state it
// found (ProcessStateSnapshot) and installs the services that need no
// application object: the wait cursor and the print factory of the lists.
// The subsystems register their windows and pickers while it lives; the
// message presenter and the main window come with the application object in
// RunProgram. Everything that one of them changes is listed in
// shell/startup/process_state.h, and all of it is put back when this ends.
class ApplicationServices {
public:
    ApplicationServices();
    ~ApplicationServices();
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

private:
    ProcessStateSnapshot before_;
    ScopedOverride<std::function<void(bool)>> waitCursor_;
    ScopedOverride<std::unique_ptr<GridPrintFactory>> gridPrint_;
};

} // namespace orvel
