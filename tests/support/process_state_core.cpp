#include "core/diagnostics.h"
#include "core/message_presenter.h"
#include "core/settings_file.h"
#include "core/settings_values.h"
#include "core/wait_cursor.h"
#include "platform/store/driver.h"
#include "tests/support/process_state_guard.h"

namespace orvel::test {

namespace {

// The hook installed now: taken out and put straight back.
template <typename Hook, typename Set> Hook Peek(Set set) {
    Hook current = set(Hook());
    set(current);
    return current;
}

} // namespace

// The items of shell/startup/process_state.h that core and the platform own; an
// executable below the data floor can reach no other.
std::function<void()> SaveProcessState() {
    return [presenter = Peek<MessagePresenter*>(SetPresenter),
            waitCursorHook = Peek<std::function<void(bool)>>(SetWaitCursorHook),
            loadAllSettingsHook = Peek<LoadAllSettingsHook>(SetLoadAllSettingsHook),
            programmingErrorHandler = Peek<ProgrammingErrorHandler>(SetProgrammingErrorHandler), settings = Settings(),
            defaultServer = store::DefaultServer(), busyTimeout = Peek<int>(store::SetDefaultBusyTimeout)] {
        SetPresenter(presenter);
        SetWaitCursorHook(waitCursorHook);
        SetLoadAllSettingsHook(loadAllSettingsHook);
        SetProgrammingErrorHandler(programmingErrorHandler);
        Settings() = settings;
        if (store::DefaultServer() != defaultServer)
            store::SetDefaultServer(defaultServer);
        store::SetDefaultBusyTimeout(busyTimeout);
    };
}

std::shared_ptr<void> PrepareTestRun() {
    return nullptr;
}

} // namespace orvel::test
