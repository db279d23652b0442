#include "platform/store/connection.h"
#include "platform/store/cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <utility>

namespace orvel::store {

namespace {

const QString kMetaTable = QStringLiteral("ORVEL_STORE");

// The name the dialects give an index of a table of a database in memory
// (Dialect::CreateIndex; such names stay short).
QString MemoryIndexName(const QString& table, const IndexDef& index) {
    return table + QLatin1Char('_') + (index.name.isEmpty() ? QStringLiteral("PRIMARY") : index.name);
}

// Upgrade steps of the store's own bookkeeping: step i lifts a file from
// version i + 1 to i + 2. Each runs inside the opening transaction.
const std::vector<std::function<void(Connection&, const QString& schema)>>& UpgradeSteps() {
    static const std::vector<std::function<void(Connection&, const QString&)>> steps{
        // 1 -> 2: auto-increment columns numbered by the engine itself where it can.
        [](Connection& c, const QString& schema) {
            const RowSet tables = c.Query(QStringLiteral("SELECT VALUE FROM %1 WHERE NAME LIKE 'table:%'")
                                              .arg(c.dialect().Table(schema, kMetaTable)));
            for (const auto& row : tables.rows) {
                const TableDef table = DefinitionFromJson(row[0].ToString());
                if (table.name.isEmpty() || !c.TableExists(table.name, schema))
                    continue;
                for (const ColumnDef& column : table.columns) {
                    if (column.type != ColumnType::AutoInc)
                        continue;
                    for (const QString& statement : c.dialect().AutoIncUpgrade(schema, table.name, column.name))
                        c.Execute(statement);
                }
            }
        }};
    return steps;
}

QString DefaultUser() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

} // namespace

int RowSet::ColumnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

StatementLease::StatementLease(StatementLease&& other) noexcept : statement_(other.statement_), inUse_(other.inUse_) {
    other.statement_ = nullptr;
    other.inUse_ = nullptr;
}

StatementLease::~StatementLease() {
    if (statement_ != nullptr)
        statement_->Reset();
    if (inUse_ != nullptr)
        *inUse_ = false;
}

void StatementLease::BindAll(const Params& params) {
    for (int i = 0; i < params.size(); ++i)
        statement_->Bind(i + 1, params[i]);
}

Connection::Connection(std::unique_ptr<Driver> driver) : driver_(std::move(driver)), userName_(DefaultUser()) {
    if (!driver_) {
        defaultEngine_ = true;
        defaultServer_ = DefaultServer();
        driver_ = MakeDefaultDriver();
    }
}

Connection::~Connection() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw. Whatever the closing did not finish was
        // never committed; the engine drops it with the handle.
    }
}

