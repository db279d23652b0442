#include "shell/startup/startup.h"

#include "data/registers/standard_number_series.h"

#include "core/directories.h"
#include "core/message_catalogue.h"
#include "core/settings_file.h"
#include "core/settings_values.h"
#include "data/finance/outgoing_files.h"
#include "data/frames/database.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_transactions_linked.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "data/settings/store_configuration.h"
#include "platform/ini/ini_file.h"
#include "platform/store/driver.h"
#include "platform/store/store_error.h"
#include "shell/menus/main_menu_builder.h"
#include "shell/startup/shell_logging.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <utility>

namespace orvel {
namespace {

DirectoriesDialogFactory& DirectoriesFactory() {
    static DirectoriesDialogFactory factory;
    return factory;
}

// Set when this run wrote the settings file of a first start: only then is a
// new data set made without asking.
bool& FirstStartWroteSettings() {
    static bool wrote = false;
    return wrote;
}

QString CauseText(const QString& directory, const store::StoreError& error) {
    qCWarning(lcShell).noquote() << "opening the data set of" << directory << "failed:" << error.code()
                                 << error.message();
    return directory + u'\n' + error.Describe();
}

// The box about a data set that could not be opened. A folder that cannot be
// written is named by the store's own text, which says what to do: that text
// is the whole box.
void ShowOpenFailure(const QString& directory, const store::StoreError& error) {
    const QString cause = CauseText(directory, error);
    if (error.code() == store::ErrorCode::ReadOnly && !error.folder().isEmpty())
        ShowErrorMessage(kTextOnly, error.Describe());
    else
        ShowErrorMessage(kErrorCannotOpenDatabase, cause);
}

// Connects the session's database to the data set the settings name. A data
// directory without a database gets a new one only on a first start or when
// the user agrees. 0 when connected, and when the directory itself is missing
// (the settings load reports that); 1 after a message or a No.
int OpenDataSet(bool firstStart) {
    const QString directory = Settings().SalesDirectory;
    if (directory.isEmpty() || !QDir(directory).exists())
        return 0;
    CVEK3Istunto* session = GetSession();
    try {
        session->GetDatabase();
        return 0;
    } catch (const store::StoreError& error) {
        if (error.code() != store::ErrorCode::DataSetMissing) {
            ShowOpenFailure(directory, error);
            return 1;
        }
        qCInfo(lcShell).noquote() << "no data set in" << directory << ":" << error.message();
        if (!firstStart &&
            AskQuestion(kTextOnly, QStringLiteral("Tietokantaa ei löydy hakemistosta\n%1\n\nLuodaanko sinne uusi, "
                                                  "tyhjä tietokanta?")
                                       .arg(directory)) != kResultYes)
            return 1;
    }
    try {
        session->Database->Connect(store::Connection::OpenMode::CreateWhenMissing);
    } catch (const store::StoreError& error) {
        ShowOpenFailure(directory, error);
        return 1;
    }
    return 0;
}

} // namespace

void UseDatabaseServerOfSettingsFile() {
    // A file without the entry keeps what the program already chose.
    if (const QString server = ReadDatabaseServer(); !server.isEmpty())
        store::SetDefaultServer(server);
}

DirectoriesDialogFactory SetDirectoriesDialogFactory(DirectoriesDialogFactory factory) {
    return std::exchange(DirectoriesFactory(), std::move(factory));
}

bool PrepareFirstStart() {
    // A file that is there but unusable (also a dangling link) is no first
    // start: the settings check reports it and nothing is written over it.
    if (SettingsFilePresent())
        return true;
    const SettingsValues& s = Settings();
    try {
        for (const QString* directory : {&s.SalesDirectory, &s.WarehouseDirectory, &s.CustomerDirectory,
                                         &s.WorkDirectory, &s.DocumentDirectory, &s.FinvoiceDirectory})
            CreateDirectoryPath(*directory);
        WriteIniSettings();
    } catch (const std::exception& error) {
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
        return false;
    }
    FirstStartWroteSettings() = true;
    return true;
}

TVEK3Orvmenu::TVEK3Orvmenu(QWidget* owner) : TVEK3Asetmenu(owner) {
    Menus->BuildLevel(3, [this](const MenuRow& row, QAction* action) { ConnectCommand(row, action); });
    MenuEN3 = Menus->Action(QStringLiteral("MenuEN3"));
    MenuEAlvkorotus = Menus->Action(QStringLiteral("MenuEAlvkorotus"));
    // Shown once the settings are known to be readable.
    MenuEN3->setVisible(false);
    MenuEAlvkorotus->setVisible(false);
    MenuEAlvkorotus->setEnabled(false);
}

int TVEK3Orvmenu::CheckConfiguration() {
    // A settings file that cannot be read stops the start before anything
    // could write defaults over it; the directories dialog would save them.
    if (const QString problem = SettingsFileProblem(); !problem.isEmpty()) {
        ShowErrorMessage(kTextOnly, problem);
        return 1;
    }
    // Taken once: a later start in the same process is no first start.
    const bool firstStart = std::exchange(FirstStartWroteSettings(), false);
    SetLoadAllSettingsHook([firstStart] {
        UseDatabaseServerOfSettingsFile();
        return OpenDataSet(firstStart) != 0 ? 1 : LoadAllSettings();
    });
    GetSession();
    int result = 1;
    try {
        result = ReadIniSettings(true);
    } catch (const std::exception& error) {
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
        result = 1;
    }
    // The settings cannot be read: the directories dialog lets the user name
    // other directories, and a saved choice is tried at once instead of ending.
    while (result != 0) {
        const DirectoriesDialogFactory& factory = DirectoriesFactory();
        if (!factory)
            return 1;
        std::unique_ptr<QDialog> dialog = factory(this, 1);
        if (!dialog || dialog->exec() != QDialog::Accepted)
            return 1;
        dialog.reset();
        // The old session may hold a database that failed to connect.
        FreeSession();
        GetSession();
        try {
            result = ReadIniSettings(true);
        } catch (const std::exception& error) {
            ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
            result = 1;
        }
    }
    // A data directory the program made itself has no number series yet.
    if (PrepareNumberSeries(GetSession()->GetDatabase()) != 0)
        return 1;
    // Files of bookings that committed just before a copy was killed go out
    // now; those of bookings that never committed go away.
    if (const QStringList unfinished = FinishOutgoingBankFiles(GetSession()->GetDatabase()); !unfinished.isEmpty())
        ShowErrorMessage(kTextOnly, unfinished.join(QLatin1Char('\n')));
    MenuTLogin->setEnabled(Settings().UserRestrictionsOn);
    MenuEN3->setVisible(true);
    MenuEAlvkorotus->setVisible(true);
    MenuEAlvkorotus->setEnabled(true);
    return 0;
}

int TVEK3Orvmenu::OpenSession() {
    SetDefaultNetworkDirectory(Settings().NetworkDirectory);
    GetSession();
    try {
        if (EnsureLocalShare()) {
            ShowErrorMessage(kErrorRestartProgram);
            return 1;
        }
        RegisterParadoxAliases();
    } catch (const IniError& error) {
        // The configuration file cannot be written: the older tables cannot be found.
        ShowErrorMessage(kTextOnly, error.message());
        return 1;
    }
    return 0;
}

int TVEK3Orvmenu::LoadVatCodes() {
    TO4Transaction* transaction = nullptr;
    try {
        transaction = CS4Transaction::Instance().GetTransaction(1);
    } catch (const SilentAbort&) {
        return 1; // the register table could not be opened; message 13 shown
    }
    if (transaction == nullptr)
        return 1;
    int result = 1;
    if (auto* vatCodes = dynamic_cast<TO4Alvkoodi*>(transaction))
        result = vatCodes->LoadVatRateTable();
    if (transaction->Dao != nullptr)
        transaction->Dao->CloseTable();
    return result;
}

} // namespace orvel
