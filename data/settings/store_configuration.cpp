/*
 * Keeps the database engine's configuration in an ini file: one section per alias with its driver
 * type and path, one per driver with its parameters, and one for start-up values. A
 * StoreConfiguration must be loaded before it is read, and its changes stay in memory until Save.
 * The functions that work on the file load their own copy on each call, so they see what an
 * earlier one saved. Apart from the file, a process-wide optional holds a network directory that
 * overrides the configured ones.
 */
#include "data/settings/store_configuration.h"

#include "core/runs_at_start.h"
#include "core/settings_workstation.h"

#include <QFileInfo>

#include <utility>

namespace orvel {

namespace {

const QString kInitSection = QStringLiteral("SYSTEM INIT");
const QString kAliasPrefix = QStringLiteral("ALIAS ");
const QString kDriverPrefix = QStringLiteral("DRIVER ");
const QString kNetDirKey = QStringLiteral("NET DIR");

QString AliasSection(const QString& alias) {
    return kAliasPrefix + alias.trimmed();
}

// Upper case gives one section per driver whatever the spelling; an alias keeps its letters.
QString DriverSection(const QString& driver) {
    return kDriverPrefix + driver.trimmed().toUpper();
}

std::optional<QString>& DefaultNetworkDirectoryStore() {
    static std::optional<QString> directory;
    return directory;
}

struct StandardAlias {
    QString name;
    QString directory;
};

QList<StandardAlias> StandardAliases() {
    const WorkstationSettings& s = WorkstationGroup();
    return {{s.SalesAlias, s.SalesDirectory},
            {s.WarehouseAlias, s.WarehouseDirectory},
            {s.CustomerAlias, s.CustomerDirectory},
            {s.WorkAlias, s.WorkDirectory}};
}

// Loads the file or throws, for the set-up functions whose errors reach the start-up.
StoreConfiguration LoadOrThrow() {
    StoreConfiguration config;
    QString error;
    if (!config.Load(&error))
        throw IniError(error);
    return config;
}

} // namespace

QString StoreConfigurationPath() {
    return StartDirectory() + QLatin1Char('/') + QLatin1String(StoreConfigurationFileName);
}

StoreConfiguration::StoreConfiguration(QString path) : ini_(std::move(path)) {}

bool StoreConfiguration::Load(QString* error) {
    return ini_.Load(error);
}

void StoreConfiguration::Save() const {
    ini_.Save();
}

bool StoreConfiguration::AliasExists(const QString& alias) const {
    return !alias.trimmed().isEmpty() && ini_.SectionExists(AliasSection(alias));
}

QString StoreConfiguration::AliasPath(const QString& alias) const {
    if (!AliasExists(alias))
        return {};
    return ini_.ReadString(AliasSection(alias), QStringLiteral("PATH"), QString());
}

QString StoreConfiguration::AliasDriver(const QString& alias) const {
    if (!AliasExists(alias))
        return {};
    return ini_.ReadString(AliasSection(alias), QStringLiteral("TYPE"), QString()).toUpper();
}

QStringList StoreConfiguration::Aliases() const {
    QStringList result;
    for (const QString& section : ini_.Sections()) {
        // The prefix is matched in upper or lower case and cut off by its length of six
        // characters: "alias Stock" gives "Stock".
        if (section.startsWith(kAliasPrefix, Qt::CaseInsensitive))
            result.append(section.mid(kAliasPrefix.size()).trimmed());
    }
    return result;
}

void StoreConfiguration::AddAlias(const QString& alias, const QString& path, const QString& driver) {
    const QString section = AliasSection(alias);
    ini_.WriteString(section, QStringLiteral("TYPE"), driver.toUpper());
    ini_.WriteString(section, QStringLiteral("PATH"), path);
}

void StoreConfiguration::DeleteAlias(const QString& alias) {
    ini_.RemoveSection(AliasSection(alias));
}

QStringList StoreConfiguration::DriverParams(const QString& driver) const {
    QStringList result;
    const QString section = DriverSection(driver);
    for (const QString& key : ini_.Keys(section))
        result.append(key + QLatin1Char('=') + ini_.Value(section, key).value_or(QString()));
    return result;
}

void StoreConfiguration::SetDriverParams(const QString& driver, const QStringList& params) {
    const QString section = DriverSection(driver);
    for (const QString& param : params) {
        // Only the first equals sign splits: A=b=c gives key A with value b=c, and a bare A gives
        // an empty value. Keys are trimmed, values are not, and an entry without a key is skipped.
        // Parameters of the driver that the list does not name stay as they are.
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? param : param.left(eq)).trimmed();
        if (!key.isEmpty())
            ini_.WriteString(section, key, eq < 0 ? QString() : param.mid(eq + 1));
    }
}

