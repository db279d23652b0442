#pragma once

#include "data/registers/register_dao.h"
#include "data/registers/register_kind.h"
#include "data/registers/register_transaction.h"

#include <map>
#include <memory>

namespace orvel {

// The registries of the session: one table module, one DAO and one
// transaction per register kind, made on first request. A number without a
// register gets null from each of them and nothing is made.
//
// They follow the session whose database their table modules were made on:
// FreeSession frees them before the database, and whenever the default
// database changes (DefaultDatabaseGeneration: a new session, a test's own
// database) the next Instance() starts with empty ones.

class CS4Table {
public:
    static CS4Table& Instance();
    // The kind's TDB3 module on the session's database, not opened.
    TVEK3Table* GetTable(RegisterKind kind);
    TVEK3Table* GetTable(int kind) { return GetTable(static_cast<RegisterKind>(kind)); }
    void Clear() { tables_.clear(); }

private:
    std::map<RegisterKind, std::unique_ptr<TVEK3Table>> tables_;
};

class CS4Dao {
public:
    static CS4Dao& Instance();
    // QO4Dao over the cached table (kind 13: QO4Lomkentta).
    QO4Dao* GetDao(RegisterKind kind);
    QO4Dao* GetDao(int kind) { return GetDao(static_cast<RegisterKind>(kind)); }
    void Clear() { daos_.clear(); }

private:
    std::map<RegisterKind, std::unique_ptr<QO4Dao>> daos_;
};

class CS4Transaction {
public:
    static CS4Transaction& Instance();
    // The kind's transaction (TO4Alvkoodi, TO4Kayttaja and TO4Kptili for kinds
    // 1, 9 and 11) borrowing the cached DAO; every call opens the DAO's table,
    // so an open failure shows message 13 and throws SilentAbort.
    TO4Transaction* GetTransaction(RegisterKind kind);
    TO4Transaction* GetTransaction(int kind) { return GetTransaction(static_cast<RegisterKind>(kind)); }
    void Clear() { transactions_.clear(); }

private:
    std::map<RegisterKind, std::unique_ptr<TO4Transaction>> transactions_;
};

// Frees every cached transaction, DAO and table module (in that order), so the
// next requests make them again on the default database as it is then.
void ResetRegisterRegistries();

} // namespace orvel
