/*
 * Keeps the program's single session, which owns the user, the rights, the newer database and four
 * older ones. GetSession makes it on first use, and each database is made only when first asked
 * for. GetSession also tells the table frames where to find the default database; FreeSession
 * withdraws that before it destroys the session.
 */
#include "data/session.h"

#include "data/registers/register_registries.h"

#include "data/frames/table_frame.h"

namespace orvel {

namespace {

std::unique_ptr<CVEK3Istunto>& SessionStore() {
    static std::unique_ptr<CVEK3Istunto> session;
    return session;
}

// Takes the owning pointer by reference, so the new database stays in the session and the returned
// pointer is only borrowed.
TVEK1Database* EnsureOlderDatabase(std::unique_ptr<TVEK1Database>& module) {
    if (!module)
        module = NewParadoxDatabase();
    return module.get();
}

} // namespace

CVEK3Istunto::CVEK3Istunto() : User(std::make_unique<DO3Kayttaja>()), Rights(std::make_unique<DO3Kayttooikeus>()) {
    User->Level = 9;
}

CVEK3Istunto::~CVEK3Istunto() {
    // The older databases go first and the newer one after them; resetting an unused one does
    // nothing.
    ParadoxDatabase2.reset();
    ParadoxDatabase3.reset();
    ParadoxDatabase4.reset();
    ParadoxDatabase1.reset();
    Database.reset();
    User.reset();
    Rights.reset();
}

TVEK3Database* CVEK3Istunto::GetDatabase() {
    if (!Database) {
        Database = std::make_unique<TVEK3Database>();
        Database->Connect();
    }
    return Database.get();
}

TVEK1Database* CVEK3Istunto::GetParadoxDatabase1() {
    return EnsureOlderDatabase(ParadoxDatabase1);
}

TVEK1Database* CVEK3Istunto::GetParadoxDatabase2() {
    return EnsureOlderDatabase(ParadoxDatabase2);
}

TVEK1Database* CVEK3Istunto::GetParadoxDatabase3() {
    return EnsureOlderDatabase(ParadoxDatabase3);
}

TVEK1Database* CVEK3Istunto::GetParadoxDatabase4() {
    return EnsureOlderDatabase(ParadoxDatabase4);
}

QString CVEK3Istunto::GetUserDisplayName() {
    return GetUserPersonName(*User);
}

CVEK3Istunto* GetSession() {
    std::unique_ptr<CVEK3Istunto>& session = SessionStore();
    if (!session) {
        session = std::make_unique<CVEK3Istunto>();
        // The session is already stored when this can run, so the inner GetSession call finds it.
        SetDefaultDatabaseProvider([] { return GetSession()->GetDatabase(); });
    }
    return session.get();
}

void FreeSession() {
    // Cleared before the destructor runs, so nothing it frees can reach a half-freed session.
    std::unique_ptr<CVEK3Istunto> session = std::move(SessionStore());
    // A second call, or one before any session exists, ends here.
    if (!session)
        return;
    // A frame built after this must not quietly make and connect a new session.
    SetDefaultDatabaseProvider(nullptr);
    // The registers' table modules sit on the session's database.
    ResetRegisterRegistries();
    session.reset();
}

std::unique_ptr<TVEK1Database> NewParadoxDatabase() {
    return std::make_unique<TVEK1Database>(nullptr, QString());
}

QString GetUserPersonName(DO3Kayttaja& user) {
    return DO3Henkkunta::EnsureRef(user.HENKKUNTA)->GetFullName();
}

} // namespace orvel