void Connection::Open(const QString& directory, const QString& databaseName, const QString& workDirectory,
                      int lockConflictCode, OpenMode mode) {
    Close();
    if (!QDir(directory).exists())
        throw StoreError(ErrorCode::IoError, QStringLiteral("Directory %1 does not exist").arg(directory));
    if (defaultEngine_ && defaultServer_ != DefaultServer()) {
        defaultServer_ = DefaultServer();
        driver_ = MakeDefaultDriver();
    }
    const QString file = QDir(directory).filePath(databaseName + QStringLiteral(".db"));
    driver_->Open(file, mode == OpenMode::CreateWhenMissing);
    if (!workDirectory.isEmpty())
        QDir().mkpath(workDirectory);
    workDirectory_ = workDirectory;
    schemas_ << SchemaInfo{QStringLiteral("main"), QDir(directory).absolutePath(), file, lockConflictCode};
    try {
        PrepareSchema(QStringLiteral("main"));
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::Close() {
    DropAppends();
    ClearCache();
    tables_.clear();
    layouts_.clear();
    undeclaredMemoryTables_.clear();
    schemas_.clear();
    if (driver_->IsOpen()) {
        driver_->Rollback();
        driver_->KeepPlannerStatistics();
        driver_->Close();
    }
}

bool Connection::IsOpen() const {
    return driver_->IsOpen();
}

void Connection::Attach(const QString& schema, const QString& directory, const QString& databaseName,
                        int lockConflictCode) {
    if (!QDir(directory).exists())
        throw StoreError(ErrorCode::IoError, QStringLiteral("Directory %1 does not exist").arg(directory));
    const QString file = QDir(directory).filePath(databaseName + QStringLiteral(".db"));
    FlushAppends();
    driver_->Attach(schema, file);
    schemas_ << SchemaInfo{schema, QDir(directory).absolutePath(), file, lockConflictCode};
    PrepareSchema(schema);
}

void Connection::AttachMemory(const QString& schema) {
    FlushAppends();
    driver_->Attach(schema, QString());
    schemas_ << SchemaInfo{schema, QString(), QString(), ErrorCode::RecordLocked};
    PrepareSchema(schema);
}

void Connection::Detach(const QString& schema) {
    FlushAppends();
    ClearCache();
    driver_->Detach(schema);
    for (int i = 0; i < schemas_.size(); ++i) {
        if (schemas_[i].name.compare(schema, Qt::CaseInsensitive) == 0)
            schemas_.removeAt(i--);
    }
    const QString prefix = schema.toLower() + QLatin1Char('.');
    for (auto it = tables_.begin(); it != tables_.end();)
        it = it.key().startsWith(prefix) ? tables_.erase(it) : std::next(it);
    for (auto it = undeclaredMemoryTables_.begin(); it != undeclaredMemoryTables_.end();)
        it = it.key().startsWith(prefix) ? undeclaredMemoryTables_.erase(it) : std::next(it);
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it.key().startsWith(prefix) ? layouts_.erase(it) : std::next(it);
}

bool Connection::HasSchema(const QString& schema) const {
    for (const SchemaInfo& info : schemas_) {
        if (info.name.compare(schema, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

const Connection::SchemaInfo& Connection::Info(const QString& schema) const {
    for (const SchemaInfo& info : schemas_) {
        if (info.name.compare(schema, Qt::CaseInsensitive) == 0)
            return info;
    }
    throw StoreError(ErrorCode::General, QStringLiteral("No database attached as %1").arg(schema));
}

QString Connection::DirectoryOf(const QString& schema) const {
    return Info(schema).directory;
}
QString Connection::FileOf(const QString& schema) const {
    return Info(schema).file;
}
int Connection::LockConflictCode(const QString& schema) const {
    return Info(schema).lockConflictCode;
}

QString Connection::Key(const QString& schema, const QString& table) {
    // Put together and lower-cased in one buffer: every module that opens
    // asks for a few keys.
    QString key;
    key.reserve(schema.size() + 1 + table.size());
    key += schema;
    key += QLatin1Char('.');
    key += table;
    return std::move(key).toLower();
}

void Connection::PrepareSchema(const QString& schema) {
    const QString meta = dialect().Table(schema, kMetaTable);
    const auto readVersion = [&]() -> int {
        if (!TableExists(kMetaTable, schema))
            return 0;
        const RowSet rows = Query(QStringLiteral("SELECT VALUE FROM %1 WHERE NAME = 'version'").arg(meta));
        return rows.rows.empty() ? 0 : static_cast<int>(rows.rows[0][0].ToInt());
    };
    int version = readVersion();
    if (version == kStoreFileVersion)
        return;
    if (FileOf(schema).isEmpty()) {
        // A database in memory is new and this connection's alone: a
        // transaction would take the write lock of every attached file with
        // it, and a copy's first report would wait for another copy's save.
        Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NAME TEXT PRIMARY KEY, VALUE TEXT)").arg(meta));
        Execute(QStringLiteral("DELETE FROM %1 WHERE NAME = 'version'").arg(meta));
        Execute(QStringLiteral("INSERT INTO %1 (NAME, VALUE) VALUES ('version', ?)").arg(meta),
                {Value(kStoreFileVersion)});
        return;
    }
    TransactionScope transaction(*this);
    LockSchemaChanges(schema);
    version = readVersion(); // another copy may have prepared the file meanwhile
    if (version > kStoreFileVersion)
        throw StoreError(ErrorCode::NewerFileVersion,
                         QStringLiteral("%1 was written by a newer version of the program").arg(FileOf(schema)));
    if (version < 0)
        throw StoreError(ErrorCode::DamagedFile,
                         QStringLiteral("%1: store version %2 is not valid").arg(FileOf(schema)).arg(version));
    if (version == 0) {
        Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NAME TEXT PRIMARY KEY, VALUE TEXT)").arg(meta));
    } else {
        for (; version < kStoreFileVersion; ++version)
            UpgradeSteps().at(static_cast<size_t>(version - 1))(*this, schema);
    }
    Execute(QStringLiteral("DELETE FROM %1 WHERE NAME = 'version'").arg(meta));
    Execute(QStringLiteral("INSERT INTO %1 (NAME, VALUE) VALUES ('version', ?)").arg(meta), {Value(kStoreFileVersion)});
    transaction.Commit();
}

void Connection::ClearCache() {
    cache_.clear();
    sqlTexts_.clear();
    keptFigures_.clear();
    ++cacheGeneration_;
}

void Connection::ForgetStatementsOn(const QString& table, const QString& schema) {
    // A report's work table in memory goes and comes with every report: the
    // statements on the data set's tables stay prepared.
    const QString name = dialect().Table(schema, table);
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->first.contains(name, Qt::CaseInsensitive) ? cache_.erase(it) : std::next(it);
    sqlTexts_.clear();
    keptFigures_.clear();
    ++cacheGeneration_;
}

const std::vector<std::int64_t>* Connection::KeptFigures(const QString& key, const DataMark& mark) const {
    const auto kept = keptFigures_.constFind(key);
    return kept != keptFigures_.constEnd() && kept->mark == mark ? &kept->figures : nullptr;
}

void Connection::KeepFigures(const QString& key, const DataMark& mark, std::vector<std::int64_t> figures) {
    if (keptFigures_.size() >= kMaxKeptFigures && !keptFigures_.contains(key))
        keptFigures_.clear();
    keptFigures_.insert(key, KeptFigure{mark, std::move(figures)});
}

StatementLease Connection::Prepare(const QString& sql) {
    StatementRef ref;
    return Prepare(sql, ref);
}

StatementLease Connection::Prepare(const QString& sql, StatementRef& ref) {
    if (queuedAppends_ != nullptr && !flushingAppends_)
        FlushAppends();
    if (ref.generation == cacheGeneration_) {
        auto* known = static_cast<CachedStatement*>(ref.entry);
        if (!known->inUse) {
            known->inUse = true;
            return StatementLease(known->statement.get(), &known->inUse);
        }
    }
    auto& entries = cache_[sql];
    CachedStatement* found = nullptr;
    for (auto& entry : entries) {
        if (!entry->inUse) {
            found = entry.get();
            break;
        }
    }
    if (found == nullptr) {
        auto entry = std::make_unique<CachedStatement>();
        entry->statement = driver_->Prepare(dialect().TranslatePlaceholders(sql));
        found = entry.get();
        entries.push_back(std::move(entry));
    }
    found->inUse = true;
    ref.entry = found;
    ref.generation = cacheGeneration_;
    return StatementLease(found->statement.get(), &found->inUse);
}

std::int64_t Connection::Execute(const QString& sql, const Params& params) {
    StatementLease statement = Prepare(sql);
    statement.BindAll(params);
    while (statement->Step()) {
    }
    return statement->Changes();
}

namespace {
Params BindNames(const NamedSql& named, const NamedParams& params) {
    QHash<QString, Value> byName;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    Params values;
    for (const QString& name : named.names)
        values << byName.value(name.toLower());
    return values;
}
} // namespace

NamedSql Connection::Translated(const QString& sql) {
    const auto known = namedSql_.constFind(sql);
    if (known != namedSql_.constEnd())
        return *known;
    if (namedSql_.size() >= kMaxSqlTexts)
        namedSql_.clear();
    return *namedSql_.insert(sql, TranslateNamedParameters(sql));
}

std::int64_t Connection::Execute(const QString& sql, const NamedParams& params) {
    const NamedSql named = Translated(sql);
    return Execute(named.sql, BindNames(named, params));
}

RowSet Connection::Query(const QString& sql, const Params& params) {
    StatementLease statement = Prepare(sql);
    statement.BindAll(params);
    RowSet result;
    const int count = statement->ColumnCount();
    for (int i = 0; i < count; ++i)
        result.columns << statement->ColumnName(i);
    while (statement->Step()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(statement->Column(i));
        result.rows.push_back(std::move(row));
    }
    return result;
}

RowSet Connection::Query(const QString& sql, const NamedParams& params) {
    const NamedSql named = Translated(sql);
    return Query(named.sql, BindNames(named, params));
}

void Connection::BeginTransaction() {
    if (driver_->InTransaction())
        throw StoreError(ErrorCode::General, QStringLiteral("A transaction is already open"));
    WriteUndeclaredMemoryTables();
    tablesChangedInTransaction_.clear();
    driver_->Begin();
}

void Connection::Commit() {
    if (!driver_->InTransaction())
        return;
    try {
        FlushAppends();
    } catch (...) {
        // A commit that fails leaves nothing of the transaction.
        Rollback();
        throw;
    }
    try {
        driver_->Commit();
    } catch (...) {
        // A commit that fails leaves nothing of the transaction.
        ForgetTablesOfTransaction();
        throw;
    }
    tablesChangedInTransaction_.clear();
}

void Connection::Rollback() {
    DropAppends();
    ForgetTablesOfTransaction();
    if (driver_->IsOpen() && driver_->InTransaction())
        driver_->Rollback();
}

void Connection::FlushAppends() {
    if (queuedAppends_ != nullptr && !flushingAppends_)
        queuedAppends_->FlushAppends();
}

void Connection::DropAppends() noexcept {
    if (queuedAppends_ != nullptr)
        queuedAppends_->DropQueued();
    queuedAppends_ = nullptr;
}

void Connection::ForgetTablesOfTransaction() {
    for (const QString& key : std::as_const(tablesChangedInTransaction_))
        tables_.remove(key);
    tablesChangedInTransaction_.clear();
}

void Connection::RememberTable(const QString& key, std::shared_ptr<TableDef> table) {
    if (table)
        tables_.insert(key, std::move(table));
    else
        tables_.remove(key);
    if (InTransaction())
        tablesChangedInTransaction_.insert(key);
}

bool Connection::InTransaction() const {
    return driver_->IsOpen() && driver_->InTransaction();
}

bool Connection::TableExists(const QString& table, const QString& schema) {
    // A table whose definition this connection holds was found or made here
    // and needs no look at the engine's catalogue, which costs a list its
    // own read of the files: tables are dropped only through DropTable, and
    // a rollback forgets what its transaction made.
    if (tables_.contains(Key(schema, table)))
        return true;
    return !Query(dialect().TableExistsQuery(schema), Params{Value(table)}).rows.empty();
}

void Connection::EnsureTable(const TableDef& table, const QString& schema, NewIndexes newIndexes) {
    // A declaration this connection has already made sure of needs no round
    // trip: layouts only grow, and a table dropped here is forgotten here.
    // Compared member by member: every table module comes here when it opens,
    // and writing both layouts out as text cost more than a list's first screen.
    const auto known = tables_.constFind(Key(schema, table.name));
    if (known != tables_.constEnd() && **known == table)
        return;
    // A database in memory (a report's work tables) is this connection's
    // alone: nothing to lock, and a transaction of its own would take every
    // attached file with it and sync them all to disk at its commit, which
    // costs more than a small report's whole build. Its statements touch it
    // alone.
    const bool inMemory = FileOf(schema).isEmpty();
    if (inMemory && !InTransaction() && EnsureMemoryTable(table, schema, newIndexes))
        return;
    const Dialect& d = dialect();
    const QString meta = d.Table(schema, kMetaTable);
    const QString metaKey = QStringLiteral("table:") + table.name.toUpper();
    const QString json = DefinitionToJson(table);
    // The usual case, a table as declared before, needs no write at all.
    if (TableExists(table.name, schema)) {
        const RowSet rows = Query(QStringLiteral("SELECT VALUE FROM %1 WHERE NAME = ?").arg(meta), {metaKey});
        if (!rows.rows.empty() && rows.rows[0][0].ToString() == json) {
            RememberTable(Key(schema, table.name), std::make_shared<TableDef>(table));
            return;
        }
    }
    const std::shared_ptr<const TableDef> before = known != tables_.constEnd() ? *known : nullptr;
    const bool ownTransaction = !InTransaction() && !inMemory;
    if (ownTransaction)
        BeginTransaction();
    try {
        if (!inMemory)
            LockSchemaChanges(schema);
        if (!TableExists(table.name, schema)) {
            for (const QString& statement :
                 inMemory ? d.CreateMemoryTable(schema, table) : d.CreateTable(schema, table))
                Execute(statement);
        } else {
            // The columns the table really has, not those of its stored
            // definition: a definition that was damaged or lost must neither
            // add a column twice nor leave one out. It is written anew below.
            // Read by a statement of its own, never kept: one kept from
            // before an earlier change of this layout would still name the
            // old columns until it runs again.
            FlushAppends();
            QStringList present;
            {
                const std::unique_ptr<Statement> columns =
                    driver_->Prepare(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(d.Table(schema, table.name)));
                for (int i = 0; i < columns->ColumnCount(); ++i)
                    present << columns->ColumnName(i);
            }
            bool columnsAdded = false;
            for (const ColumnDef& column : table.columns) {
                if (present.contains(column.name, Qt::CaseInsensitive))
                    continue;
                // Statements kept from before would read the old columns;
                // a new index alone leaves them as they are.
                if (!columnsAdded)
                    ClearCache();
                columnsAdded = true;
                Execute(d.AddColumn(schema, table.name, column));
            }
            // On a database in memory the table is exactly as declared: a
            // work table's sort index replaced by another goes.
            if (inMemory && before) {
                for (const IndexDef& index : before->indexes) {
                    if (!table.indexes.contains(index))
                        Execute(QStringLiteral("DROP INDEX IF EXISTS %1")
                                    .arg(d.Table(schema, MemoryIndexName(table.name, index))));
                }
            }
            for (const IndexDef& index : table.indexes)
                Execute(d.CreateIndex(schema, table.name, index));
        }
        Execute(QStringLiteral("DELETE FROM %1 WHERE NAME = ?").arg(meta), {metaKey});
        Execute(QStringLiteral("INSERT INTO %1 (NAME, VALUE) VALUES (?, ?)").arg(meta), {metaKey, json});
        if (ownTransaction)
            Commit();
    } catch (...) {
        if (ownTransaction)
            Rollback();
        throw;
    }
    // The engine's data mark does not count this connection's layout changes.
    keptFigures_.clear();
    undeclaredMemoryTables_.remove(Key(schema, table.name));
    RememberTable(Key(schema, table.name), std::make_shared<TableDef>(table));
}

bool Connection::EnsureMemoryTable(const TableDef& table, const QString& schema, NewIndexes newIndexes) {
    // Outside a transaction nothing undoes a change of a database in memory,
    // so the definition this connection holds is the table's own: a new
    // table, or new indexes of a table whose columns stay, need neither the
    // stored declaration read and written nor the columns probed. The
    // declaration row is written before the next transaction begins
    // (WriteUndeclaredMemoryTables), so that a rollback, which makes the
    // connection read it again, finds the layout that the transaction began on.
    const QString key = Key(schema, table.name);
    const auto known = tables_.constFind(key);
    const Dialect& d = dialect();
    if (known != tables_.constEnd()) {
        const TableDef& before = **known;
        if (before.name != table.name || before.columns != table.columns)
            return false;
        FlushAppends();
        bool rebuild = false;
        for (const IndexDef& index : before.indexes) {
            if (table.indexes.contains(index))
                continue;
            if (index.unique && d.MemoryUniqueIndexesInTable())
                rebuild = true;
            else
                Execute(
                    QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.Table(schema, MemoryIndexName(table.name, index))));
        }
        if (rebuild) {
            RebuildMemoryTable(table, schema);
        } else {
            for (const IndexDef& index : table.indexes) {
                if (!before.indexes.contains(index) && (index.unique || newIndexes == NewIndexes::Build))
                    Execute(d.CreateIndex(schema, table.name, index));
            }
        }
    } else {
        if (TableExists(table.name, schema))
            return false;
        TableDef made = table;
        if (newIndexes == NewIndexes::DeclareOnly)
            made.indexes.removeIf([](const IndexDef& index) { return !index.unique; });
        for (const QString& statement : d.CreateMemoryTable(schema, made))
            Execute(statement);
    }
    keptFigures_.clear();
    undeclaredMemoryTables_.insert(key, schema);
    RememberTable(key, std::make_shared<TableDef>(table));
    return true;
}

void Connection::RebuildMemoryTable(const TableDef& table, const QString& schema) {
    // A unique index that is a constraint of the table goes only with the
    // table: the rows, with the row identities that bookmarks hold, are
    // copied into a new one of the declaration, which takes the old one's name.
    const Dialect& d = dialect();
    TableDef copy = table;
    copy.name = table.name + QStringLiteral("_REBUILT");
    copy.indexes.clear();
    for (const IndexDef& index : table.indexes) {
        if (index.unique)
            copy.indexes << index;
    }
    QStringList columns{d.RowId()};
    for (const ColumnDef& column : table.columns)
        columns << d.Quote(column.name);
    const QString list = columns.join(QStringLiteral(", "));
    for (const QString& statement : d.CreateMemoryTable(schema, copy))
        Execute(statement);
    Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                .arg(d.Table(schema, copy.name), list, d.Table(schema, table.name)));
    ForgetStatementsOn(table.name, schema);
    Execute(QStringLiteral("DROP TABLE %1").arg(d.Table(schema, table.name)));
    Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.Table(schema, copy.name), d.Quote(table.name)));
    for (const IndexDef& index : table.indexes) {
        if (!index.unique)
            Execute(d.CreateIndex(schema, table.name, index));
    }
}

