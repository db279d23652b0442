/*
 * Makes and caches the table module, DAO and transaction of a register kind, and drops them when
 * the default database changes. A request for a transaction first gets the cached DAO, builds the
 * transaction on it and then opens the DAO's table. The three caches sit in one object reached
 * through Current, which compares database generations on each call. Callers get borrowed
 * pointers: these dangle once the caches are cleared, so fetch them again after a session change
 * instead of storing them.
 */
#include "data/registers/register_registries.h"

#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/register_transactions_linked.h"

namespace orvel {

namespace {

// The switch has no default, so a kind without a case falls through to null. The modules are made
// with no database argument, which means the session's, and are left closed.
std::unique_ptr<TVEK3Table> MakeTable(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Alvkoodi:
        return std::make_unique<TDB3Alvkoodi>();
    case RegisterKind::Henkkunta:
        return std::make_unique<TDB3Henkkunta>();
    case RegisterKind::Kayttaja:
        return std::make_unique<TDB3Kayttaja>();
    case RegisterKind::Kiermaksu:
        return std::make_unique<TDB3Kiermaksu>();
    case RegisterKind::Kptili:
        return std::make_unique<TDB3Kptili>();
    case RegisterKind::Lomake:
        return std::make_unique<TDB3Lomake>();
    case RegisterKind::Lomkentta:
        return std::make_unique<TDB3Lomkentta>();
    case RegisterKind::Maksehto:
        return std::make_unique<TDB3Maksehto>();
    case RegisterKind::Myynpiiri:
        return std::make_unique<TDB3Myynpiiri>();
    case RegisterKind::Titteli:
        return std::make_unique<TDB3Titteli>();
    case RegisterKind::Toimehto:
        return std::make_unique<TDB3Toimehto>();
    case RegisterKind::Toimtapa:
        return std::make_unique<TDB3Toimtapa>();
    case RegisterKind::Valuutta:
        return std::make_unique<TDB3Valuutta>();
    }
    return nullptr;
}

// Kinds outside the three cases share the plain transaction. dao is borrowed, so it must outlive
// the result.
std::unique_ptr<TO4Transaction> MakeTransaction(RegisterKind kind, QO4Dao& dao) {
    switch (kind) {
    case RegisterKind::Alvkoodi:
        return std::make_unique<TO4Alvkoodi>(dao);
    case RegisterKind::Kayttaja:
        return std::make_unique<TO4Kayttaja>(dao);
    case RegisterKind::Kptili:
        return std::make_unique<TO4Kptili>(dao);
    default:
        return std::make_unique<TO4Transaction>(dao);
    }
}

} // namespace

namespace {

// Members go in reverse order: the transactions before the DAOs they borrow,
// the DAOs before their tables.
struct RegisterRegistries {
    CS4Table Tables;
    CS4Dao Daos;
    CS4Transaction Transactions;
    // Value of DefaultDatabaseGeneration that the cached modules were made under.
    std::uint64_t generation = 0;
};

// Never destroyed while the program runs: FreeSession empties it while the
// database its modules sit on still exists; at exit nothing is left to free.
RegisterRegistries& Current() {
    static auto* registries = new RegisterRegistries();
    // Emptying happens lazily, on the next access. If the stored value is 4 and the database now
    // reports 5, the caches are cleared and 5 is stored; later calls skip the block until the
    // number changes again. The borrowers go first, as in the member order above.
    if (registries->generation != DefaultDatabaseGeneration()) {
        registries->Transactions.Clear();
        registries->Daos.Clear();
        registries->Tables.Clear();
        registries->generation = DefaultDatabaseGeneration();
    }
    return *registries;
}

} // namespace

CS4Table& CS4Table::Instance() {
    return Current().Tables;
}

CS4Dao& CS4Dao::Instance() {
    return Current().Daos;
}

CS4Transaction& CS4Transaction::Instance() {
    return Current().Transactions;
}

TVEK3Table* CS4Table::GetTable(RegisterKind kind) {
    if (!IsRegisterKind(static_cast<int>(kind))) {
        return nullptr;
    }
    // Indexing adds a null entry on the first request; the reference to it lets the new module be
    // stored without a second lookup.
    std::unique_ptr<TVEK3Table>& entry = tables_[kind];
    if (!entry) {
        entry = MakeTable(kind);
    }
    return entry.get();
}

QO4Dao* CS4Dao::GetDao(RegisterKind kind) {
    if (!IsRegisterKind(static_cast<int>(kind))) {
        return nullptr;
    }
    std::unique_ptr<QO4Dao>& entry = daos_[kind];
    if (!entry) {
        if (kind == RegisterKind::Lomkentta) {
            entry = std::make_unique<QO4Lomkentta>(kind);
        } else {
            entry = std::make_unique<QO4Dao>(kind);
        }
    }
    return entry.get();
}

TO4Transaction* CS4Transaction::GetTransaction(RegisterKind kind) {
    // GetDao also does the range check: a number without a register gives null here, before an
    // entry is added to transactions_.
    QO4Dao* dao = CS4Dao::Instance().GetDao(kind);
    if (dao == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TO4Transaction>& entry = transactions_[kind];
    if (!entry) {
        entry = MakeTransaction(kind, *dao);
    }
    // Runs for cached transactions too. The entry is stored before the open, so if the open
    // throws, the next call finds the same transaction and tries the open again.
    dao->Table->OpenTable();
    return entry.get();
}

void ResetRegisterRegistries() {
    // The generation is left as Current set it, so the caches simply refill on the same database.
    RegisterRegistries& registries = Current();
    registries.Transactions.Clear();
    registries.Daos.Clear();
    registries.Tables.Clear();
}

} // namespace orvel
