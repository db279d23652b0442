#include "data/frames/database.h"

#include "data/data_log.h"

#include "core/settings_values.h"
#include "data/frames/sql_names.h"
#include "data/frames/table_declaration.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace orvel {

namespace {

// One counter row of SETUPSEQ.
struct SequenceCounter {
    std::int32_t KENTTAID = 0;
    std::int32_t ARVO = 0;
    std::int32_t TAPAHTUMA = 0;
};

// The columns the statements below name; the declaration uses these names.
struct SetupseqColumns {
    static constexpr const char* KENTTAID = "KENTTAID";
    static constexpr const char* ARVO = "ARVO";
    static constexpr const char* TAPAHTUMA = "TAPAHTUMA";
};

// The counters are read and moved by single statements (TakeSequence), never
// through a row object; the declaration gives the table its columns.
const TableDeclaration<SequenceCounter>& SetupseqDeclaration() {
    using R = SequenceCounter;
    using C = Columns<R>;
    using S = SetupseqColumns;
    static const TableDeclaration<R> table("SETUPSEQ",
                                           {C::Integer(S::KENTTAID, &R::KENTTAID, kNotNull),
                                            C::Integer(S::ARVO, &R::ARVO), C::Integer(S::TAPAHTUMA, &R::TAPAHTUMA)},
                                           {store::MakeIndex(QString(), QStringLiteral("KENTTAID"), true, true)});
    return table;
}

} // namespace

store::TableDef SequenceTableDef() {
    return SetupseqDeclaration().Definition();
}

TVEK3Database::TVEK3Database() = default;

TVEK3Database::~TVEK3Database() {
    try {
        Disconnect();
    } catch (...) {
        LogSwallowed("disconnecting the database", QString());
    }
}

void TVEK3Database::VEKDBBeforeConnect() {
    const QString sales = explicitDirectories_ ? salesDirectory_ : Settings().SalesDirectory;
    const QString work = explicitDirectories_ ? workDirectory_ : Settings().WorkDirectory;
    VEKSession.PrivateDir = work;
    VEKDB.DatabaseName = QStringLiteral("Orvel");
    VEKDB.Directory = sales;
    VEKDB.SessionName = VEKSession.SessionName;
    VEKQuery.DatabaseName = VEKDB.DatabaseName;
    VEKQuery.SessionName = VEKDB.SessionName;
}

void TVEK3Database::Connect(store::Connection::OpenMode mode) {
    if (Connected())
        return;
    explicitDirectories_ = false;
    OpenAndPrepare(mode);
}

void TVEK3Database::Connect(const QString& salesDirectory, const QString& workDirectory) {
    if (Connected())
        return;
    salesDirectory_ = salesDirectory;
    workDirectory_ = workDirectory;
    explicitDirectories_ = true;
    try {
        OpenAndPrepare(store::Connection::OpenMode::CreateWhenMissing);
    } catch (...) {
        explicitDirectories_ = false;
        throw;
    }
    explicitDirectories_ = false;
}