void Connection::WriteUndeclaredMemoryTables() {
    const QHash<QString, QString> pending = std::exchange(undeclaredMemoryTables_, {});
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        const auto known = tables_.constFind(it.key());
        if (known == tables_.constEnd())
            continue;
        const QString meta = dialect().Table(it.value(), kMetaTable);
        const QString metaKey = QStringLiteral("table:") + (*known)->name.toUpper();
        Execute(QStringLiteral("DELETE FROM %1 WHERE NAME = ?").arg(meta), {metaKey});
        Execute(QStringLiteral("INSERT INTO %1 (NAME, VALUE) VALUES (?, ?)").arg(meta),
                {metaKey, DefinitionToJson(**known)});
    }
}

const TableDef& Connection::Definition(const QString& table, const QString& schema) {
    return *SharedDefinition(table, schema);
}

std::shared_ptr<const TableDef> Connection::SharedDefinition(const QString& table, const QString& schema) {
    const QString key = Key(schema, table);
    auto found = tables_.constFind(key);
    if (found != tables_.constEnd())
        return *found;
    const RowSet rows =
        Query(QStringLiteral("SELECT VALUE FROM %1 WHERE NAME = ?").arg(dialect().Table(schema, kMetaTable)),
              {QStringLiteral("table:") + table.toUpper()});
    if (rows.rows.empty() || !TableExists(table, schema))
        throw StoreError(ErrorCode::TableNotFound, QStringLiteral("Table %1 does not exist").arg(table));
    auto def = std::make_shared<TableDef>(DefinitionFromJson(rows.rows[0][0].ToString()));
    RememberTable(key, def);
    return def;
}

