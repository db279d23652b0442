/*
 * Takes one row at a time through a change: Edit or Append sets up a working copy in edit_, Post
 * writes it to the table, and Cancel drops it. state_ decides what each call does, and the row in
 * buffer_ receives the new values only once Post has got through. An edited row stays locked from
 * Edit until Post, Cancel or Delete gives it up, with lockedRow_ noting which one it is. New rows
 * are either inserted at once or queued on the cursor, to be written later by FlushAppends.
 */
#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>

namespace orvel::store {

// Used by Delete, which needs the lock but not a fresh read of the values. lockedRow_ is set only
// once the lock is granted, so a refusal leaves it as it was.
void Cursor::LockCurrent() {
    const std::int64_t rowId = buffer_[pos_].rowId;
    LockHolder holder;
    if (!connection_->driver().TryLockRow(schema_, table_, rowId, this, connection_->UserName(), &holder))
        ThrowLocked(holder);
    lockedRow_ = rowId;
}

void Cursor::ThrowLocked(const LockHolder& holder) const {
    throw StoreError(connection_->LockConflictCode(schema_),
                     QStringLiteral("Record locked by another user.\nTable: %1\nUser: %2")
                         .arg(holder.table.isEmpty() ? table_ : holder.table, holder.user));
}

// lockedRow_ is cleared even when the connection is already closed, but only if it names this row,
// so releasing one row never forgets the lock on another.
void Cursor::UnlockRow(std::int64_t rowId) {
    if (connection_ != nullptr && connection_->IsOpen())
        connection_->driver().UnlockRow(schema_, table_, rowId, this);
    if (lockedRow_ == rowId)
        lockedRow_ = 0;
}

void Cursor::Edit() {
    RequireActive();
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        return;
    Settle();
    if (pos_ < 0)
        throw StoreError(ErrorCode::NoCurrentRecord, QStringLiteral("%1: no current record").arg(table_));
    const std::int64_t rowId = buffer_[pos_].rowId;
    LockHolder holder;
    bool granted = false;
    bool found = false;
    try {
        // Another copy may have changed the row since it was read; the engine
        // reads it again with the lock where it can.
        StatementLease read = connection_->Prepare(lockedReadRow_.sql, lockedReadRow_.ref);
        // Bound before the lock is requested, because the driver is handed this statement along
        // with the request.
        read->Bind(1, Value(rowId));
        granted = connection_->driver().TryLockRowForRead(schema_, table_, rowId, this, connection_->UserName(),
                                                          &holder, *read);
        if (granted) {
            // Noted before the read, so that if Step throws, the handlers below release the lock
            // and clear lockedRow_ together.
            lockedRow_ = rowId;
            found = read->Step();
            if (found) {
                buffer_[pos_].rowId = rowId;
                ReadColumns(*read, buffer_[pos_]);
            }
        }
    } catch (const StoreError& e) {
        UnlockRow(rowId);
        if (e.code() != ErrorCode::RecordLocked)
            throw;
        // Changed in another copy's transaction that is still open.
        ThrowLocked(connection_->driver().HolderOf(schema_, table_, rowId));
    } catch (...) {
        UnlockRow(rowId);
        throw;
    }
    if (!granted)
        ThrowLocked(holder);
    // The lock was granted but the row no longer exists. The lock is given back, and the cursor
    // has not entered Edit.
    if (!found) {
        UnlockRow(rowId);
        throw StoreError(ErrorCode::RecordChanged,
                         QStringLiteral("%1: the record has been deleted by another user").arg(table_));
    }
    // A copy, so Cancel can discard the changes while the buffered row keeps the values just read.
    edit_ = buffer_[pos_].values;
    modified_.assign(edit_.size(), false);
    state_ = CursorState::Edit;
}

void Cursor::Append() {
    // Not RequireActive: appending to a batch writes nothing yet.
    ThrowIfInactive();
    // An unfinished row is posted first. If that throws, its values are still in edit_ and no new
    // row is begun.
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        Post();
    edit_.assign(static_cast<size_t>(FieldCount()), Value());
    modified_.assign(edit_.size(), false);
    state_ = CursorState::Insert;
}

void Cursor::Post() {
    RequireActive();
    const Dialect& d = connection_->dialect();
    const QString& table = tableSql_;
    if (state_ == CursorState::Edit) {
        const std::int64_t rowId = buffer_[pos_].rowId;
        // With no field modified no UPDATE is run; the lock is released and the cursor returns to
        // Browse.
        if (std::find(modified_.begin(), modified_.end(), true) != modified_.end()) {
            // The text depends only on which columns are modified, so it is rebuilt only when that
            // set differs from the last one. With the first and third of three columns modified,
            // the SET list has two markers: the values take slots 1 and 2, and the row id takes
            // slot 3.
            if (modified_ != updateShape_) {
                QStringList sets;
                for (size_t i = 0; i < edit_.size(); ++i) {
                    if (modified_[i])
                        sets << quotedColumns_.at(static_cast<int>(i)) + QLatin1String(" = ?");
                }
                update_ = CachedSql{QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                        .arg(table, sets.join(QStringLiteral(", ")), d.RowId()),
                                    {}};
                updateShape_ = modified_;
            }
            std::int64_t changed = 0;
            {
                StatementLease statement = connection_->Prepare(update_.sql, update_.ref);
                int slot = 1;
                for (size_t i = 0; i < edit_.size(); ++i) {
                    if (modified_[i])
                        statement->Bind(slot++, edit_[i]);
                }
                statement->Bind(slot, Value(rowId));
                while (statement->Step()) {
                }
                changed = statement->Changes();
            }
            // Thrown before the unlock and the state change, so the cursor stays in Edit with its
            // lock until Cancel.
            if (changed == 0)
                throw StoreError(ErrorCode::RecordChanged,
                                 QStringLiteral("%1: the record has been deleted by another user").arg(table_));
        }
        UnlockRow(rowId);
        state_ = CursorState::Browse;
        Row& row = ReuseSingle();
        row.rowId = rowId;
        row.values.swap(edit_);
        edit_.clear();
        return;
    }
    if (state_ != CursorState::Insert)
        throw StoreError(ErrorCode::NotEditing, QStringLiteral("%1: not in edit or insert mode").arg(table_));
    // The statement depends only on which fields are set; keep it per shape.
    QByteArray shapeKey(static_cast<qsizetype>(edit_.size()), '0');
    // One character per column: 'a' for an AutoInc left null, '1' for a value given, '0' for a
    // null left out of the INSERT. Three columns holding a null AutoInc, a value and a null give
    // "a10" and a single parameter.
    Params params;
    // Grown value by value it was copied again and again: a report's line
    // sets most of its columns.
    params.reserve(static_cast<qsizetype>(edit_.size()));
    for (size_t i = 0; i < edit_.size(); ++i) {
        const ColumnDef& column = def_->columns[static_cast<int>(i)];
        if (column.type == ColumnType::AutoInc && edit_[i].IsNull()) {
            shapeKey[static_cast<qsizetype>(i)] = 'a';
        } else if (!edit_[i].IsNull()) {
            shapeKey[static_cast<qsizetype>(i)] = '1';
            params << edit_[i];
        }
    }
    InsertShape& shape = ShapeOf(shapeKey);
    Row row;
    if (KeepsAppend(shape)) {
        // Kept rows of another cursor go first, so rows reach the engine in
        // the order they were posted; a full batch goes before this row joins,
        // so its failure leaves this row in insert state as any failed Post.
        const bool recoverable = connection_->InRecoverableWrite();
        if (connection_->queuedAppends_ != this)
            connection_->FlushAppends();
        // WriteQueued takes one recoverable flag for the whole batch, so rows posted inside and
        // outside a RecoverableWrite must not share one.
        if (!queued_.empty() && (queuedRecoverable_ != recoverable || queued_.size() >= kAppendBatchRows))
            FlushAppends();
        // The shape's address stays valid while the row waits, since insertShapes_ holds each
        // shape through its own pointer.
        queued_.push_back(QueuedAppend{&shape, std::move(params)});
        queuedRecoverable_ = recoverable;
        connection_->queuedAppends_ = this;
        // Marks the row as not yet written; WriteQueued looks for this mark and replaces it with
        // the real row id.
        row.rowId = kQueuedRowId;
    } else {
        // Numbers assigned by the engine are written back into edit_, so the row placed below
        // carries them. If it throws, edit_ and the Insert state remain.
        InsertOne(shape, params, edit_, row.rowId);
    }
    row.values = std::move(edit_);
    edit_.clear();
    state_ = CursorState::Browse;
    PlaceSingle(std::move(row));
}

void Cursor::Cancel() {
    RequireActive();
    if (state_ == CursorState::Edit)
        UnlockRow(buffer_[pos_].rowId);
    if (state_ == CursorState::Edit || state_ == CursorState::Insert) {
        state_ = CursorState::Browse;
        edit_.clear();
        modified_.clear();
    }
}

void Cursor::Delete() {
    RequireActive();
    // A row still being inserted is not in the table, so deleting it only means dropping it.
    if (state_ == CursorState::Insert) {
        Cancel();
        return;
    }
    Settle();
    if (pos_ < 0)
        throw StoreError(ErrorCode::NoCurrentRecord, QStringLiteral("%1: no current record").arg(table_));
    if (state_ != CursorState::Edit)
        LockCurrent();
    // Copied because the row still serves as the starting point for both fetches after it has left
    // the table.
    const Row deleted = buffer_[pos_];
    try {
        connection_->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(connection_->dialect().Table(schema_, table_), connection_->dialect().RowId()),
                             {Value(deleted.rowId)});
    } catch (...) {
        // Only a lock taken by this call is returned; a row that was being edited stays locked and
        // in Edit.
        if (state_ != CursorState::Edit)
            UnlockRow(deleted.rowId);
        throw;
    }
    UnlockRow(deleted.rowId);
    state_ = CursorState::Browse;
    edit_.clear();
    // The cursor moves to the next row, or failing that the previous one: of rows A, B, C,
    // deleting B lands on C, while deleting C lands on B with eof_ set. With neither, the cursor
    // is empty.
    std::vector<Row> rows = Fetch(Direction::Forward, &deleted, false, 1);
    if (!rows.empty()) {
        PlaceSingle(std::move(rows.front()));
        return;
    }
    rows = Fetch(Direction::Backward, &deleted, false, 1);
    if (!rows.empty()) {
        PlaceSingle(std::move(rows.front()));
        bufferAtEnd_ = true;
        eof_ = true;
        return;
    }
    SetEmpty();
}

void Cursor::EmptyTable() {
    RequireActive();
    // Cancel releases the lock of a row being edited before the table is emptied.
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        Cancel();
    connection_->EmptyTable(table_, schema_);
    SetEmpty();
}

} // namespace orvel::store
