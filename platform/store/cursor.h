#pragma once

#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/schema.h"
#include "platform/store/value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvel::store {

enum class CursorState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false; // locale-aware: ä matches Ä
    bool partialKey = false;      // a text value matches as a prefix
};

// A remembered row; valid while that row exists.
struct Bookmark {
    std::int64_t rowId = 0;
    bool valid = false;
};

// Where a searched text lives when it is not a column of the cursor's own
// table: in the row of another table whose key field holds the same value as
// the cursor's row (the same field name on both, unless lookupKey names the
// lookup table's field).
struct TextLookup {
    QString table;
    QString key;
    QString schema = QStringLiteral("main");
    QString lookupKey = {};
    // The rows from the current one whose lookup rows are read one by one
    // before the lookup table is searched whole; 0: Cursor::kNearLookupRows.
    // Fewer suit a text that few rows share (an order's own number), where a
    // match close by is rare and each row looked at costs a read.
    int nearRows = 0;
};

class Cursor;

// One field of a cursor's current row (or of its edit buffer while editing or
// inserting). Reads are lenient because the stored data sets hold nulls where
// callers expect values: null reads as 0, empty
// text or day 0. Writes convert to the column's type and throw StoreError
// (NotEditing) outside edit or insert, (General) for text that is no number.
class Field {
public:
    Field(Cursor* cursor, int index) : cursor_(cursor), index_(index) {}
    const QString& Name() const;
    ColumnType Type() const;
    int Index() const { return index_; }

    bool IsNull() const;
    std::int32_t AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    QString AsString() const;
    bool AsBoolean() const;
    // Day number from 30.12.1899; 0 for an empty date.
    int AsDate() const;
    // Days from 30.12.1899 with the time as fraction.
    double AsDateTime() const;
    QByteArray AsBytes() const;
    const Value& AsValue() const;

    void SetInteger(std::int64_t value);
    void SetFloat(double value);
    void SetString(const QString& value);
    void SetBoolean(bool value);
    // 0 writes an empty date.
    void SetDate(int dayNumber);
    void SetDateTime(double days);
    void SetBytes(const QByteArray& data);
    void SetValue(const Value& value);
    void Clear();

private:
    Cursor* cursor_;
    int index_;
};

// A cursor over one table of a connection that follows one index: the moves,
// seeks, ranges, filters, locates and bookmarks that the table frames build
// on, and editing with record locks.
//
// Rows are read in small batches in index order and the statement is reset
// after each batch, so an idle cursor holds no read lock on the files and other
// copies can always write. A row is locked from Edit until Post, Cancel or
// Delete (across the user's think time, outside any SQL transaction); the lock
// is seen by every running copy and refused at once with the database's lock
// conflict code (10258 for the newer tables).
//
// Moving while in edit or insert state posts first: the frames move to the
// next record from an edit form and expect the change kept.
// Every failure throws StoreError.
class Cursor {
public:
    explicit Cursor(Connection* connection = nullptr);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void SetConnection(Connection* connection);
    Connection* connection() const { return connection_; }
    void SetTableName(const QString& table);
    const QString& TableName() const { return table_; }
    void SetSchemaName(const QString& schema);
    const QString& SchemaName() const { return schema_; }
    // Empty name: the table's primary index (or the row order when it has
    // none). Changing the index of an open cursor keeps the current row.
    void SetIndexName(const QString& index);
    const QString& IndexName() const { return indexName_; }
    // Fields of the current index, in order.
    QStringList IndexFields() const;

    bool Exists() const;
    // Throws TableNotFound when the table does not exist.
    void Open();
    void Close();
    bool Active() const { return state_ != CursorState::Inactive; }
    CursorState State() const { return state_; }
    const TableDef& Definition() const;

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const {
        Settle();
        return eof_;
    }
    bool Bof() const {
        Settle();
        return bof_;
    }
    // A move whose rows are not read yet: Open, First, Last and a new range
    // or filter only note the end they move to, and the rows are read when
    // the position is first used (a field, a bookmark, Eof, the next move).
    // A cursor that is sought or ranged again right after, or shown through a
    // list's own view of the rows, so reads nothing for the move. A failed
    // read throws from the call that used the position, and is tried again
    // by the next one.
    enum class PendingMove { None, First, Last };
    PendingMove Pending() const { return pending_; }
    bool IsEmpty() const;
    // Rows inside the range and filter.
    std::int64_t RecordCount();
    // One aggregate per expression (SQL over the table's columns, written by
    // the caller's code, never from input) over the rows inside the range and
    // filter, in one statement; a null aggregate (no rows) reads as is.
    std::vector<Value> Aggregates(const QStringList& expressions);
    // Reads the current row again (another copy may have changed it); when it
    // is gone, moves to the next row.
    void Refresh();