std::optional<QString> StoreConfiguration::InitValue(const QString& node) const {
    return ini_.Value(kInitSection, node);
}

void StoreConfiguration::SetInitValue(const QString& node, const QString& value) {
    ini_.WriteString(kInitSection, node, value);
}

QString AliasDirectory(const QString& alias) {
    StoreConfiguration config;
    if (!config.Load())
        return {};
    return config.AliasPath(alias);
}

void SetDefaultNetworkDirectory(const QString& directory) {
    DefaultNetworkDirectoryStore() = directory;
}

QString DefaultNetworkDirectory() {
    // A directory set by the program wins, even an empty one. Next comes a NET DIR value in the
    // driver's section, if it is not empty, and last the workstation setting, which also serves
    // when the file cannot be loaded.
    if (const auto& set = DefaultNetworkDirectoryStore(); set.has_value())
        return *set;
    StoreConfiguration config;
    if (config.Load()) {
        for (const QString& param : config.DriverParams(ParadoxDriverName)) {
            if (param.section(QLatin1Char('='), 0, 0).trimmed().compare(kNetDirKey, Qt::CaseInsensitive) == 0) {
                const QString value = param.section(QLatin1Char('='), 1);
                if (!value.isEmpty())
                    return value;
            }
        }
    }
    return WorkstationGroup().NetworkDirectory;
}

void ResetDefaultNetworkDirectory() {
    DefaultNetworkDirectoryStore().reset();
}

std::optional<QString> SetDefaultNetworkDirectoryState(std::optional<QString> directory) {
    // Returns the former state, unset included, so the caller can put it back exactly.
    return std::exchange(DefaultNetworkDirectoryStore(), std::move(directory));
}

ORVEL_RUNS_AT_START void RegisterParadoxAliases() {
    // Asked before Save can create the file. Only a new file gets the local share value below, so
    // a choice made in an existing file is not overwritten.
    const bool newFile = !QFileInfo::exists(StoreConfigurationPath());
    StoreConfiguration config = LoadOrThrow();
    config.SetDriverParams(ParadoxDriverName, {QLatin1String(ParadoxLanguageDriverEntry)});

    bool added = false;
    for (const StandardAlias& alias : StandardAliases()) {
        // An alias that exists keeps its path, even when the setting names another directory. The
        // test also sees aliases added earlier in this loop, so of two settings with the same name
        // the first wins.
        if (alias.name.trimmed().isEmpty() || config.AliasExists(alias.name))
            continue;
        config.AddAlias(alias.name, alias.directory);
        added = true;
    }
    if (!added)
        return;
    if (newFile)
        config.SetInitValue(QLatin1String(LocalShareNode), QStringLiteral("TRUE"));
    config.Save();
}

void DeleteStandardOlderAliases() {
    StoreConfiguration config = LoadOrThrow();
    bool removed = false;
    for (const StandardAlias& alias : StandardAliases()) {
        // The names come from the current settings, so an alias registered under a former name
        // stays. After this, RegisterParadoxAliases would add the aliases again with the present
        // directories.
        if (config.AliasExists(alias.name)) {
            config.DeleteAlias(alias.name);
            removed = true;
        }
    }
    if (removed)
        config.Save();
}

bool EnsureLocalShare() {
    StoreConfiguration config;
    if (!config.Load())
        return false;
    const std::optional<QString> value = config.InitValue(QLatin1String(LocalShareNode));
    // Only a written FALSE, in upper or lower case and with or without blanks around it, is
    // changed. A missing value or another text is left alone, and true is returned only after the
    // file was saved.
    if (!value || value->trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0)
        return false;
    config.SetInitValue(QLatin1String(LocalShareNode), QStringLiteral("TRUE"));
    config.Save();
    return true;
}

} // namespace orvel
