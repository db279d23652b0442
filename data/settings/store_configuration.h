#pragma once

#include "platform/ini/ini_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvel {

// The older store's configuration: the language driver entry of the older
// tables, the aliases that name the data directories of the older tables, the
// "LOCAL SHARE" switch and the network control directory. It is a file of our own, kept per installation in the
// program's start directory, never system-wide:
//
//   <StartDirectory()>/orvel-store.ini   (INI text, Windows-1252)
//
//   [SYSTEM INIT]
//   LOCAL SHARE=TRUE
//   [DRIVER PARADOX]
//   LANGDRIVER=Pdox ANSI Swedfin
//   NET DIR=/srv/orvel              (optional; the default session's network directory)
//   [ALIAS OrvDataDB]               (one section per alias)
//   TYPE=PARADOX
//   PATH=/home/user/OrvelData
//
// Names of aliases, drivers and entries match case-insensitively. Entries the
// program does not know stay in the file as they are.
inline constexpr char StoreConfigurationFileName[] = "orvel-store.ini";
inline constexpr char ParadoxDriverName[] = "PARADOX";
inline constexpr char ParadoxLanguageDriverEntry[] = "LANGDRIVER=Pdox ANSI Swedfin";
inline constexpr char LocalShareNode[] = "LOCAL SHARE";

// StartDirectory() + "/orvel-store.ini": fixed when the program starts, so a
// later change of the current directory never moves it.
QString StoreConfigurationPath();

// The configuration file held in memory. Nothing is written until Save.
class StoreConfiguration {
public:
    explicit StoreConfiguration(QString path = StoreConfigurationPath());

    const QString& path() const { return ini_.path(); }
    // Reads the file; a missing file gives an empty configuration and true.
    // False with the reason in *error when it exists but cannot be read.
    bool Load(QString* error = nullptr);
    // Writes the whole file in one step. Throws IniError on failure.
    void Save() const;

    bool AliasExists(const QString& alias) const;
    // The alias's directory as stored; empty when there is no such alias.
    QString AliasPath(const QString& alias) const;
    // The alias's driver, upper case; empty when there is no such alias.
    QString AliasDriver(const QString& alias) const;
    QStringList Aliases() const;
    void AddAlias(const QString& alias, const QString& path, const QString& driver = ParadoxDriverName);
    void DeleteAlias(const QString& alias);

    // A driver's parameters as "NAME=value" entries, in file order.
    QStringList DriverParams(const QString& driver) const;
    // Sets each given "NAME=value" entry; other parameters stay.
    void SetDriverParams(const QString& driver, const QStringList& params);

    // The persistent list "\System\Init": entry by node name.
    std::optional<QString> InitValue(const QString& node) const;
    void SetInitValue(const QString& node, const QString& value);

private:
    IniFile ini_;
};

// The directory that an alias names, read from the configuration file at the
// time of the call; empty when the file has no such alias (or cannot be
// read). The older table layer opens its tables through this.
QString AliasDirectory(const QString& alias);

// The network control directory of the older store's default session, set by
// the start-up from NetworkDirectory. Until it is set: the file's "NET DIR" of
// the Paradox driver, else Settings().NetworkDirectory. Nothing is written.
void SetDefaultNetworkDirectory(const QString& directory);
QString DefaultNetworkDirectory();
// Forgets the directory set above (tests that simulate a start).
void ResetDefaultNetworkDirectory();
// The directory set above, none when unset, replaced whole (the process-state
// snapshot); returns the one it replaces.
std::optional<QString> SetDefaultNetworkDirectoryState(std::optional<QString> directory);

// Start-up and the directories dialog: sets the Paradox driver's language
// driver and adds every one of the four standard aliases (SalesAlias,
// WarehouseAlias, CustomerAlias, WorkAlias with their directories) that the
// file does not hold. Existing aliases are never changed. The file is saved
// once when an alias was added, and left untouched otherwise; a file created
// this way starts with "LOCAL SHARE" on, as the store shares its files anyway.
// Throws IniError when the file cannot be read or written.
void RegisterParadoxAliases();

// The directories dialog, before RegisterParadoxAliases: removes the four
// standard aliases so that they are registered again with the new
// directories. Saves only when one was removed; throws IniError on failure.
void DeleteStandardOlderAliases();

// Start-up: true when "LOCAL SHARE" was FALSE and has now been switched to
// TRUE (the program must be restarted). False, with nothing changed, when it
// already is on (any case), holds another value, is missing, or the file
// cannot be read. A failure to write the switched value throws IniError.
bool EnsureLocalShare();

} // namespace orvel