std::shared_ptr<const TableLayout> Connection::SharedLayout(const QString& table, const QString& schema) {
    std::shared_ptr<const TableDef> definition = SharedDefinition(table, schema);
    const QString key = Key(schema, table);
    const auto found = layouts_.constFind(key);
    // Made again whenever the definition was replaced (a layout change here,
    // or one of another copy read after a rollback or a drop).
    if (found != layouts_.constEnd() && (*found)->definition == definition)
        return *found;
    auto layout = std::make_shared<TableLayout>();
    const Dialect& d = dialect();
    for (int i = 0; i < definition->columns.size(); ++i) {
        const QString& name = definition->columns[i].name;
        layout->fieldIndex.insert(name.toUpper(), i);
        // Callers mostly name a field as it was declared.
        layout->fieldIndex.insert(name, i);
        layout->quotedColumns << d.Quote(name);
    }
    layout->table = d.Table(schema, table);
    layout->selectAll = QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(d.RowId(), layout->quotedColumns.join(QStringLiteral(", ")), layout->table);
    layout->readRow = layout->selectAll + QStringLiteral(" WHERE ") + d.RowId() + QStringLiteral(" = ?");
    layout->lockedReadRow = layout->readRow + d.LockedRead();
    layout->definition = std::move(definition);
    layouts_.insert(key, layout);
    return layout;
}

