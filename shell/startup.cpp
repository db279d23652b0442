#include "shell/startup.h"

#include "data/registers/standard_number_series.h"

#include "core/directories.h"
#include "core/message_catalogue.h"
#include "core/settings_file.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_transactions_linked.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "data/settings/store_configuration.h"
#include "platform/ini/ini_file.h"
#include "shell/main_menu_builder.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace orvel {
namespace {

DirectoriesDialogFactory& DirectoriesFactory() {
    static DirectoriesDialogFactory factory;
    return factory;
}

} // namespace

void SetDirectoriesDialogFactory(DirectoriesDialogFactory factory) {
    DirectoriesFactory() = std::move(factory);
}

bool PrepareFirstStart() {
    if (QFileInfo::exists(SettingsFilePath()))
        return true;
    const SettingsValues& s = Settings();
    try {
        for (const QString* directory : {&s.SalesDirectory, &s.WarehouseDirectory, &s.CustomerDirectory,
                                         &s.WorkDirectory, &s.DocumentDirectory, &s.FinvoiceDirectory})
            CreateDirectoryPath(*directory);
        WriteIniSettings();
    } catch (const std::exception& error) {
        ShowErrorMessage(0, QString::fromUtf8(error.what()));
        return false;
    }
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
    InstallLoadAllSettingsHook();
    GetSession();
    int result = 1;
    try {
        result = ReadIniSettings(true);
    } catch (const std::exception& error) {
        ShowErrorMessage(0, QString::fromUtf8(error.what()));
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
            ShowErrorMessage(0, QString::fromUtf8(error.what()));
            result = 1;
        }
    }
    // A data directory the program made itself has no number series yet.
    if (PrepareNumberSeries(GetSession()->GetDatabase()) != 0)
        return 1;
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
            ShowErrorMessage(29);
            return 1;
        }
        RegisterParadoxAliases();
    } catch (const IniError& error) {
        // The configuration file cannot be written: the older tables cannot be found.
        ShowErrorMessage(0, error.message());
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
