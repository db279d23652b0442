/*
 * Copies the program's replaceable global state into one object and writes it back on request. The
 * constructor reads each value, through Peek where the setter hands back what it replaces and
 * through a getter or the variable itself otherwise. Restore passes the stored values to the
 * matching setters. A value added to one side needs its counterpart on the other.
 */
#include "shell/startup/process_state.h"

#include "platform/store/driver.h"

namespace orvel {

namespace {

// The hook installed now: taken out and put straight back.
template <typename Hook, typename Set> Hook Peek(Set set) {
    // Reading takes two calls, so an empty value is installed for a moment. With a timeout of
    // 5000, set(0) returns 5000 and set(5000) puts it back; nothing else may use the hook in
    // between.
    Hook current = set(Hook());
    set(current);
    return current;
}

} // namespace

// Presenter and list print output are kept as bare pointers, so their objects must still exist
// when Restore installs them again.
ProcessStateSnapshot::ProcessStateSnapshot()
    : presenter_(Peek<MessagePresenter*>(SetPresenter)),
      waitCursorHook_(Peek<std::function<void(bool)>>(SetWaitCursorHook)),
      loadAllSettingsHook_(Peek<LoadAllSettingsHook>(SetLoadAllSettingsHook)),
      programmingErrorHandler_(Peek<ProgrammingErrorHandler>(SetProgrammingErrorHandler)), settings_(Settings()),
      defaultServer_(store::DefaultServer()), busyTimeout_(Peek<int>(store::SetDefaultBusyTimeout)),
      databaseProvider_(DefaultDatabaseProvider()), numberSeriesWait_(Peek<NumberSeriesWait>(SetNumberSeriesWait)),
      stockRowWait_(Peek<StockRowWait>(SetStockRowWait)), settingsClock_(Peek<SettingsClock>(SetSettingsClock)),
      olderConnectionSource_(Peek<OlderStoreConnectionSource>(SetOlderStoreConnectionSource)),
      olderAliasDirectorySource_(Peek<OlderStoreAliasDirectorySource>(SetOlderStoreAliasDirectorySource)),
      olderUserNameSource_(Peek<OlderStoreUserNameSource>(SetOlderStoreUserNameSource)),
      olderStampClock_(Peek<OlderStampClock>(SetOlderStampClock)),
      supplierAccess_(Peek<SupplierAccess>(SetSupplierAccess)),
      outgoingFileStepHook_(Peek<OutgoingFileStepHook>(SetOutgoingFileStepHook)),
      networkDirectory_(Peek<std::optional<QString>>(SetDefaultNetworkDirectoryState)),
      listPrintOutput_(Peek<ListPrintOutput*>(SetListPrintOutput)),
      pickerBuilders_(Peek<PickerBuilders>(SetPickerBuilders)),
      menuRegistrations_(Peek<MenuRegistrations>(SetMenuRegistrations)), helpOpener_(Peek<HelpOpener>(SetHelpOpener)),
      directoriesDialogFactory_(Peek<DirectoriesDialogFactory>(SetDirectoriesDialogFactory)),
      printDialogChooser_(Peek<PrintDialogChooser>(SetPrintDialogChooser)),
      loginHashCost_(Peek<LoginHashCost>(SetNewLoginHashCost)), vatRates_(VatRateTable) {}

// Hands out copies and changes no member, so one snapshot can be restored more than once.
void ProcessStateSnapshot::Restore() const {
    SetPresenter(presenter_);
    SetWaitCursorHook(waitCursorHook_);
    SetLoadAllSettingsHook(loadAllSettingsHook_);
    SetProgrammingErrorHandler(programmingErrorHandler_);
    Settings() = settings_;
    // Unlike the other values, the server is set only when it differs from the stored one.
    if (store::DefaultServer() != defaultServer_)
        store::SetDefaultServer(defaultServer_);
    store::SetDefaultBusyTimeout(busyTimeout_);
    // The constructor reads this one with its getter rather than Peek, since replacing the default
    // database empties the register registries.
    SetDefaultDatabaseProvider(databaseProvider_);
    SetNumberSeriesWait(numberSeriesWait_);
    SetStockRowWait(stockRowWait_);
    SetSettingsClock(settingsClock_);
    SetOlderStoreConnectionSource(olderConnectionSource_);
    SetOlderStoreAliasDirectorySource(olderAliasDirectorySource_);
    SetOlderStoreUserNameSource(olderUserNameSource_);
    SetOlderStampClock(olderStampClock_);
    SetSupplierAccess(supplierAccess_);
    SetOutgoingFileStepHook(outgoingFileStepHook_);
    // The optional lets the state without a value be put back too, not only a directory.
    SetDefaultNetworkDirectoryState(networkDirectory_);
    SetListPrintOutput(listPrintOutput_);
    SetPickerBuilders(pickerBuilders_);
    SetMenuRegistrations(menuRegistrations_);
    SetHelpOpener(helpOpener_);
    SetDirectoriesDialogFactory(directoriesDialogFactory_);
    SetPrintDialogChooser(printDialogChooser_);
    SetNewLoginHashCost(loginHashCost_);
    VatRateTable = vatRates_;
}

} // namespace orvel