void Connection::DropTable(const QString& table, const QString& schema) {
    // As EnsureTable: a database in memory needs no transaction of its own.
    const bool inMemory = FileOf(schema).isEmpty();
    if (inMemory)
        ForgetStatementsOn(table, schema);
    else
        ClearCache();
    const bool ownTransaction = !InTransaction() && !inMemory;
    if (ownTransaction)
        BeginTransaction();
    try {
        if (!inMemory)
            LockSchemaChanges(schema);
        Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(dialect().Table(schema, table)));
        Execute(QStringLiteral("DELETE FROM %1 WHERE NAME = ?").arg(dialect().Table(schema, kMetaTable)),
                {QStringLiteral("table:") + table.toUpper()});
        if (ownTransaction)
            Commit();
    } catch (...) {
        if (ownTransaction)
            Rollback();
        throw;
    }
    keptFigures_.clear();
    undeclaredMemoryTables_.remove(Key(schema, table));
    RememberTable(Key(schema, table), nullptr);
}

void Connection::EmptyTable(const QString& table, const QString& schema) {
    Execute(QStringLiteral("DELETE FROM %1").arg(dialect().Table(schema, table)));
}

TransactionScope::TransactionScope(Connection& connection) : connection_(connection) {
    connection_.BeginTransaction();
}

