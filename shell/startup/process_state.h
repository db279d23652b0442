#pragma once

#include "core/diagnostics.h"
#include "core/message_presenter.h"
#include "core/settings_file.h"
#include "core/settings_values.h"
#include "core/wait_cursor.h"
#include "data/frames/older_database.h"
#include "data/frames/table_frame.h"
#include "data/registers/number_series.h"
#include "data/settings/settings_store.h"
#include "shell/menus/help.h"

#include <QString>

#include <functional>

namespace orvel {

// Every piece of process-wide state of the program, in one list. Each is set
// by the start-up (or the session) once and replaced by tests; a new global
// setter or singleton belongs in this list and in ProcessStateSnapshot.
//
//   what                                  set with                            declared in
//   message presenter                     SetPresenter                        core/message_presenter.h
//   wait-cursor hook                      SetWaitCursorHook                   core/wait_cursor.h
//   settings load hook                    SetLoadAllSettingsHook              core/settings_file.h
//   programming-error handler             SetProgrammingErrorHandler          core/diagnostics.h
//   settings values                       Settings(), ResetSettings           core/settings_values.h
//   store server of new connections       store::SetDefaultServer             platform/store/driver.h
//   default database of frames            SetDefaultDatabaseProvider          data/frames/table_frame.h
//   session                               GetSession, FreeSession             data/session.h
//   register registries                   follow the default database         data/registers/register_registries.h
//   number-series wait                    SetNumberSeriesWait                 data/registers/number_series.h
//   settings clock                        SetSettingsClock                    data/settings/settings_store.h
//   older-store sources (connection,      SetOlderStoreConnectionSource,      data/frames/older_database.h
//     alias directory, user name)           ...AliasDirectorySource, ...UserNameSource
//   default network directory             SetDefaultNetworkDirectory          data/settings/store_configuration.h
//   help opener                           SetHelpOpener                       shell/menus/help.h
//   directories dialog factory            SetDirectoriesDialogFactory         shell/startup/startup.h
//
// The session and the registries are not copied: a session is made on demand
// and freed by FreeSession, and the registries empty themselves when the
// default database is replaced.

// The replaceable state above, taken when made and put back by Restore (the
// test guard of tests/support does this around every test).
class ProcessStateSnapshot {
public:
    ProcessStateSnapshot();
    void Restore() const;

private:
    MessagePresenter* presenter_;
    std::function<void(bool)> waitCursorHook_;
    LoadAllSettingsHook loadAllSettingsHook_;
    ProgrammingErrorHandler programmingErrorHandler_;
    SettingsValues settings_;
    QString defaultServer_;
    std::function<TVEK3Database*()> databaseProvider_;
    NumberSeriesWait numberSeriesWait_;
    SettingsClock settingsClock_;
    OlderStoreConnectionSource olderConnectionSource_;
    OlderStoreAliasDirectorySource olderAliasDirectorySource_;
    OlderStoreUserNameSource olderUserNameSource_;
    HelpOpener helpOpener_;
};

} // namespace orvel
