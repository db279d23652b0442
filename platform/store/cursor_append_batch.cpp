#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace orvel::store {

namespace {
// The parameters one statement may bind on every engine (SQLite's default
// limit; a server takes 65535).
constexpr int kMaxStatementParameters = 32766;
} // namespace

Cursor::InsertShape& Cursor::ShapeOf(const QByteArray& shapeKey) {
    std::unique_ptr<InsertShape>& known = insertShapes_[shapeKey];
    if (known)
        return *known;
    auto shape = std::make_unique<InsertShape>();
    const Dialect& d = connection_->dialect();
    const QString& table = tableSql_;
    QStringList names;
    QStringList marks;
    QStringList returning{d.RowId()};
    QStringList givenAutoColumns;
    bool numberedInStatement = false;
    for (qsizetype i = 0; i < shapeKey.size(); ++i) {
        const QString& name = quotedColumns_.at(static_cast<int>(i));
        if (shapeKey[i] == 'a') {
            const QString next = d.NextAutoIncValue(table, name);
            if (!next.isEmpty()) {
                names << name;
                marks << next;
                numberedInStatement = true;
            }
            returning << name;
            shape->autoColumns.push_back(static_cast<int>(i));
        } else if (shapeKey[i] == '1') {
            names << name;
            marks << QStringLiteral("?");
            ++shape->parameters;
            if (def_->columns[static_cast<int>(i)].type == ColumnType::AutoInc)
                givenAutoColumns << def_->columns[static_cast<int>(i)].name;
        }
    }
    shape->head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, names.join(QStringLiteral(", ")));
    shape->tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    shape->tail = QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
    QString& sql = shape->single.sql;
    sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table) + shape->tail
                          : shape->head + shape->tuple + shape->tail;
    if (!givenAutoColumns.isEmpty())
        sql = d.KeepAutoIncAhead(sql, table, givenAutoColumns);
    // A statement of several rows numbers them by the engine's own default,
    // which hands each row its own value in the order of the list; a number
    // the statement takes itself (one MAX + 1 for every row) or a given one
    // kept ahead of the numbering would not.
    shape->batchable = !names.isEmpty() && givenAutoColumns.isEmpty() && !numberedInStatement;
    known = std::move(shape);
    return *known;
}

bool Cursor::KeepsAppend(const InsertShape& shape) const {
    if (!batchAppends_ || !shape.batchable)
        return false;
    // Outside a transaction every row is its own commit, seen by others at
    // once; a database in memory (a report's work table) no other copy sees,
    // so its rows are kept there too and go in a few statements, on every
    // engine: alone, each would be a statement and a transaction of its own.
    if (connection_->FileOf(schema_).isEmpty())
        return true;
    return connection_->InTransaction() && connection_->dialect().BatchesAppends();
}

void Cursor::InsertOne(InsertShape& shape, const Params& params, std::vector<Value>& values, std::int64_t& rowId) {
    StatementLease statement = connection_->Prepare(shape.single.sql, shape.single.ref);
    statement.BindAll(params);
    if (!statement->Step())
        throw StoreError(ErrorCode::General, QStringLiteral("%1: insert returned no row").arg(table_));
    rowId = statement->Column(0).ToInt();
    for (size_t i = 0; i < shape.autoColumns.size(); ++i)
        values[static_cast<size_t>(shape.autoColumns[i])] = statement->Column(static_cast<int>(i) + 1);
    while (statement->Step()) {
    }
    ++insertedRows_;
}

void Cursor::InsertMany(const std::vector<QueuedAppend>& rows, size_t begin, size_t end, std::vector<Value>& lastValues,
                        std::int64_t& lastRowId, bool returning) {
    InsertShape& shape = *rows[begin].shape;
    const size_t count = end - begin;
    // Statements of 2^k rows only: a handful of texts for any batch.
    const int power = std::countr_zero(count);
    CachedSql& multi = returning ? shape.multi[power] : shape.multiSilent[power];
    if (multi.sql.isEmpty()) {
        QStringList tuples;
        for (size_t i = 0; i < count; ++i)
            tuples << shape.tuple;
        multi.sql = shape.head + tuples.join(QStringLiteral(", ")) + (returning ? shape.tail : QString());
    }
    StatementLease statement = connection_->Prepare(multi.sql, multi.ref);
    int slot = 1;
    for (size_t r = begin; r < end; ++r) {
        for (const Value& value : rows[r].params)
            statement->Bind(slot++, value);
    }
    if (!returning) {
        while (statement->Step()) {
        }
        if (statement->Changes() != static_cast<std::int64_t>(count))
            throw StoreError(
                ErrorCode::General,
                QStringLiteral("%1: an insert of %2 rows wrote %3").arg(table_).arg(count).arg(statement->Changes()));
        lastRowId = statement->InsertedRowId();
        insertedRows_ += static_cast<std::int64_t>(count);
        return;
    }
    // The engine numbers the rows in the order of the list, so the last one
    // has the highest row id, whatever order they come back in.
    size_t returned = 0;
    std::int64_t highest = 0;
    while (statement->Step()) {
        const std::int64_t rowId = statement->Column(0).ToInt();
        if (returned++ == 0 || rowId > highest) {
            highest = rowId;
            for (size_t i = 0; i < shape.autoColumns.size(); ++i)
                lastValues[static_cast<size_t>(shape.autoColumns[i])] = statement->Column(static_cast<int>(i) + 1);
        }
    }
    if (returned != count)
        throw StoreError(ErrorCode::General,
                         QStringLiteral("%1: an insert of %2 rows returned %3").arg(table_).arg(count).arg(returned));
    lastRowId = highest;
    insertedRows_ += static_cast<std::int64_t>(count);
}