TransactionScope::~TransactionScope() {
    if (open_) {
        try {
            connection_.Rollback();
        } catch (...) {
            // A destructor must not throw; the transaction was never committed
            // and the engine drops it.
        }
    }
}

void TransactionScope::Commit() {
    connection_.Commit();
    open_ = false;
}

void TransactionScope::Rollback() {
    open_ = false;
    connection_.Rollback();
}

SharedRead::SharedRead(Connection* connection) : connection_(connection) {
    if (connection_ != nullptr)
        connection_->driver().BeginSharedRead();
}

SharedRead::~SharedRead() {
    if (connection_ != nullptr)
        connection_->driver().EndSharedRead();
}

SnapshotRead::SnapshotRead(Connection& connection) : connection_(connection) {
    Driver& driver = *connection_.driver_;
    if (connection_.InTransaction()) {
        kind_ = Kind::CallersTransaction;
    } else if (driver.SnapshotIsTransaction()) {
        // As BeginTransaction: a rollback makes the connection read the
        // layouts of the databases in memory again, as the transaction began on them.
        connection_.WriteUndeclaredMemoryTables();
        connection_.tablesChangedInTransaction_.clear();
        driver.BeginSnapshot();
        kind_ = Kind::Transaction;
    } else {
        driver.BeginSnapshot();
        kind_ = Kind::SharedRead;
    }
    ++connection_.snapshotReads_;
}