namespace {

constexpr int kCounterCount = 3;

bool SequencesComplete(store::Connection& c) {
    if (!c.TableExists(QStringLiteral("SETUPSEQ")))
        return false;
    const store::RowSet rows = c.Query(QStringLiteral("SELECT COUNT(*) FROM SETUPSEQ WHERE %1 IN (1, 2, 3)")
                                           .arg(QLatin1String(SetupseqColumns::KENTTAID)));
    return !rows.rows.empty() && rows.rows[0][0].ToInt() == kCounterCount;
}

// The highest value each counter has handed out: the largest value of every
// column that the table declarations mark as numbered by it (the record id
// under whatever name the key has, as SIDOSID or HENKKUNTAID, and TAPAHTUMA).
// A definition stored by a version that did not mark them is read by the
// naming rule: the key column named after the table with ID appended, or the
// table's one-column integer primary key named as an id (...ID), and TAPAHTUMA.
std::array<std::int64_t, kCounterCount> HighestUsedValues(store::Connection& c) {
    std::array<std::int64_t, kCounterCount> used{};
    const store::RowSet tables = c.Query(QStringLiteral("SELECT VALUE FROM ORVEL_STORE WHERE NAME LIKE 'table:%'"));
    for (const auto& row : tables.rows) {
        const store::TableDef table = store::DefinitionFromJson(row[0].ToString());
        if (table.name.isEmpty() || table.name.compare(QStringLiteral("SETUPSEQ"), Qt::CaseInsensitive) == 0 ||
            !c.TableExists(table.name))
            continue;
        QList<std::pair<QString, int>> numbered;
        for (const store::ColumnDef& column : table.columns) {
            if (column.sequence > 0 && column.sequence <= kCounterCount)
                numbered.append({column.name, column.sequence});
        }
        if (numbered.isEmpty()) {
            const store::IndexDef* primary = table.PrimaryIndex();
            for (const store::ColumnDef& column : table.columns) {
                const bool namedKey = column.name.compare(table.name + QStringLiteral("ID"), Qt::CaseInsensitive) == 0;
                const bool primaryKey = primary != nullptr && primary->fields.size() == 1 &&
                                        primary->fields[0].name.compare(column.name, Qt::CaseInsensitive) == 0 &&
                                        column.type == store::ColumnType::Integer &&
                                        column.name.endsWith(QStringLiteral("ID"), Qt::CaseInsensitive);
                if (namedKey || primaryKey)
                    numbered.append({column.name, kRecordIdSequence});
                else if (column.name.compare(QStringLiteral("TAPAHTUMA"), Qt::CaseInsensitive) == 0)
                    numbered.append({column.name, kTransactionSequence});
            }
        }
        for (const auto& [column, counter] : numbered) {
            const QString sql =
                QStringLiteral("SELECT MAX(%1) FROM %2")
                    .arg(c.dialect().Quote(column), c.dialect().Table(QStringLiteral("main"), table.name));
            const store::RowSet max = c.Query(sql);
            if (!max.rows.empty())
                used[static_cast<size_t>(counter - 1)] =
                    std::max(used[static_cast<size_t>(counter - 1)], max.rows[0][0].ToInt());
        }
    }
    return used;
}

} // namespace

void TVEK3Database::OpenAndPrepare(store::Connection::OpenMode mode) {
    // A block belongs to the data set it was reserved in.
    DropReservedBlocks();
    VEKDBBeforeConnect();
    store::Connection& c = Connection();
    c.Open(VEKDB.Directory, VEKDB.DatabaseName, VEKSession.PrivateDir, store::ErrorCode::RecordLocked, mode);
    try {
        // The usual open reads only: the write lock is taken when the
        // counters must be made, so a starting copy never waits for a writer.
        if (SequencesComplete(c))
            return;
        store::TransactionScope transaction(c);
        // Of copies that start together one makes the counters, the others find them.
        c.LockSchemaChanges();
        c.EnsureTable(SequenceTableDef());
        if (!SequencesComplete(c)) {
            // Counters lost (a table restored without them, rows deleted by
            // hand) start above every value already handed out.
            const std::array<std::int64_t, kCounterCount> used = HighestUsedValues(c);
            for (int key = 1; key <= kCounterCount; ++key)
                c.Execute(QStringLiteral("INSERT INTO SETUPSEQ (%1) SELECT ?, ?, 0 WHERE NOT "
                                         "EXISTS (SELECT 1 FROM SETUPSEQ WHERE %2 = ?)")
                              .arg(SqlColumnList(
                                       {SetupseqColumns::KENTTAID, SetupseqColumns::ARVO, SetupseqColumns::TAPAHTUMA}),
                                   QLatin1String(SetupseqColumns::KENTTAID)),
                          {key, used[static_cast<size_t>(key - 1)] + 1, key});
        }
        transaction.Commit();
    } catch (...) {
        c.Close();
        throw;
    }
}

void TVEK3Database::Disconnect() {
    DropReservedBlocks();
    Connection().Close();
}

