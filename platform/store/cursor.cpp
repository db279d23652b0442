/*
 * Opens and closes a table cursor, sets its index order, keeps bookmarks and gives access to the
 * values of the current row. A Field holds just a cursor pointer and a column index: reads of its
 * value go through ValueAt to the edit buffer or the row buffer, writes through SetValueAt to the
 * edit buffer. Open takes its texts from the connection's shared layout, sets the order and leaves
 * the first read pending until Settle needs a position. Connection, table and schema are chosen
 * before Open, since changing one closes the cursor.
 */
#include "platform/store/cursor.h"

#include "platform/store/store_error.h"
#include "platform/store/store_logging.h"

#include <exception>

namespace orvel::store {

namespace {
// CurrentValue returns a reference, so the null it gives when there is no row must outlive the
// call.
const Value kNull;
} // namespace

// ---- Field ----

const QString& Field::Name() const {
    return cursor_->Definition().columns[index_].name;
}
ColumnType Field::Type() const {
    return cursor_->Definition().columns[index_].type;
}
bool Field::IsNull() const {
    return cursor_->ValueAt(index_).IsNull();
}
std::int32_t Field::AsInteger() const {
    // Keeps the low 32 bits: 4294967297 reads as 1. Use AsLargeInt for values that may exceed the
    // range.
    return static_cast<std::int32_t>(cursor_->ValueAt(index_).ToInt());
}
std::int64_t Field::AsLargeInt() const {
    return cursor_->ValueAt(index_).ToInt();
}
double Field::AsFloat() const {
    return cursor_->ValueAt(index_).ToDouble();
}
bool Field::AsBoolean() const {
    // Any nonzero number counts as true, so -1 does as well as 1.
    return cursor_->ValueAt(index_).ToInt() != 0;
}
int Field::AsDate() const {
    return static_cast<int>(cursor_->ValueAt(index_).ToInt());
}
double Field::AsDateTime() const {
    return cursor_->ValueAt(index_).ToDouble();
}
QByteArray Field::AsBytes() const {
    return cursor_->ValueAt(index_).Bytes();
}
const Value& Field::AsValue() const {
    return cursor_->ValueAt(index_);
}

QString Field::AsString() const {
    const Value& value = cursor_->ValueAt(index_);
    // A date is stored as a day number, which ToString would not show as a date. Day and month
    // have no leading zero: 5.3.2024. A null date takes the plain path below.
    if (Type() == ColumnType::Date && !value.IsNull())
        return DateOfDayNumber(static_cast<int>(value.ToInt())).toString(QStringLiteral("d.M.yyyy"));
    return value.ToString();
}

// Like the other setters, only wraps the value; SetValueAt checks the state and converts to the
// column's type.
void Field::SetInteger(std::int64_t value) {
    cursor_->SetValueAt(index_, Value(value));
}
void Field::SetFloat(double value) {
    cursor_->SetValueAt(index_, Value(value));
}
void Field::SetString(const QString& value) {
    cursor_->SetValueAt(index_, Value(value));
}
void Field::SetBoolean(bool value) {
    cursor_->SetValueAt(index_, Value(value));
}
void Field::SetDate(int dayNumber) {
    cursor_->SetValueAt(index_, DayValue(dayNumber));
}
void Field::SetDateTime(double days) {
    cursor_->SetValueAt(index_, Value(days));
}
void Field::SetBytes(const QByteArray& data) {
    cursor_->SetValueAt(index_, Value::Blob(data));
}
void Field::SetValue(const Value& value) {
    cursor_->SetValueAt(index_, value);
}
void Field::Clear() {
    cursor_->SetValueAt(index_, Value());
}

// ---- Cursor ----

Cursor::Cursor(Connection* connection) : connection_(connection) {}

Cursor::~Cursor() {
    try {
        Close();
    } catch (const StoreError& error) {
        // A destructor must not throw. Only rows kept by batched appends can
        // fail here; a caller that must know flushes them itself.
        qCWarning(lcStore) << "Rows appended to" << table_ << "could not be written:" << error.message();
    } catch (...) {
        qCWarning(lcStore) << "Closing the cursor of" << table_ << "failed";
    }
}

void Cursor::SetConnection(Connection* connection) {
    // Closing comes first because the locks are released through the old connection. If it throws,
    // the old connection stays set although the cursor is closed.
    Close();
    connection_ = connection;
}

void Cursor::SetTableName(const QString& table) {
    Close();
    table_ = table;
}

void Cursor::SetSchemaName(const QString& schema) {
    Close();
    schema_ = schema;
}

// Checks the state alone and leaves kept rows queued, unlike RequireActive.
void Cursor::ThrowIfInactive() const {
    if (state_ == CursorState::Inactive)
        throw StoreError(ErrorCode::TableClosed, QStringLiteral("Table %1 is not open").arg(table_));
}

// May write to the database although it is const, so a plain field read can throw the error of an
// earlier append. In insert state nothing is flushed, which lets a batch grow while the next row
// is filled.
void Cursor::RequireActive() const {
    ThrowIfInactive();
    // Whatever a browsing cursor does next may read the rows it has posted.
    if (state_ == CursorState::Browse && !queued_.empty())
        const_cast<Cursor*>(this)->FlushAppends();
}

const TableDef& Cursor::Definition() const {
    if (def_ == nullptr)
        throw StoreError(ErrorCode::TableClosed, QStringLiteral("Table %1 is not open").arg(table_));
    // The reference, and the names taken from it, must not be used after Close, which gives up the
    // cursor's hold on the definition.
    return *def_;
}

bool Cursor::Exists() const {
    if (connection_ == nullptr || !connection_->IsOpen() || table_.isEmpty())
        return false;
    return connection_->TableExists(table_, schema_);
}

void Cursor::Open() {
    if (Active())
        return;
    if (connection_ == nullptr || !connection_->IsOpen())
        throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    const std::shared_ptr<const TableLayout> layout = connection_->SharedLayout(table_, schema_);
    defHolder_ = layout->definition;
    def_ = defHolder_.get();
    layout_ = layout;
    // Shared copies of the connection's text: nothing is built here.
    fieldIndex_ = layout->fieldIndex;
    tableSql_ = layout->table;
    // Kept rows hold raw pointers to these shapes, so none may be queued when the map is cleared;
    // Close flushes them before a reopen.
    insertShapes_.clear();
    insertedRows_ = 0;
    quotedColumns_ = layout->quotedColumns;
    selectFrom_ = layout->selectAll;
    readRow_ = CachedSql{layout->readRow, {}};
    lockedReadRow_ = CachedSql{layout->lockedReadRow, {}};
    updateShape_.clear();
    update_ = CachedSql{};
    // UseIndex stores the name again once the index is found. After a failed open it stays empty,
    // so the next Open takes the default order unless a name is set again.
    const QString index = indexName_;
    indexName_.clear();
    state_ = CursorState::Browse;
    try {
        // A filter set while the cursor was closed applies from the first row.
        if (filter_.IsEmpty() && !filterText_.isEmpty())
            filter_ = ParseFilter(filterText_, *def_);
        UseIndex(index);
        MovePending(PendingMove::First, kSettleChunk);
    } catch (...) {
        // Back to inactive, so that Active tells the truth and a later Open starts over instead of
        // returning early.
        state_ = CursorState::Inactive;
        def_ = nullptr;
        defHolder_.reset();
        layout_.reset();
        throw;
    }
}

QString Cursor::SelectOf(const QStringList& quoted) const {
    // The three-argument arg replaces all markers in one pass, so a column name containing %3 is
    // not itself replaced, as it would be with chained calls.
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(connection_->dialect().RowId(), quoted.join(QStringLiteral(", ")), tableSql_);
}

// An edit in progress is dropped, not posted: a caller that wants it kept calls Post first.
void Cursor::Close() {
    if (state_ == CursorState::Inactive)
        return;
    // The cursor closes either way; a failure of its kept rows is told after.
    std::exception_ptr unwritten;
    // The flush runs while the state, table and layout are still in place; the steps below take
    // them away.
    try {
        FlushAppends();
    } catch (...) {
        unwritten = std::current_exception();
    }
    if (lockedRow_ != 0)
        UnlockRow(lockedRow_);
    if (connection_ != nullptr && connection_->IsOpen())
        connection_->driver().UnlockAll(this);
    state_ = CursorState::Inactive;
    def_ = nullptr;
    defHolder_.reset();
    layout_.reset();
    pending_ = PendingMove::None;
    buffer_.clear();
    pos_ = -1;
    // Both ends are set, so a loop running until Eof stops at once on a closed cursor.
    bof_ = eof_ = true;
    edit_.clear();
    modified_.clear();
    // Thrown last, when locks and buffers are already released; calling Close again then does
    // nothing.
    if (unwritten)
        std::rethrow_exception(unwritten);
}

QStringList Cursor::IndexFields() const {
    QStringList fields;
    for (const KeyPart& part : keyParts_) {
        // The closing row id part has column -1 and is no field of the index.
        if (part.column >= 0)
            fields << def_->columns[part.column].name;
    }
    return fields;
}

void Cursor::SetIndexName(const QString& index) {
    if (!Active()) {
        // The name is not checked here; an unknown index makes Open throw.
        indexName_ = index;
        return;
    }
    CheckBrowseMode();
    // The current row is kept: it must be known before the order changes.
    Settle();
    // This drops an active range even when the same index is named again, so set the index before
    // the range.
    UseIndex(index);
    if (pos_ >= 0) {
        Row row;
        // The row is found by its id, which does not depend on the order. If it has been deleted
        // meanwhile, the cursor goes to the first row.
        if (ReadRow(buffer_[pos_].rowId, &row)) {
            PlaceSingle(std::move(row));
            return;
        }
    }
    First();
}

void Cursor::UseIndex(const QString& index) {
    // Built aside, so an unknown index or field throws with the old order still intact. Without a
    // name and a primary index it ends up holding the row id alone.
    std::vector<KeyPart> parts;
    if (!index.isEmpty() || def_->PrimaryIndex() != nullptr) {
        const IndexDef* found = def_->FindIndex(index);
        if (found == nullptr)
            throw StoreError(ErrorCode::General, QStringLiteral("Index %1 not found on %2").arg(index, table_));
        for (const IndexField& field : found->fields) {
            const int column = def_->ColumnIndex(field.name);
            if (column < 0)
                throw StoreError(ErrorCode::UnknownField, QStringLiteral("Field %1 not found").arg(field.name));
            parts.push_back(KeyPart{quotedColumns_.at(column), column, field.descending});
        }
    }
    // The row id breaks ties: two rows with the same key and ids 7 and 9 always come in that
    // order, so reading on after a row neither skips nor repeats one.
    parts.push_back(KeyPart{connection_->dialect().RowId(), -1, false});
    keyParts_ = std::move(parts);
    indexName_ = index;
    // These statements are stored by key length alone, so one built for two fields of the old
    // index would be taken for two fields of the new one.
    seekSql_.clear();
    if (layout_) {
        // The index's fields are the layout's: the order is the same at every open.
        orderBy_[0] = layout_->Text(QStringLiteral("order\n") + index, [this] { return OrderBy(Direction::Forward); });
        orderBy_[1] =
            layout_->Text(QStringLiteral("order desc\n") + index, [this] { return OrderBy(Direction::Backward); });
    } else {
        orderBy_[0] = OrderBy(Direction::Forward);
        orderBy_[1] = OrderBy(Direction::Backward);
    }
    // A range belongs to the index it was set on.
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    RebuildBase();
}

void Cursor::CheckBrowseMode() {
    RequireActive();
    // If Post throws, the caller's move does not happen and the edit stays open.
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        Post();
}

Bookmark Cursor::GetBookmark() const {
    // Kept rows are written first, so the bookmark gets a real row id and not kQueuedRowId. A
    // closed cursor gives an invalid bookmark.
    Settle();
    if (pos_ < 0)
        return Bookmark{};
    return Bookmark{buffer_[pos_].rowId, true};
}

bool Cursor::GotoBookmark(const Bookmark& bookmark) {
    // An open edit is posted even if the bookmark then proves invalid; the position changes only
    // when the row is found.
    CheckBrowseMode();
    Row row;
    if (!bookmark.valid || !ReadRow(bookmark.rowId, &row))
        return false;
    PlaceSingle(std::move(row));
    return true;
}

bool Cursor::BookmarkValid(const Bookmark& bookmark) {
    RequireActive();
    Row row;
    // Reads the row from the table into a local one, so neither the position nor an open edit is
    // touched.
    return bookmark.valid && ReadRow(bookmark.rowId, &row);
}

int Cursor::FieldCount() const {
    return def_ == nullptr ? 0 : static_cast<int>(def_->columns.size());
}

int Cursor::FieldIndex(const QString& name) const {
    RequireActive();
    auto found = fieldIndex_.constFind(name);
    // The exact spelling wins; otherwise "Name" is tried as "NAME".
    if (found == fieldIndex_.constEnd())
        found = fieldIndex_.constFind(name.toUpper());
    if (found == fieldIndex_.constEnd())
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("%1: Field '%2' not found").arg(table_, name));
    return *found;
}