SnapshotRead::~SnapshotRead() {
    try {
        End(false);
    } catch (...) {
        // A destructor must not throw; a transaction that could not be rolled
        // back was never committed, and the engine drops it.
    }
}

void SnapshotRead::Finish() {
    End(true);
}

void SnapshotRead::End(bool keep) {
    if (!open_)
        return;
    open_ = false;
    --connection_.snapshotReads_;
    switch (kind_) {
    case Kind::CallersTransaction:
        return;
    case Kind::SharedRead:
        connection_.driver_->EndSharedRead();
        return;
    case Kind::Transaction:
        if (!connection_.InTransaction())
            return;
        if (keep && !connection_.driver_->TransactionFailed())
            connection_.Commit();
        else
            connection_.Rollback();
        return;
    }
}

RecoverableWrite::RecoverableWrite(Connection& connection) : connection_(connection) {
    connection_.driver().BeginRecoverable();
    ++connection_.recoverableWrites_;
}

RecoverableWrite::~RecoverableWrite() {
    --connection_.recoverableWrites_;
    connection_.driver().EndRecoverable();
}

NamedSql TranslateNamedParameters(const QString& sql) {
    NamedSql result;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            result.sql += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            result.sql += c;
            continue;
        }
        const bool startsName = c == QLatin1Char(':') && i + 1 < sql.size() &&
                                (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
                                (i == 0 || sql[i - 1] != QLatin1Char(':'));
        if (!startsName) {
            result.sql += c;
            continue;
        }
        int end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
            ++end;
        result.names << sql.mid(i + 1, end - i - 1);
        result.sql += QLatin1Char('?');
        i = end - 1;
    }
    return result;
}