bool TVEK3Database::Connected() const {
    return VEKDB.Connection.IsOpen();
}

std::int32_t TVEK3Database::NextSequence(std::int32_t key) {
    return TakeSequence(key, 1);
}

std::int32_t TVEK3Database::TakeSequence(std::int32_t key, std::int32_t count) {
    // One statement reads and moves the counter under the row's write lock,
    // so no two copies ever get one value, whatever the engine runs at once.
    static const QString take =
        QStringLiteral("update SETUPSEQ set %1 = %1 + :paramCount where %2 = :paramSeq returning %1 - :paramCount")
            .arg(QLatin1String(SetupseqColumns::ARVO), QLatin1String(SetupseqColumns::KENTTAID));
    const store::RowSet rows = Connection().Query(
        take, store::NamedParams{{QStringLiteral("paramSeq"), key}, {QStringLiteral("paramCount"), count}});
    if (rows.rows.empty())
        throw SilentAbort(); // no counter row
    return static_cast<std::int32_t>(rows.rows[0][0].ToInt());
}

bool TVEK3Database::BeginTransaction() {
    if (InTransaction())
        return false;
    // A block taken in a transaction that ended unseen may have gone with it.
    ForgetUncommittedRecordIds();
    if (!Connection().dialect().ConcurrentWriters()) {
        // The counter moves inside the transaction: a rollback gives the
        // number back, and no other copy writes until this one ends.
        Connection().BeginTransaction();
        ownTransaction_ = true;
        CurrentTransaction = NextSequence(2);
        return true;
    }
    // Where copies write at once, a counter moved inside the transaction
    // would stay locked until it ends and every numbered transaction would
    // wait for the one before. The number is taken before the transaction
    // from this connection's own block (NextTransactionNumber) and given back
    // on rollback.
    std::int32_t number = 0;
    try {
        number = NextTransactionNumber();
    } catch (...) {
        Connection().BeginTransaction(); // left for the caller's EndTransaction(1), as above
        throw;
    }
    numberToGiveBack_ = number;
    try {
        Connection().BeginTransaction();
    } catch (...) {
        GiveBackTransactionNumber();
        throw;
    }
    ownTransaction_ = true;
    CurrentTransaction = number;
    return true;
}

std::int32_t TVEK3Database::NextTransactionNumber() {
    // Every copy numbers its transactions from the one counter row: taken a
    // number at a time, that row would make the copies' transactions start in
    // turn, each waiting for the row's lock and the commit of the copy before.
    // A block makes it one short wait in kTransactionNumberBlock transactions.
    // Numbers stay unique across copies; a block's unused rest is a gap, as a
    // number whose copy died was already.
    if (!transactionNumbers_.Holds(1))
        transactionNumbers_.Reserved(TakeSequence(kTransactionSequence, kTransactionNumberBlock),
                                     kTransactionNumberBlock);
    return transactionNumbers_.Take(1);
}

void TVEK3Database::GiveBackTransactionNumber() {
    const std::int32_t number = numberToGiveBack_;
    numberToGiveBack_ = 0;
    if (number == 0 || InTransaction())
        return;
    // The block is this connection's alone: the next transaction gets the
    // number again, as where the counter moves inside the transaction.
    if (transactionNumbers_.next == std::int64_t{number} + 1)
        transactionNumbers_.next = number;
}

void TVEK3Database::EndTransaction(int failed) {
    if (failed != 0)
        Rollback();
    else
        Commit();
}

void TVEK3Database::Commit() {
    if (!InTransaction()) {
        EndOwnTransaction(false);
        return;
    }
    try {
        Connection().Commit();
    } catch (...) {
        EndOwnTransaction(false);
        GiveBackTransactionNumber();
        throw;
    }
    EndOwnTransaction(true);
    numberToGiveBack_ = 0;
}

void TVEK3Database::Rollback() {
    EndOwnTransaction(false);
    if (!InTransaction())
        return;
    try {
        Connection().Rollback();
    } catch (...) {
        GiveBackTransactionNumber();
        throw;
    }
    GiveBackTransactionNumber();
}