void Cursor::FlushAppends() {
    if (queued_.empty())
        return;
    std::vector<QueuedAppend> rows = std::move(queued_);
    queued_.clear();
    if (connection_->queuedAppends_ == this)
        connection_->queuedAppends_ = nullptr;
    // The statements below are the flush itself, not others that must wait for it.
    const bool wasFlushing = connection_->flushingAppends_;
    connection_->flushingAppends_ = true;
    try {
        WriteQueued(std::move(rows), queuedRecoverable_);
    } catch (...) {
        connection_->flushingAppends_ = wasFlushing;
        throw;
    }
    connection_->flushingAppends_ = wasFlushing;
}

void Cursor::WriteQueued(std::vector<QueuedAppend> rows, bool recoverable) {
    const bool placed = pos_ >= 0 && static_cast<size_t>(pos_) < buffer_.size() && buffer_[pos_].rowId == kQueuedRowId;
    std::vector<Value> lastValues(static_cast<size_t>(FieldCount()));
    std::int64_t lastRowId = 0;
    try {
        // Posted inside a RecoverableWrite: a failed row undoes only itself, now too.
        std::optional<RecoverableWrite> recovering;
        if (recoverable)
            recovering.emplace(*connection_);
        size_t i = 0;
        while (i < rows.size()) {
            const InsertShape& shape = *rows[i].shape;
            size_t most = std::max<size_t>(
                1, std::min<size_t>(kAppendBatchRows, kMaxStatementParameters / std::max(1, shape.parameters)));
            // An engine in this process (no round trip per statement)
            // prepares a statement of many rows for longer than it writes
            // those rows one by one through one prepared statement of a row:
            // a report's few lines go one by one, and only the rows of a long
            // list past the first batch's worth in statements of many rows.
            if (!connection_->dialect().BatchesAppends() && insertedRows_ < static_cast<std::int64_t>(most))
                most = 1;
            size_t end = i;
            while (end < rows.size() && rows[end].shape == &shape && end - i < most)
                ++end;
            // Rows of one shape in statements of 2^k rows, the largest first.
            while (i < end) {
                const size_t count = std::bit_floor(end - i);
                // Only the last statement's values can reach the current
                // row, and only its row id where no column is numbered.
                const bool returning = placed && i + count == rows.size() &&
                                       (!shape.autoColumns.empty() || !connection_->dialect().TellsInsertedRowId());
                if (count == 1 && returning) {
                    InsertOne(*rows[i].shape, rows[i].params, lastValues, lastRowId);
                } else {
                    try {
                        InsertMany(rows, i, i + count, lastValues, lastRowId, returning);
                    } catch (const StoreError&) {
                        // A statement that failed on a server whose transaction
                        // is gone with it (no RecoverableWrite, a lost
                        // connection) says so as it is. Otherwise it undid
                        // itself: written one by one, the rows before the one
                        // that fails stay, and its own error is told.
                        if (connection_->driver().TransactionFailed())
                            throw;
                        for (size_t r = i; r < i + count; ++r)
                            InsertOne(*rows[r].shape, rows[r].params, lastValues, lastRowId);
                    }
                }
                i += count;
            }
        }
    } catch (...) {
        // The current row may be one that was not written.
        if (placed)
            MovePending(PendingMove::First, kSettleChunk);
        throw;
    }
    if (!placed)
        return;
    Row& current = buffer_[pos_];
    current.rowId = lastRowId;
    for (const int column : rows.back().shape->autoColumns)
        current.values[static_cast<size_t>(column)] = lastValues[static_cast<size_t>(column)];
}

void Cursor::DropQueued() noexcept {
    if (queued_.empty())
        return;
    queued_.clear();
    if (pos_ >= 0 && static_cast<size_t>(pos_) < buffer_.size() && buffer_[pos_].rowId == kQueuedRowId)
        MovePending(PendingMove::First, kSettleChunk);
}

} // namespace orvel::store