QString DefinitionToJson(const TableDef& table) {
    QJsonArray columns;
    for (const ColumnDef& column : table.columns) {
        QJsonObject object{{"name", column.name},
                           {"type", static_cast<int>(column.type)},
                           {"size", column.size},
                           {"notNull", column.notNull}};
        // Only where set, so that the definitions without one read as before.
        if (column.sequence != 0)
            object.insert("sequence", column.sequence);
        columns.append(object);
    }
    QJsonArray indexes;
    for (const IndexDef& index : table.indexes) {
        QJsonArray fields;
        for (const IndexField& field : index.fields)
            fields.append(QJsonObject{{"name", field.name}, {"descending", field.descending}});
        indexes.append(QJsonObject{
            {"name", index.name}, {"fields", fields}, {"unique", index.unique}, {"primary", index.primary}});
    }
    const QJsonObject root{{"name", table.name}, {"columns", columns}, {"indexes", indexes}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

TableDef DefinitionFromJson(const QString& json) {
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    TableDef table;
    table.name = root.value("name").toString();
    for (const QJsonValue& value : root.value("columns").toArray()) {
        const QJsonObject o = value.toObject();
        table.columns << ColumnDef{o.value("name").toString(), static_cast<ColumnType>(o.value("type").toInt()),
                                   o.value("size").toInt(), o.value("notNull").toBool(), o.value("sequence").toInt()};
    }
    for (const QJsonValue& value : root.value("indexes").toArray()) {
        const QJsonObject o = value.toObject();
        IndexDef index;
        index.name = o.value("name").toString();
        index.unique = o.value("unique").toBool();
        index.primary = o.value("primary").toBool();
        for (const QJsonValue& f : o.value("fields").toArray())
            index.fields << IndexField{f.toObject().value("name").toString(),
                                       f.toObject().value("descending").toBool()};
        table.indexes << index;
    }
    return table;
}

} // namespace orvel::store
