#pragma once

#include <QString>

#include <functional>

namespace orvel {

// The workstation's settings file: directories and aliases, operating
// conditions, printers, list-print and label layouts, the order-terminal
// import and the cash-sale terminal. Windows-1252 INI text; sections and keys
// that the program does not know stay in the file as they are.
inline constexpr char IniFileName[] = "ORVEL.INI";

// [TIETOKANTA] PALVELIN = a libpq connection string (without a password, which
// libpq takes from ~/.pgpass, a service file or PGPASSWORD): the data lives on
// that PostgreSQL server, shared by several workstations. Missing or empty:
// the embedded store in the data directories.
inline constexpr char kServerSection[] = "TIETOKANTA";
inline constexpr char kServerKey[] = "PALVELIN";

// StartDirectory() + "/ORVEL.INI". Fixed when the program starts, so a file
// dialog that changes the current directory never makes the program read or
// write another settings file.
QString SettingsFilePath();

// Whether a settings file is there at all: also a directory, an unreadable
// file or a link whose target is gone. Only when this is false is the start a
// first start.
bool SettingsFilePresent();

// Why the settings file that is present cannot be used, in Finnish with its
// path and the cause ("...on tyhjä", "...ei voi lukea: Ei lukuoikeutta
// (Permission denied)"); empty when it can be read, or when there is none.
QString SettingsFileProblem();

// Loads the settings tables into the settings; returns 0 when they are in
// place and 1 when loading failed (its messages already shown).
using LoadAllSettingsHook = std::function<int()>;

// Installed by the settings tables at start-up; ReadIniSettings(true) calls it.
// An empty hook restores the state before installation.
LoadAllSettingsHook SetLoadAllSettingsHook(LoadAllSettingsHook hook);

// Reads every section but HAKEMISTO/PAYTRAILHAK and TIETOKANTA into the
// settings. A missing file, section or key, or a value that does not convert,
// leaves its setting as it is. With loadDatabase it then returns the result of the load hook (1
// when no hook is installed: the shared settings are then not in place);
// otherwise 0. A settings file that is present but unusable
// (SettingsFileProblem) gives 1 and changes no setting. Reports nothing itself.
int ReadIniSettings(bool loadDatabase);

// The database server named under TIETOKANTA/PALVELIN, trimmed: several
// workstations share one data set through it. Empty when the file names none
// or cannot be read; the data then stays in the embedded store. The start-up
// hands it to the store before the data set opens.
QString ReadDatabaseServer();

// Writes every section from the settings (all keys but PAYTRAILHAK), the
// sections in the order HAKEMISTO, TULOSTIMET, TOIMINTAEHTO, RAPORTTI, TARRA,
// LISATEKSTI, TALDEK, KASSAMYYNTI. Throws IniError when the file cannot be
// read or written; the file is replaced in one step, so a failure leaves it
// as it was.
void WriteIniSettings();

// Reads only HAKEMISTO/PAYTRAILHAK into PaytrailDirectory.
void ReadPaytrailDirectory();

// Writes the whole HAKEMISTO section, PAYTRAILHAK included. Throws IniError
// as WriteIniSettings does.
void WriteDirectorySettings();

} // namespace orvel