void TVEK3Database::EndOwnTransaction(bool committed) {
    ownTransaction_ = false;
    if (committed)
        recordIdsUncommitted_ = false;
    else
        ForgetUncommittedRecordIds();
}

void TVEK3Database::ForgetUncommittedRecordIds() {
    // The counter's move went with the transaction: another copy may be
    // handed these ids, so this one must not use them.
    if (recordIdsUncommitted_)
        recordIds_ = {};
    recordIdsUncommitted_ = false;
}

bool TVEK3Database::RecordIdsInTransaction() const {
    if (!Connected())
        return false;
    const store::Dialect& dialect = VEKDB.Connection.dialect();
    return !dialect.ConcurrentWriters() && dialect.DrawFromCounter().isEmpty();
}

bool TVEK3Database::InTransaction() const {
    return VEKDB.Connection.InTransaction();
}

std::int32_t TVEK3Database::OwnTransactionSequence(std::int32_t key, std::int32_t count) {
    if (InTransaction() || count < 1)
        return 0;
    try {
        // One statement outside a transaction commits by itself: the counter
        // row is locked only while the statement runs, so copies taking ids
        // at once wait for each other as briefly as they can.
        return TakeSequence(key, count);
    } catch (...) {
        LogSwallowed("taking a sequence value", QStringLiteral("SETUPSEQ"), QString::number(key));
        return 0;
    }
}

std::int32_t TVEK3Database::NewRecordId() {
    // From the block as a save's ids: taking each id from the counter row
    // would make every copy wait in turn for that one row.
    return NewRecordIds(1);
}

std::int32_t TVEK3Database::NewRecordIds(std::int32_t count) {
    return TakeRecordIds(count, false);
}

std::int32_t TVEK3Database::NewRecordIdsForSave(std::int32_t count) {
    return TakeRecordIds(count, true);
}

std::int32_t TVEK3Database::TakeRecordIds(std::int32_t count, bool forSave) {
    if (count < 1)
        return 0;
    const bool inTransaction = InTransaction();
    if (recordIdsUncommitted_ && !(inTransaction && ownTransaction_))
        ForgetUncommittedRecordIds();
    // Only a save that takes the ids back from its objects on a rollback may
    // have them inside its transaction: an id kept after the rollback could
    // be another copy's.
    if (inTransaction && !(forSave && ownTransaction_ && RecordIdsInTransaction()))
        return 0;
    // Outside a transaction each reservation is a commit of its own, and a
    // commit costs several syncs of the file whatever its size: reserving for
    // many saves at once keeps a save at one commit, and where writers take
    // turns anyway a block needed inside a save's transaction moves the
    // counter in it, so that save still commits once. Ids are keys only, so
    // the gaps that the skipped rest of a block leaves harm nothing.
    if (!recordIds_.Holds(count)) {
        const std::int32_t size = std::max(count, kRecordIdBlock);
        std::int32_t first = 0;
        if (inTransaction)
            first = RecordIdBlockInTransaction(size);
        else
            first = Connection().dialect().DrawFromCounter().isEmpty() ? OwnTransactionSequence(kRecordIdSequence, size)
                                                                       : DrawRecordIds(size);
        if (first == 0)
            return 0;
        recordIds_.Reserved(first, size);
        recordIdsUncommitted_ = inTransaction;
    }
    return recordIds_.Take(count);
}

std::int32_t TVEK3Database::RecordIdBlockInTransaction(std::int32_t size) {
    try {
        return TakeSequence(kRecordIdSequence, size);
    } catch (...) {
        LogSwallowed("taking a sequence value", QStringLiteral("SETUPSEQ"), QString::number(kRecordIdSequence));
        return 0;
    }
}

