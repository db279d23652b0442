/*
 * Loads and saves the program's settings, one group at a time, between the process-wide Settings()
 * and two key-value tables. A key map lists the keys of each group and one shared loop per
 * direction walks it, so the group methods mostly just pick the map. A save runs in one
 * transaction and also raises a stored stamp; the session keeps the stamp this copy last saw, so a
 * difference from the stored one tells of another copy's save. LoadAllSettings first lets
 * PrepareSettingsTables fill a database without settings, then loads the groups and records the
 * stamp.
 */
#include "data/settings/settings_store.h"

#include "core/runs_at_start.h"
#include "data/data_log.h"

#include "core/message_catalogue.h"
#include "core/settings_file.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/print_settings.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <limits>
#include <utility>

namespace orvel {

namespace {

// A local static is built on first use, so the clock can be set or read whatever the order in
// which static objects elsewhere are initialised. It starts empty, which Now() takes as the system
// clock.
SettingsClock& Clock() {
    static SettingsClock clock;
    return clock;
}

std::int64_t Now() {
    return Clock() ? Clock()() : QDateTime::currentSecsSinceEpoch();
}

// Every save must change the stamp, also two saves within one second, so that
// a copy that saw the first save still notices the second.
std::int32_t NextStamp(std::int32_t stored) {
    // The later of the clock and stored + 1 wins: with 1000 stored, a clock at 1000 gives 1001, a
    // clock at 1500 gives 1500, and a clock set back to 900 still gives 1001. The sum is made in
    // 64 bits because stored + 1 could overflow 32.
    const std::int64_t stamp = std::max<std::int64_t>(Now(), std::int64_t{stored} + 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(stamp, std::numeric_limits<std::int32_t>::max()));
}

// The stamp this copy last loaded or wrote; the menu check compares it with the stored one.
void RecordSeenStamp(std::int64_t stamp) {
    GetSession()->SettingsStamp = stamp;
}

// The result may still be null when the session has no database, so Save and LoadAllSettings test
// it before use.
TVEK3Database* OrDefault(TVEK3Database* database) {
    return database != nullptr ? database : GetSession()->GetDatabase();
}

const SettingsKeyMap& MapOf(int group) {
    return *FindSettingsKeyMap(group);
}

} // namespace

// ---------------------------------------------------------------- CDAO3Setup

CDAO3Setup::CDAO3Setup(TVEK3Database* database)
    : database_(OrDefault(database)), text_(std::make_unique<TDB3Setupasc>(database_)),
      int_(std::make_unique<TDB3Setupint>(database_)) {}

CDAO3Setup::~CDAO3Setup() = default;

void CDAO3Setup::Open() {
    text_->OpenTable();
    int_->OpenTable();
}

bool CDAO3Setup::TablesExist() {
    return text_->TableExists() && int_->TableExists();
}

int CDAO3Setup::WriteText(int key, const QString& text) {
    return text_->WriteValue(key, text);
}

int CDAO3Setup::WriteInt(int key, std::int32_t value) {
    return int_->WriteValue(key, value);
}

QString CDAO3Setup::ReadText(int key) {
    return text_->ReadValue(key);
}

std::int32_t CDAO3Setup::ReadInt(int key) {
    return int_->ReadValue(key);
}

void CDAO3Setup::Flush() {}

DatabaseInformation CDAO3Setup::ReadDatabaseInformation() {
    DatabaseInformationTable table(database_);
    return table.Read();
}

void CDAO3Setup::WriteMissingCompanyNames(const QString& companyName, const QString& invoicingName) {
    // A new data set has no names, and nothing else in the program gives them;
    // once given they stay as the company's identity on every document.
    DatabaseInformationTable table(database_);
    // The whole row is read first because Write replaces all its columns; the version must go back
    // unchanged.
    DatabaseInformation information = table.Read();
    bool changed = false;
    for (auto [stored, typed] : {std::pair{&information.companyName, companyName.trimmed()},
                                 std::pair{&information.invoicingName, invoicingName.trimmed()}}) {
        // A name already stored wins over a typed one, and a typed name that is empty after
        // trimming leaves the field open for a later call. A typed name of 50 characters is cut to
        // its first 45, the width of the column.
        if (stored->isEmpty() && !typed.isEmpty()) {
            *stored = typed.left(45);
            changed = true;
        }
    }
    if (changed)
        table.Write(information);
}

// ---------------------------------------------------------------- CBUS3Setup

CBUS3Setup::CBUS3Setup(TVEK3Database* database) : dao_(std::make_unique<CDAO3Setup>(database)) {}

CBUS3Setup::~CBUS3Setup() = default;

void CBUS3Setup::LoadAll() {
    for (int group : SettingsLoadOrder())
        LoadGroup(group);
}

std::int32_t CBUS3Setup::ReadStamp() {
    dao_->Open();
    return dao_->ReadInt(SettingsStampKey);
}

// The switch admits only groups with a method of their own, so an unknown number ends in false
// before MapOf could dereference a missing map.
bool CBUS3Setup::LoadGroup(int group) {
    switch (group) {
    case SettingsGroup::MandatoryFieldSettings:
        LoadMandatoryFields();
        return true;
    case SettingsGroup::BankAccountSettings:
        LoadBankAccounts();
        return true;
    case SettingsGroup::DocumentTextSettings:
        LoadTexts();
        return true;
    case SettingsGroup::OperatingConditions:
        LoadOperatingConditions();
        return true;
    case SettingsGroup::VoucherSeriesSettings:
        LoadVoucherSeries();
        return true;
    case SettingsGroup::PrintSettings:
        LoadPrintSettings();
        return true;
    case SettingsGroup::ConstantSettings:
        LoadConstants();
        return true;
    case SettingsGroup::CompanySettings:
        LoadCompany();
        return true;
    case SettingsGroup::MiscSettings:
        LoadMisc();
        return true;
    default:
        return false;
    }
}

int CBUS3Setup::SaveGroup(int group) {
    switch (group) {
    case SettingsGroup::MandatoryFieldSettings:
        return SaveMandatoryFields();
    case SettingsGroup::BankAccountSettings:
        return SaveBankAccounts();
    case SettingsGroup::DocumentTextSettings:
        return SaveTexts();
    case SettingsGroup::OperatingConditions:
        return SaveOperatingConditions();
    case SettingsGroup::VoucherSeriesSettings:
        return SaveVoucherSeries();
    case SettingsGroup::PrintSettings:
        return SavePrintSettings();
    case SettingsGroup::ConstantSettings:
        return SaveConstants();
    case SettingsGroup::CompanySettings:
        return SaveCompany();
    case SettingsGroup::MiscSettings:
        return SaveMisc();
    default:
        return 1;
    }
}

void CBUS3Setup::LoadMandatoryFields() {
    Load(MapOf(SettingsGroup::MandatoryFieldSettings));
}
void CBUS3Setup::LoadBankAccounts() {
    Load(MapOf(SettingsGroup::BankAccountSettings));
}
void CBUS3Setup::LoadTexts() {
    Load(MapOf(SettingsGroup::DocumentTextSettings));
}
void CBUS3Setup::LoadOperatingConditions() {
    Load(MapOf(SettingsGroup::OperatingConditions));
}
void CBUS3Setup::LoadVoucherSeries() {
    Load(MapOf(SettingsGroup::VoucherSeriesSettings));
}
void CBUS3Setup::LoadPrintSettings() {
    Load(MapOf(SettingsGroup::PrintSettings));
}
void CBUS3Setup::LoadConstants() {
    Load(MapOf(SettingsGroup::ConstantSettings));
}
void CBUS3Setup::LoadCompany() {
    Load(MapOf(SettingsGroup::CompanySettings));
    // The names and the version live in SETUPDB, not in the key tables, so they are fetched apart,
    // after the keys and the map's afterLoad step.
    const DatabaseInformation information = dao_->ReadDatabaseInformation();
    SettingsValues& s = Settings();
    s.InvoicingName = information.invoicingName.left(45);
    s.CompanyName = information.companyName.left(45);
    s.DatabaseVersion = information.version;
}
void CBUS3Setup::LoadMisc() {
    Load(MapOf(SettingsGroup::MiscSettings));
}

int CBUS3Setup::SaveMandatoryFields() {
    return Save(MapOf(SettingsGroup::MandatoryFieldSettings));
}
int CBUS3Setup::SaveBankAccounts() {
    return Save(MapOf(SettingsGroup::BankAccountSettings));
}
int CBUS3Setup::SaveTexts() {
    return Save(MapOf(SettingsGroup::DocumentTextSettings));
}
int CBUS3Setup::SaveOperatingConditions() {
    return Save(MapOf(SettingsGroup::OperatingConditions));
}
int CBUS3Setup::SaveVoucherSeries() {
    return Save(MapOf(SettingsGroup::VoucherSeriesSettings));
}
int CBUS3Setup::SavePrintSettings() {
    return Save(MapOf(SettingsGroup::PrintSettings));
}
int CBUS3Setup::SaveConstants() {
    return Save(MapOf(SettingsGroup::ConstantSettings));
}
int CBUS3Setup::SaveCompany() {
    return Save(MapOf(SettingsGroup::CompanySettings));
}
int CBUS3Setup::SaveMisc() {
    return Save(MapOf(SettingsGroup::MiscSettings));
}

void CBUS3Setup::Load(const SettingsKeyMap& map) {
    dao_->Open();
    SettingsValues& s = Settings();
    for (const SettingsKey& key : map.keys) {
        // The stamp is bookkeeping between copies of the program and no settings value; ReadStamp
        // fetches it on its own.
        if (key.stamp)
            continue;
        if (key.table == SettingsTableKind::Int)
            key.loadInt(s, dao_->ReadInt(key.key));
        else
            key.loadText(s, dao_->ReadText(key.key));
    }
    if (map.afterLoad)
        map.afterLoad(s);
}

int CBUS3Setup::WriteKeys(const SettingsKeyMap& map, const SettingsValues& values) {
    for (const SettingsKey& key : map.keys) {
        int result;
        // The stored stamp is read again inside the caller's transaction, and the new one is built
        // on it instead of on the stamp the session remembers.
        if (key.stamp)
            result = dao_->WriteInt(SettingsStampKey, NextStamp(dao_->ReadInt(SettingsStampKey)));
        else if (key.table == SettingsTableKind::Int)
            result = dao_->WriteInt(key.key, key.saveInt(values));
        else
            result = dao_->WriteText(key.key, key.saveText(values));
        // Stops at the first failure; rows already written are undone only by the caller ending
        // its transaction with a nonzero result.
        if (result != 0)
            return result;
    }
    return 0;
}

int CBUS3Setup::Save(const SettingsKeyMap& map) {
    TVEK3Database* database = dao_->Database();
    if (database == nullptr)
        return 1;
    try {
        // False means that no transaction of our own was started, so this path must not end one:
        // it could belong to the caller.
        if (!database->BeginTransaction())
            return 1;
    } catch (...) {
        database->EndTransaction(1);
        throw;
    }
    int result = 1;
    try {
        dao_->Open();
        result = WriteKeys(map, Settings());
    } catch (...) {
        // A nonzero argument rolls the transaction back, while 0 commits it. The error then goes
        // on to the caller instead of becoming a 1.
        database->EndTransaction(1);
        dao_->Flush();
        throw;
    }
    try {
        database->EndTransaction(result);
    } catch (...) {
        LogSwallowed("Save", QString());
        // A commit that did not go through is a failed save, never a saved one.
        try {
            database->Rollback();
        } catch (...) {
            LogSwallowed("Save", QString());
        }
        result = 1;
    }
    dao_->Flush();
    return result;
}

// ---------------------------------------------------------------- operations

int LoadAllSettings(TVEK3Database* database) {
    // Starts as failed; only a load that ran to its end and recorded its stamp sets 0. Missing
    // tables raise no error, so they reach the message below through this value.
    int result = 1;
    const QString& salesDirectory = Settings().SalesDirectory;
    // Message 13 names the directory and, after an engine error, its cause.
    QString cause = salesDirectory.isEmpty() ? QString() : salesDirectory;
    // An empty name must be caught before QDir, which takes an empty path as the current directory
    // and would find it existing.
    if (!salesDirectory.isEmpty() && QDir(salesDirectory).exists()) {
        try {
            TVEK3Database* db = OrDefault(database);
            if (db == nullptr)
                throw SilentAbort();
            // Must come before the load: it creates the tables that are missing and fills a new
            // database, so TablesExist and LoadAll find something to read.
            PrepareSettingsTables(*db);
            CBUS3Setup setup(db);
            if (setup.Dao().TablesExist()) {
                setup.LoadAll();
                RecordSeenStamp(setup.ReadStamp());
                result = 0;
            }
        } catch (const store::StoreError& error) {
            LogSwallowed("LoadAllSettings", QString());
            ShowErrorMessage(kErrorReadingSettings, QString());
            cause += u'\n' + error.Describe();
            result = 1;
        } catch (...) {
            LogSwallowed("LoadAllSettings", QString());
            ShowErrorMessage(kErrorReadingSettings, QString());
            result = 1;
        }
    }
    if (result == 1) {
        ShowErrorMessage(kErrorCannotOpenDatabase, cause);
        return 1;
    }
    return 0;
}

void LoadSettingsGroup(int group, TVEK3Database* database) {
    try {
        CBUS3Setup setup(database);
        setup.LoadGroup(group);
    } catch (...) {
        LogSwallowed("LoadSettingsGroup", QString());
    }
}

int SaveSettingsGroup(int group, TVEK3Database* database) {
    int result;
    {
        CBUS3Setup setup(database);
        result = setup.SaveGroup(group);
    }
    // The stamp is read back from the table because the save does not hand out the value NextStamp
    // chose. After a failed save the session keeps its old stamp.
    if (result == 0)
        RecordSeenStamp(ReadSettingsStamp(database));
    return result;
}

std::int32_t ReadSettingsStamp(TVEK3Database* database) {
    try {
        CBUS3Setup setup(database);
        return setup.ReadStamp();
    } catch (...) {
        LogSwallowed("ReadSettingsStamp", QString());
        return 1;
    }
}

void PrepareSettingsTables(TVEK3Database& database) {
    store::Connection& connection = database.Connection();
    connection.EnsureTable(SetupascTableDef());
    connection.EnsureTable(SetupintTableDef());
    connection.EnsureTable(SetupdbTableDef());

    DatabaseInformationTable information(&database);
    // The version is written in the same transaction as the defaults, so a version other than 0
    // means that the database was set up before.
    if (information.Read().version != 0)
        return;
    TDB3Setupint ints(&database, true);
    // A version of 0 alone is not enough: a database may hold settings without a version, and the
    // defaults would overwrite them.
    if (!ints.VEKTable.IsEmpty())
        return;

    // A database that has never held settings starts with the defaults.
    if (!database.BeginTransaction())
        return;
    try {
        CBUS3Setup setup(&database);
        setup.Dao().Open();
        const SettingsValues defaults;
        for (int group : SettingsLoadOrder()) {
            if (setup.WriteKeys(*FindSettingsKeyMap(group), defaults) != 0)
                throw SilentAbort();
        }
        information.Write({kRequiredDatabaseVersion, QString(), QString()});
        database.EndTransaction(0);
    } catch (...) {
        database.EndTransaction(1);
        throw;
    }
}

SettingsClock SetSettingsClock(SettingsClock clock) {
    return std::exchange(Clock(), std::move(clock));
}

ORVEL_RUNS_AT_START void InstallLoadAllSettingsHook() {
    // With no argument the load uses the session's database at the moment the hook runs, not at
    // the moment it is installed.
    SetLoadAllSettingsHook([] { return LoadAllSettings(); });
}

} // namespace orvel