bool Cursor::HasField(const QString& name) const {
    return fieldIndex_.contains(name) || fieldIndex_.contains(name.toUpper());
}

const Value& Cursor::CurrentValue(int index) const {
    // While editing, the buffer is read without Settle, so unsaved values are seen and kept rows
    // stay queued.
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        return edit_[static_cast<size_t>(index)];
    Settle();
    if (pos_ < 0)
        return kNull;
    return buffer_[pos_].values[static_cast<size_t>(index)];
}

const Value& Cursor::ValueAt(int index) const {
    RequireActive();
    // Checked here because CurrentValue indexes its vectors without a check.
    if (index < 0 || index >= FieldCount())
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("%1: no field at %2").arg(table_).arg(index));
    return CurrentValue(index);
}

void Cursor::SetValueAt(int index, const Value& value) {
    RequireActive();
    if (state_ != CursorState::Edit && state_ != CursorState::Insert)
        throw StoreError(ErrorCode::NotEditing, QStringLiteral("%1: not in edit or insert mode").arg(table_));
    if (index < 0 || index >= FieldCount())
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("%1: no field at %2").arg(table_).arg(index));
    // Conversion comes before the flag: if it throws, both the old value and its modified mark
    // stay. Setting an equal value still marks the field.
    edit_[static_cast<size_t>(index)] = CoerceToColumn(value, def_->columns[index]);
    modified_[static_cast<size_t>(index)] = true;
}

std::int64_t Cursor::RowId() const {
    // A new row has no id until it is written, so 0 here does not mean that the table is empty.
    if (state_ == CursorState::Insert)
        return 0;
    Settle();
    if (pos_ < 0)
        return 0;
    return buffer_[pos_].rowId;
}

} // namespace orvel::store
