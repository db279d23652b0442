#pragma once

#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/registers/user_objects.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace orvel {

// The one session of the running program: the current user and rights, the
// newer store's database module and the four older-store modules. Made by the
// first GetSession, freed by FreeSession when the main window goes. Modules
// are made on first request and owned here. Only the GUI thread uses it.
//
// Which older module serves whom (a convention, not enforced): 1 the default
// of the older frames and the lists of the main menu; 2 editors and pickers
// opened from other windows; 3 report data and report-like lists; 4 DAOs and
// business operations, and tables bound to no module.
class CVEK3Istunto {
public:
    CVEK3Istunto();
    // Frees the older modules 2, 3, 4, 1, then the database, the user, the rights.
    ~CVEK3Istunto();
    CVEK3Istunto(const CVEK3Istunto&) = delete;
    CVEK3Istunto& operator=(const CVEK3Istunto&) = delete;

    // The newer store's module, made and connected on first call. A failed
    // connect throws store::StoreError; the module is kept then and the next
    // call returns it without trying to connect again.
    TVEK3Database* GetDatabase();
    // Older-store modules on the NetworkDirectory setting, made on first call;
    // construction errors propagate.
    TVEK1Database* GetParadoxDatabase1();
    TVEK1Database* GetParadoxDatabase2();
    TVEK1Database* GetParadoxDatabase3();
    TVEK1Database* GetParadoxDatabase4();

    // The current user's full name (GetUserPersonName of User).
    QString GetUserDisplayName();

    std::unique_ptr<TVEK1Database> ParadoxDatabase1;
    std::unique_ptr<TVEK1Database> ParadoxDatabase2;
    std::unique_ptr<TVEK1Database> ParadoxDatabase3;
    std::unique_ptr<TVEK1Database> ParadoxDatabase4;
    // Level 9 (no user) until a login copies the found user in.
    std::unique_ptr<DO3Kayttaja> User;
    // The current user's action thresholds, 9 each when made.
    std::unique_ptr<DO3Kayttooikeus> Rights;
    // Null until GetDatabase; callers that begin and end transactions read it.
    std::unique_ptr<TVEK3Database> Database;
    // The settings-save stamp (seconds since 1970) that this program last
    // loaded or wrote; no value until the first settings load.
    std::optional<std::int64_t> SettingsStamp;
    // Report windows that may be open more than once increment it and name
    // their work table "RAP" + the new value (the first is "RAP1001").
    int ReportCounter = 1000;
};

// The session, made on first call. Making it also makes the session's database
// the default of table and query frames built without one.
CVEK3Istunto* GetSession();
// Frees the session when there is one; the next GetSession makes a new one.
// Until then frames built without a database get none. Called by the main
// window's destructor.
void FreeSession();

// A further older-store module for a window that needs a private session; the
// caller owns it. Construction errors propagate.
std::unique_ptr<TVEK1Database> NewParadoxDatabase();

// The user's full name: makes sure the user holds a staff-member object (an
// empty one is made and kept when there is none) and returns its GetFullName.
// Reads no table.
QString GetUserPersonName(DO3Kayttaja& user);

} // namespace orvel