    // Exact seek on the first values.size() fields of the current index.
    bool FindKey(const Params& values);
    // First row at or after the key on the current index; the last row when
    // there is none after it.
    void FindNearest(const Params& values);
    // First row in index order whose fields hold the values.
    bool Locate(const QStringList& fields, const Params& values, LocateOptions options = {});
    bool Locate(const QString& fieldList, const Params& values, LocateOptions options = {});
    // Moves to the first row from the current one (included) in index order,
    // inside the range and filter, whose text field contains the text,
    // upper-cased on both sides (locale-aware); the field is the lookup
    // table's when a lookup is given. One statement, however far the row
    // is. False when no row does, and the cursor stays.
    bool FindContaining(const QString& field, const QString& text, const TextLookup* lookup = nullptr);
    // Rows whose current-index key lies between start and end (both included,
    // each on as many leading fields as it has values); moves to the first.
    void SetRange(const Params& start, const Params& end);
    void CancelRange();
    bool RangeActive() const { return rangeActive_; }

    // The filter as text (see ParseFilter); Filtered switches it on and off.
    void SetFilterText(const QString& text);
    const QString& FilterText() const { return filterText_; }
    void SetFilter(const FilterExpr& filter);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    Bookmark GetBookmark() const;
    bool GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark);

    int FieldCount() const;
    // Throws UnknownField.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const;
    Field FieldByName(const QString& name) { return Field(this, FieldIndex(name)); }
    Field Fields(int index) { return Field(this, index); }
    const Value& ValueAt(int index) const;
    void SetValueAt(int index, const Value& value);
    // The hidden row identity of the current row; 0 when there is none.
    std::int64_t RowId() const;

    // Locks and reads the current row again; throws the lock conflict code,
    // RecordChanged when the row is gone, NoCurrentRecord on an empty cursor.
    void Edit();
    // Starts a new row with every field empty.
    void Append();
    void Insert() { Append(); }
    // Writes the edited or new row. On failure the state stays (still locked
    // while editing) for the caller to cancel.
    void Post();
    void Cancel();
    // Deletes the current row (taking its lock for the moment); moves to the next.
    void Delete();
    // Removes every row of the table and moves to the (empty) start.
    void EmptyTable();

    // Rows appended inside a transaction are sent to the engine in batches
    // where it pays (a server: one round trip for many rows instead of one
    // a row), for a bulk writer that only appends. Post then keeps the row
    // and the batch goes when it is full, at FlushAppends, before anything of
    // this cursor that reads (a move, a field of the current row, its row id
    // or bookmark, an edit, Close) and before any other statement of the
    // connection, its commit and its end (Connection::FlushAppends). A
    // rollback drops what is kept. Elsewhere (SQLite, outside a transaction)
    // Post writes at once as always. Switching it off writes nothing: what
    // is kept goes at the next of those points.
    void SetBatchedAppends(bool on) { batchAppends_ = on; }
    bool BatchedAppends() const { return batchAppends_; }
    // Writes the kept rows in the order they were posted. A row that fails
    // throws its error (the same StoreError as Post would have): the rows
    // before it are written, it and the rows after it are not, and inside a
    // RecoverableWrite (as when they were posted) the transaction goes on.
    // A cursor that stood on a kept row then moves to the start (read when
    // the position is next used).
    void FlushAppends();
    // Rows posted and kept but not yet written.
    int QueuedAppends() const { return static_cast<int>(queued_.size()); }
    // Rows this cursor has inserted since it was opened (kept rows count once
    // written), for a caller that must tell how many of its appends stay.
    std::int64_t InsertedRows() const { return insertedRows_; }

