#pragma once

#include "shell/menus/menu_access.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;

namespace orvel {

// The directories dialog, made by the settings subsystem (flag 1: opened by
// the start-up because the settings cannot be read). The start-up shows it
// modally and deletes it; when the user saved there with "Taltioi", the
// settings are read again from the new directories (the dialog comes back
// while they still cannot be read). Until a factory is installed, or when it
// returns null, the start-up shows no dialog and fails.
using DirectoriesDialogFactory = std::function<std::unique_ptr<QDialog>(QWidget* owner, int startupFlag)>;
DirectoriesDialogFactory SetDirectoriesDialogFactory(DirectoriesDialogFactory factory);

// Makes the database server that the settings file names the store's engine
// for the connections opened from now on, before the data set opens; the
// settings reader itself only reads.
void UseDatabaseServerOfSettingsFile();

// A first start in an empty working directory: when StartDirectory() holds no
// "ORVEL.INI", creates the data, work, document and e-invoice directories that
// the settings name (their defaults: the sales, warehouse and customer data in
// ~/OrvelData, the rest under RAPORTTI of the start directory) and writes the
// settings file from the settings as they are. The store fills a new data
// directory itself when it is first opened. Returns false, after an error box,
// when a directory or the file cannot be made; true otherwise (also when the
// file was already there, which is then left alone).
bool PrepareFirstStart();

// Level 3 of the main window: the start-up steps for the settings, the older
// store's configuration and the VAT table, and "&Alv-prosenttien muutos" at
// the end of Asetukset (hidden until the settings are read).
class TVEK3Orvmenu : public TVEK3Asetmenu {
    Q_OBJECT
public:
    explicit TVEK3Orvmenu(QWidget* owner = nullptr);

    // The settings file and every settings group (making the session and
    // connecting its database on the way). On failure, after the settings
    // layer's messages (52, 13), the directories dialog and 1.
    int CheckConfiguration() override;
    // The older store: network directory, "LOCAL SHARE" (switched on now:
    // error 29 and 1, the program must start again), language driver and aliases.
    int OpenSession() override;
    // VatRateTable from the VAT-code register: 0, or 1 after that register's
    // own message.
    int LoadVatCodes() override;

    QAction* MenuEN3; // separator above "&Alv-prosenttien muutos"
    QAction* MenuEAlvkorotus;
};

} // namespace orvel
