#pragma once

#include "core/settings_values.h"
#include "data/settings/settings_keymap.h"
#include "data/settings/settings_tables.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class TVEK3Database;

// The settings store: the two key-value tables SETUPASC and SETUPINT, both made
// on the given database (the session's when none is given) and not opened.
// Also reads the database information of the company group (SETUPDB).
class CDAO3Setup {
public:
    explicit CDAO3Setup(TVEK3Database* database = nullptr);
    ~CDAO3Setup();
    CDAO3Setup(const CDAO3Setup&) = delete;
    CDAO3Setup& operator=(const CDAO3Setup&) = delete;

    // OpenTable of both tables: on failure shows message 13 with the table
    // name and throws SilentAbort.
    void Open();
    // SETUPASC exists and SETUPINT exists (the second asked only when the first does).
    bool TablesExist();
    // 0 written, 1 failed (an engine error already shown).
    int WriteText(int key, const QString& text);
    int WriteInt(int key, std::int32_t value);
    // The stored value; empty or 0 when the key has no row.
    QString ReadText(int key);
    std::int32_t ReadInt(int key);
    // Commits flush to disk already; kept for the save protocol's last step.
    void Flush();

    // The company group's values that no save writes; empty, empty and 0 when
    // the database holds none.
    DatabaseInformation ReadDatabaseInformation();
    // Gives the company its names where the database has none yet (trimmed,
    // up to 45 characters); a name already stored is never changed. Throws
    // store::StoreError.
    void WriteMissingCompanyNames(const QString& companyName, const QString& invoicingName);

    TVEK3Database* Database() const { return database_; }
    TDB3Setupasc& TextTable() { return *text_; }
    TDB3Setupint& IntTable() { return *int_; }

private:
    TVEK3Database* database_;
    std::unique_ptr<TDB3Setupasc> text_;
    std::unique_ptr<TDB3Setupint> int_;
};

// The settings business object: one load and one save per settings group,
// working on the process-wide Settings().
//
// Loads open the store and read every key of the group in order; they throw
// what the store throws (the settings loaded before the failure keep their new
// values). Saves return 0 saved, 1 failed: one transaction for the whole group,
// so a failed write leaves none of the group's keys changed; a transaction
// already open gives 1 and writes nothing.
class CBUS3Setup {
public:
    explicit CBUS3Setup(TVEK3Database* database = nullptr);
    ~CBUS3Setup();
    CBUS3Setup(const CBUS3Setup&) = delete;
    CBUS3Setup& operator=(const CBUS3Setup&) = delete;

    // Groups 8, 10, 1, 2, 3, 4, 5, 6, 7 in this order.
    void LoadAll();
    // The stored save stamp, 0 when there is none; opens the store first.
    std::int32_t ReadStamp();

    // Loads or saves one group by number; false / 1 for a number that names no group.
    bool LoadGroup(int group);
    int SaveGroup(int group);

    void LoadMandatoryFields();
    void LoadBankAccounts();
    void LoadTexts();
    void LoadOperatingConditions();
    void LoadVoucherSeries();
    void LoadPrintSettings();
    void LoadConstants();
    void LoadCompany();
    void LoadMisc();

    int SaveMandatoryFields();
    int SaveBankAccounts();
    int SaveTexts();
    int SaveOperatingConditions();
    int SaveVoucherSeries();
    int SavePrintSettings();
    int SaveConstants();
    int SaveCompany();
    int SaveMisc();

    CDAO3Setup& Dao() { return *dao_; }

    // Writes every key of the map from the given values and the stamp, inside
    // a transaction the caller holds; 0 or the 1 of the first failed write.
    int WriteKeys(const SettingsKeyMap& map, const SettingsValues& values);

private:
    void Load(const SettingsKeyMap& map);
    int Save(const SettingsKeyMap& map);

    std::unique_ptr<CDAO3Setup> dao_;
};

// Loads every group into the settings. 0 loaded; 1 when SalesDirectory is not
// an existing directory, the tables are missing (message 13, empty text) or a
// load throws (message 52, then message 13). Records the stored stamp in the
// session. On a database that has never held settings, first writes the
// start-up defaults of every group and the database version.
int LoadAllSettings(TVEK3Database* database = nullptr);

// Loads one group (1 to 8 or 10; any other number does nothing). Shows nothing
// and throws nothing: a failure keeps what was loaded before it.
void LoadSettingsGroup(int group, TVEK3Database* database = nullptr);

// Saves one group: 0 saved, 1 failed (also for a number that names no group).
// A successful save records the new stamp in the session, so this copy does
// not reload because of its own save.
int SaveSettingsGroup(int group, TVEK3Database* database = nullptr);

// The stored save stamp; 1 when it cannot be read (the caller then sees a
// difference and reloads).
std::int32_t ReadSettingsStamp(TVEK3Database* database = nullptr);

// Creates SETUPASC, SETUPINT and SETUPDB when missing. A database whose
// SETUPINT is empty and that holds no database version gets the start-up
// defaults of every group and version kRequiredDatabaseVersion, in one
// transaction. Throws store::StoreError.
void PrepareSettingsTables(TVEK3Database& database);

// Seconds since 1 January 1970 (UTC) for the save stamp; tests replace it.
// An empty clock restores the system clock.
using SettingsClock = std::function<std::int64_t()>;
SettingsClock SetSettingsClock(SettingsClock clock);

// Makes ReadIniSettings(true) load the settings tables through LoadAllSettings.
// The start-up calls it before reading the settings file; calling it again
// does no harm.
void InstallLoadAllSettingsHook();

} // namespace orvel