namespace {

// The server's counter of record ids, in the data set's own schema.
constexpr const char* kRecordIdCounter = "ORVEL_RECORD_IDS";

QString RecordIdCounterName(const store::Connection& c) {
    return c.dialect().Table(QStringLiteral("main"), QLatin1String(kRecordIdCounter));
}

bool RecordIdCounterExists(store::Connection& c) {
    return !c.Query(c.dialect().CounterExistsQuery(QStringLiteral("main")), {QString::fromLatin1(kRecordIdCounter)})
                .rows.empty();
}

// Counter 1's row: the first id of the next block where no server counter
// deals them; 0 when the row is missing.
std::int64_t RecordIdCounterRow(store::Connection& c) {
    const store::RowSet counter =
        c.Query(QStringLiteral("SELECT %1 FROM SETUPSEQ WHERE %2 = ?")
                    .arg(QLatin1String(SetupseqColumns::ARVO), QLatin1String(SetupseqColumns::KENTTAID)),
                {kRecordIdSequence});
    return counter.rows.empty() ? 0 : counter.rows[0][0].ToInt();
}

} // namespace

void TVEK3Database::EnsureRecordIdCounter() {
    store::Connection& c = Connection();
    if (RecordIdCounterExists(c))
        return;
    store::TransactionScope transaction(c);
    // Of copies drawing their first ids together one makes the counter.
    c.LockSchemaChanges();
    if (!RecordIdCounterExists(c)) {
        // A data set whose ids came from counter 1 goes on above it, and
        // above every id in its tables should the row be behind them.
        const std::int64_t next = std::max(HighestUsedValues(c)[kRecordIdSequence - 1] + 1, RecordIdCounterRow(c));
        const QString name = RecordIdCounterName(c);
        // A block's end may reach the largest id plus one.
        constexpr std::int64_t kLargestEnd = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        c.driver().ExecuteScript(c.dialect().CreateCounter(name, kRecordIdBlock, kRecordIdDrawsAhead, kLargestEnd));
        c.Query(c.dialect().SetCounter(), {name, std::max<std::int64_t>(next, 1)});
    }
    transaction.Commit();
}

std::int32_t TVEK3Database::DrawRecordIds(std::int32_t size) {
    try {
        store::Connection& c = Connection();
        if (!recordIdCounterReady_) {
            EnsureRecordIdCounter();
            recordIdCounterReady_ = true;
        }
        const QString name = RecordIdCounterName(c);
        std::int64_t end = 0;
        if (size == kRecordIdBlock) {
            end = c.Query(c.dialect().DrawFromCounter(), {name}).rows.at(0).at(0).ToInt();
        } else {
            // A larger block in one draw, its step set for this draw alone
            // and taken once, not kRecordIdDrawsAhead times; other copies'
            // draws wait the few statements until it commits. This session's
            // blocks taken ahead are skipped.
            store::TransactionScope transaction(c);
            c.driver().ExecuteScript(c.dialect().SetCounterStep(name, size, 1));
            const std::int64_t drawn = c.Query(c.dialect().DrawFromCounter(), {name}).rows.at(0).at(0).ToInt();
            c.driver().ExecuteScript(c.dialect().SetCounterStep(name, kRecordIdBlock, kRecordIdDrawsAhead));
            transaction.Commit();
            end = drawn;
        }
        return static_cast<std::int32_t>(end - size);
    } catch (...) {
        LogSwallowed("drawing record ids", QLatin1String(kRecordIdCounter));
        return 0;
    }
}

std::int64_t TVEK3Database::RecordIdsEnd() {
    store::Connection& c = Connection();
    if (!c.dialect().CounterEndQuery().isEmpty() && RecordIdCounterExists(c))
        return c.Query(c.dialect().CounterEndQuery(), {RecordIdCounterName(c)}).rows.at(0).at(0).ToInt();
    return RecordIdCounterRow(c);
}

void TVEK3Database::DropReservedBlocks() {
    recordIdCounterReady_ = false;
    recordIds_ = {};
    recordIdsUncommitted_ = false;
    ownTransaction_ = false;
    transactionNumbers_ = {};
    numberToGiveBack_ = 0;
}

std::int32_t TVEK3Database::NewPaymentFileNumber() {
    return OwnTransactionSequence(3);
}

} // namespace orvel