private:
    friend class Field;
    // Pages through a copy of this cursor's index, range and filter with the
    // same key conditions (cursor_view.h).
    friend class CursorView;
    struct Row {
        std::int64_t rowId = 0;
        std::vector<Value> values;
        // A view's joined detail columns (CursorView::SetPageJoin); empty otherwise.
        std::vector<Value> joined;
    };
    struct KeyPart {
        QString expression;
        int column = -1; // -1: the row id
        bool descending = false;
    };
    enum class Direction { Forward, Backward };

    // Reads the first chunk rows and stands on the first row (First does so
    // with a walk's first batch).
    void Rewind(int chunk);
    // Reads the last chunk rows and stands on the last row.
    void ReadLast(int chunk);
    // Notes a move to either end, read by Settle when the position is used.
    void MovePending(PendingMove move, int chunk);
    void Settle() const {
        if (pending_ != PendingMove::None || !queued_.empty())
            ReadPending();
    }
    void ReadPending() const;
    // The first batch when the cursor opens or its range or filter changes:
    // such a cursor is mostly sought, ranged again or shown in a list, which
    // pages through a view of its own; a walk from there grows its batches.
    static constexpr int kSettleChunk = 8;
    // Also writes the rows kept by batched appends before a browsing cursor
    // is used (ThrowIfInactive alone does not).
    void RequireActive() const;
    void ThrowIfInactive() const;
    void CheckBrowseMode();
    void RebuildBase();
    // FilterToSql of the filter, its text kept with the layout.
    QString FilterSql(Params& params) const;
    // Sets the order and key of the index (its range dropped) without moving.
    void UseIndex(const QString& index);
    QString OrderBy(Direction direction) const;
    // Lexicographic comparison on the key parts in index order.
    QString KeyCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                         bool inclusive, Params& params) const;
    // KeyCondition for a key taken from a row inside the range: the leading
    // fields the range holds to one value are left out, because the engines
    // seek an index past an equal prefix only when the comparison starts
    // after it.
    QString RowKeyCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                            bool inclusive, Params& params) const;
    static QString RowValueCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                                     bool inclusive, Params& params);
    // Up to limit rows before the key (or at it), nearest first, inside the
    // range, filter and extra condition: a select whose arms each seek the
    // index. Empty where KeyCondition's one comparison seeks it (no key field
    // can be null) or cannot be split (a descending field, a null key value).
    // keysOnly returns the row id and the index fields alone.
    QString BeforeSelect(const std::vector<Value>& values, bool inclusive, bool keysOnly, const QString& extraCondition,
                         const Params& extraParams, int limit, Params& params) const;
    std::vector<Value> KeyValues(const Row& row) const;
    // sorted: the rows read are ordered by a sort, not by walking the index
    // (Dialect::SortedOrderTerm).
    std::vector<Row> Fetch(Direction direction, const Row* from, bool inclusive, int limit,
                           const QString& extraCondition = {}, const Params& extraParams = {}, bool sorted = false);
    // What follows the select list of a read in the cursor's order: the
    // filter, the rows after (or from) from, the extra condition, the order
    // and the limit; appends their values to params in that order.
    QString WhereOrderLimit(Direction direction, const Row* from, bool inclusive, int limit,
                            const QString& extraCondition, const Params& extraParams, Params& params,
                            bool sorted = false) const;
    // The WHERE clause of WhereOrderLimit (empty without conditions).
    QString WhereOf(Direction direction, const Row* from, bool inclusive, const QString& extraCondition,
                    const Params& extraParams, Params& params) const;
    // A one-row Fetch in index order on a unique index whose engine index
    // holds its fields alone (Dialect::UniqueIndexHoldsRowId): read in the
    // order of the fields only, which the index gives as it is, the engine
    // stops at the first row that qualifies. Only a key with an empty field
    // can tie with another row; MayTie then leaves the read to the whole order.
    enum class FieldsOrderRead { Found, None, MayTie };
    bool ReadsOneRowByIndexFields() const;
    FieldsOrderRead FetchOneByIndexFields(Direction direction, const Row* from, bool inclusive,
                                          const QString& extraCondition, const Params& extraParams, Row* row);
    // FindContaining through a lookup, first over the next nearRows
    // rows from from (the start when null), each row's lookup row found by
    // its key. Found: the cursor stands on the match. NoneNear: lastNear
    // holds the key of the last row looked at, after which the search goes on.
    enum class NearMatch { Found, NoneNear, EndReached };
    static constexpr int kNearLookupRows = 128;
    NearMatch FindNearLookupMatch(const Row* from, const QString& lookupTable, const QString& key,
                                  const QString& lookupKey, const QString& matches, const Value& needle, int nearRows,
                                  Row* lastNear);
    // forEdit: the read of an edit under its record lock (Dialect::LockedRead).
    bool ReadRow(std::int64_t rowId, Row* row, bool forEdit = false);
    void PlaceSingle(Row row);
    // The buffer as one row to fill in place (its storage reused).
    Row& ReuseSingle();
    void ReadColumns(Statement& statement, Row& row) const;
    // SELECT of the row id and the quoted columns from the table.
    QString SelectOf(const QStringList& quoted) const;
    // Where a column stands in a select's result (1 = the row id).
    int ResultPosition(int column) const;
    void SetEmpty();
    void LockCurrent();
    [[noreturn]] void ThrowLocked(const LockHolder& holder) const;
    void UnlockRow(std::int64_t rowId);
    const Value& CurrentValue(int index) const;

    Connection* connection_;
    QString table_;
    QString schema_ = QStringLiteral("main");
    QString indexName_;
    std::shared_ptr<const TableDef> defHolder_; // keeps def_ valid while open
    // The layout the cursor opened on, whose texts its statements reuse;
    // null while closed.
    std::shared_ptr<const TableLayout> layout_;
    const TableDef* def_ = nullptr;
    QHash<QString, int> fieldIndex_;
    std::vector<KeyPart> keyParts_; // index fields then the row id
    // SQL pieces fixed while the cursor is open.
    QString tableSql_;
    QString selectFrom_;
    // A statement text with the connection's cached statement for it.
    struct CachedSql {
        QString sql;
        StatementRef ref;
    };
    CachedSql readRow_;
    CachedSql lockedReadRow_;
    QString orderBy_[2];
    QStringList quotedColumns_;
    // The columns a view's selects return after the row id, in ascending
    // order; empty: every column of the table. The others read as null, and
    // a row's values end with the last of them.
    std::vector<int> readColumns_;
    // A view's page join (CursorView::SetPageJoin): the last joinedColumns_
    // columns of its selects are the joined ones. Never set on a cursor of
    // its own.
    int joinedColumns_ = 0;
    QHash<int, CachedSql> seekSql_; // FindKey statements by key length
    // Update statement of the fields last written; an edit loop writes the same ones.
    std::vector<bool> updateShape_;
    CachedSql update_;
    CursorState state_ = CursorState::Inactive;

    bool rangeActive_ = false;
    Params rangeStart_;
    Params rangeEnd_;
    QString filterText_;
    FilterExpr filter_;
    bool filtered_ = false;
    QString baseCondition_;
    Params baseParams_;
    // Leading index fields that the range holds to one value.
    size_t pinnedParts_ = 0;

    std::vector<Row> buffer_;
    PendingMove pending_ = PendingMove::None;
    int pendingChunk_ = 0;
    int pos_ = -1;
    bool bufferAtStart_ = false;
    bool bufferAtEnd_ = false;
    bool bof_ = true;
    bool eof_ = true;
    int nextChunk_ = 32;

    std::vector<Value> edit_;
    std::vector<bool> modified_;
    std::int64_t lockedRow_ = 0;

    // ---- Batched appends (cursor_append_batch.cpp) ----
    // The insert of one shape of row (which fields are set, which are
    // numbered by the engine): its one-row statement, and the parts that a
    // statement of several rows repeats.
    struct InsertShape {
        CachedSql single;
        QString head;  // "INSERT INTO t (a, b) VALUES "
        QString tuple; // "(?, ?)"
        QString tail;  // " RETURNING ..."
        int parameters = 0;
        bool batchable = false;
        // Columns the engine numbers, returned after the row id.
        std::vector<int> autoColumns;
        // Statements of 2^k rows, by k.
        QHash<int, CachedSql> multi;
        // The same without the RETURNING list, for rows whose returned
        // values nobody reads.
        QHash<int, CachedSql> multiSilent;
    };
    struct QueuedAppend {
        InsertShape* shape;
        Params params;
    };
    // The row id of the current row while it is kept, not yet written; the
    // engines that batch (servers) number rows from 1.
    static constexpr std::int64_t kQueuedRowId = std::numeric_limits<std::int64_t>::min();
    InsertShape& ShapeOf(const QByteArray& shape);
    // Runs the insert of one row; on success fills its row id and, in
    // values (the row's fields), the numbered columns.
    void InsertOne(InsertShape& shape, const Params& params, std::vector<Value>& values, std::int64_t& rowId);
    // Whether Post keeps a row of this shape for a batch.
    bool KeepsAppend(const InsertShape& shape) const;
    // Writes rows [begin, end) of the kept ones (all of one shape) with one
    // statement; as InsertOne for the last of them. Without returning, the
    // statement returns nothing: lastValues stay as they are, and lastRowId
    // is the row id where the dialect TellsInsertedRowId.
    void InsertMany(const std::vector<QueuedAppend>& rows, size_t begin, size_t end, std::vector<Value>& lastValues,
                    std::int64_t& lastRowId, bool returning = true);
    // Rows of one batch; a statement writes at most this many.
    static constexpr size_t kAppendBatchRows = 256;
    void WriteQueued(std::vector<QueuedAppend> rows, bool recoverable);
    // A rollback or the connection's end: the kept rows are gone.
    void DropQueued() noexcept;
    friend class Connection;
    // By the fields they write; kept rows point at them.
    std::unordered_map<QByteArray, std::unique_ptr<InsertShape>> insertShapes_;
    bool batchAppends_ = false;
    std::vector<QueuedAppend> queued_;
    // The kept rows were posted inside a RecoverableWrite.
    bool queuedRecoverable_ = false;
    std::int64_t insertedRows_ = 0;
};

} // namespace orvel::store
