#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>

namespace orvel::store {

namespace {
constexpr int kFirstChunk = 128;
constexpr int kMaxChunk = 2048;
const Value kNull;

bool IsTextColumn(const ColumnDef& column) {
    return column.type == ColumnType::Text || column.type == ColumnType::Memo;
}
} // namespace

// ---- Field ----

const QString& Field::Name() const {
    return cursor_->Definition().columns[index_].name;
}
ColumnType Field::Type() const {
    return cursor_->Definition().columns[index_].type;
}
bool Field::IsNull() const {
    return cursor_->ValueAt(index_).isNull();
}
std::int32_t Field::AsInteger() const {
    return static_cast<std::int32_t>(cursor_->ValueAt(index_).toInt());
}
std::int64_t Field::AsLargeInt() const {
    return cursor_->ValueAt(index_).toInt();
}
double Field::AsFloat() const {
    return cursor_->ValueAt(index_).toDouble();
}
bool Field::AsBoolean() const {
    return cursor_->ValueAt(index_).toInt() != 0;
}
int Field::AsDate() const {
    return static_cast<int>(cursor_->ValueAt(index_).toInt());
}
double Field::AsDateTime() const {
    return cursor_->ValueAt(index_).toDouble();
}
QByteArray Field::AsBytes() const {
    return cursor_->ValueAt(index_).bytes();
}
const Value& Field::AsValue() const {
    return cursor_->ValueAt(index_);
}

QString Field::AsString() const {
    const Value& value = cursor_->ValueAt(index_);
    if (Type() == ColumnType::Date && !value.isNull())
        return DateOfDayNumber(static_cast<int>(value.toInt())).toString(QStringLiteral("d.M.yyyy"));
    return value.toString();
}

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
    cursor_->SetValueAt(index_, dayNumber == 0 ? Value() : Value(dayNumber));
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
    } catch (...) {
    }
}

void Cursor::SetConnection(Connection* connection) {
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

void Cursor::RequireActive() const {
    if (state_ == CursorState::Inactive)
        throw StoreError(ErrorCode::TableClosed, QStringLiteral("Table %1 is not open").arg(table_));
}

const TableDef& Cursor::Definition() const {
    if (def_ == nullptr)
        throw StoreError(ErrorCode::TableClosed, QStringLiteral("Table %1 is not open").arg(table_));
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
    defHolder_ = connection_->SharedDefinition(table_, schema_);
    def_ = defHolder_.get();
    fieldIndex_.clear();
    for (int i = 0; i < def_->columns.size(); ++i)
        fieldIndex_.insert(def_->columns[i].name.toUpper(), i);
    const Dialect& d = connection_->dialect();
    tableSql_ = d.Table(schema_, table_);
    insertSql_.clear();
    quotedColumns_.clear();
    for (const ColumnDef& column : def_->columns)
        quotedColumns_ << d.Quote(column.name);
    selectFrom_ =
        QStringLiteral("SELECT %1, %2 FROM %3").arg(d.RowId(), quotedColumns_.join(QStringLiteral(", ")), tableSql_);
    readRow_ = CachedSql{selectFrom_ + QStringLiteral(" WHERE ") + d.RowId() + QStringLiteral(" = ?"), {}};
    updateShape_.clear();
    update_ = CachedSql{};
    const QString index = indexName_;
    indexName_.clear();
    state_ = CursorState::Browse;
    try {
        SetIndexName(index);
        First();
    } catch (...) {
        state_ = CursorState::Inactive;
        def_ = nullptr;
        defHolder_.reset();
        throw;
    }
}

void Cursor::Close() {
    if (state_ == CursorState::Inactive)
        return;
    if (lockedRow_ != 0)
        UnlockRow(lockedRow_);
    if (connection_ != nullptr && connection_->IsOpen())
        connection_->driver().UnlockAll(this);
    state_ = CursorState::Inactive;
    def_ = nullptr;
    defHolder_.reset();
    buffer_.clear();
    pos_ = -1;
    bof_ = eof_ = true;
    edit_.clear();
    modified_.clear();
}

QStringList Cursor::IndexFields() const {
    QStringList fields;
    for (const KeyPart& part : keyParts_) {
        if (part.column >= 0)
            fields << def_->columns[part.column].name;
    }
    return fields;
}

void Cursor::SetIndexName(const QString& index) {
    if (!Active()) {
        indexName_ = index;
        return;
    }
    CheckBrowseMode();
    std::vector<KeyPart> parts;
    if (!index.isEmpty() || def_->PrimaryIndex() != nullptr) {
        const IndexDef* found = def_->FindIndex(index);
        if (found == nullptr)
            throw StoreError(ErrorCode::General, QStringLiteral("Index %1 not found on %2").arg(index, table_));
        for (const IndexField& field : found->fields) {
            const int column = def_->ColumnIndex(field.name);
            if (column < 0)
                throw StoreError(ErrorCode::UnknownField, QStringLiteral("Field %1 not found").arg(field.name));
            parts.push_back(KeyPart{quotedColumns_[column], column, field.descending});
        }
    }
    parts.push_back(KeyPart{connection_->dialect().RowId(), -1, false});
    keyParts_ = std::move(parts);
    indexName_ = index;
    seekSql_.clear();
    orderBy_[0] = OrderBy(Direction::Forward);
    orderBy_[1] = OrderBy(Direction::Backward);
    // A range belongs to the index it was set on.
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    RebuildBase();
    if (pos_ >= 0) {
        Row row;
        if (ReadRow(buffer_[pos_].rowId, &row)) {
            PlaceSingle(std::move(row));
            return;
        }
    }
    First();
}

void Cursor::CheckBrowseMode() {
    RequireActive();
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        Post();
}

QString Cursor::OrderBy(Direction direction) const {
    QStringList parts;
    for (const KeyPart& part : keyParts_) {
        const bool descending = part.descending != (direction == Direction::Backward);
        parts << connection_->dialect().OrderTerm(part.expression, descending);
    }
    return parts.join(QStringLiteral(", "));
}

void Cursor::RebuildBase() {
    seekSql_.clear();
    QStringList conditions;
    Params params;
    if (rangeActive_) {
        std::vector<KeyPart> indexParts(keyParts_.begin(), keyParts_.end() - 1);
        const auto prefix = [&](const Params& values) {
            std::vector<KeyPart> parts(indexParts.begin(),
                                       indexParts.begin() + std::min<size_t>(values.size(), indexParts.size()));
            std::vector<Value> coerced;
            for (size_t i = 0; i < parts.size(); ++i)
                coerced.push_back(CoerceToColumn(values[static_cast<int>(i)], def_->columns[parts[i].column]));
            return std::make_pair(parts, coerced);
        };
        auto [startParts, startValues] = prefix(rangeStart_);
        auto [endParts, endValues] = prefix(rangeEnd_);
        if (startValues == endValues && startParts.size() == endParts.size()) {
            for (size_t i = 0; i < startParts.size(); ++i) {
                conditions << connection_->dialect().NullSafeEqual(startParts[i].expression);
                params << startValues[i];
            }
        } else {
            if (!startParts.empty())
                conditions << KeyCondition(startParts, startValues, true, true, params);
            if (!endParts.empty())
                conditions << KeyCondition(endParts, endValues, false, true, params);
        }
    }
    if (filtered_ && !filter_.IsEmpty())
        conditions << FilterToSql(filter_, *def_, connection_->dialect(), params);
    baseCondition_ = conditions.isEmpty()
                         ? QString()
                         : QLatin1Char('(') + conditions.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    baseParams_ = params;
}

// after = true: rows after the values in index order; false: rows before.
QString Cursor::KeyCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                             bool inclusive, Params& params) const {
    // Row values compare null as unknown: usable only when no null can lie on
    // the wanted side (nulls sort first, so only "after" a non-null key, or on
    // columns that cannot be null).
    bool simple = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool neverNull = parts[i].column < 0 || def_->columns[parts[i].column].notNull;
        if (parts[i].descending || values[i].isNull() || (!after && !neverNull))
            simple = false;
    }
    if (simple) {
        // Row values let the engine walk the index from the key.
        QStringList names;
        QStringList marks;
        for (size_t i = 0; i < parts.size(); ++i) {
            names << parts[i].expression;
            marks << QStringLiteral("?");
            params << values[i];
        }
        const QString op = after ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                 : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
        if (parts.size() == 1)
            return QStringLiteral("%1 %2 ?").arg(names.front(), op);
        return QStringLiteral("(%1) %2 (%3)")
            .arg(names.join(QStringLiteral(", ")), op, marks.join(QStringLiteral(", ")));
    }
    // Nulls sort first in ascending order; spell the comparison out field by field.
    QStringList alternatives;
    for (size_t i = 0; i < parts.size(); ++i) {
        QStringList terms;
        for (size_t j = 0; j < i; ++j) {
            terms << connection_->dialect().NullSafeEqual(parts[j].expression);
            params << values[j];
        }
        const KeyPart& part = parts[i];
        const Value& v = values[i];
        const bool greater = after != part.descending; // the field must be greater in value order
        QString term;
        if (v.isNull()) {
            term = greater ? part.expression + QStringLiteral(" IS NOT NULL") : QStringLiteral("0 = 1");
        } else if (greater) {
            term = part.expression + QStringLiteral(" > ?");
            params << v;
        } else {
            term = QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(part.expression);
            params << v;
        }
        terms << term;
        alternatives << terms.join(QStringLiteral(" AND "));
    }
    if (inclusive) {
        QStringList terms;
        for (size_t j = 0; j < parts.size(); ++j) {
            terms << connection_->dialect().NullSafeEqual(parts[j].expression);
            params << values[j];
        }
        alternatives << terms.join(QStringLiteral(" AND "));
    }
    return QLatin1Char('(') + alternatives.join(QStringLiteral(") OR (")) + QLatin1Char(')');
}

std::vector<Value> Cursor::KeyValues(const Row& row) const {
    std::vector<Value> values;
    values.reserve(keyParts_.size());
    for (const KeyPart& part : keyParts_)
        values.push_back(part.column < 0 ? Value(row.rowId) : row.values[part.column]);
    return values;
}

std::vector<Cursor::Row> Cursor::Fetch(Direction direction, const Row* from, bool inclusive, int limit,
                                       const QString& extraCondition, const Params& extraParams) {
    QStringList conditions;
    Params params;
    if (!baseCondition_.isEmpty()) {
        conditions << baseCondition_;
        params << baseParams_;
    }
    if (from != nullptr)
        conditions << KeyCondition(keyParts_, KeyValues(*from), direction == Direction::Forward, inclusive, params);
    if (!extraCondition.isEmpty()) {
        conditions << extraCondition;
        params << extraParams;
    }
    QString sql;
    sql.reserve(selectFrom_.size() + 256);
    sql += selectFrom_;
    if (!conditions.isEmpty()) {
        sql += QLatin1String(" WHERE (");
        sql += conditions.join(QLatin1String(") AND ("));
        sql += QLatin1Char(')');
    }
    sql += QLatin1String(" ORDER BY ");
    sql += orderBy_[direction == Direction::Forward ? 0 : 1];
    sql += QLatin1String(" LIMIT ");
    sql += QString::number(limit);

    StatementLease statement = connection_->Prepare(sql);
    statement.BindAll(params);
    std::vector<Row> rows;
    const int columns = static_cast<int>(def_->columns.size());
    while (statement->Step()) {
        Row row;
        row.rowId = statement->Column(0).toInt();
        row.values.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.values.push_back(statement->Column(i + 1));
        rows.push_back(std::move(row));
    }
    if (direction == Direction::Backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// Leaves row untouched when the row is gone.
bool Cursor::ReadRow(std::int64_t rowId, Row* row) {
    StatementLease statement = connection_->Prepare(readRow_.sql, readRow_.ref);
    statement->Bind(1, Value(rowId));
    if (!statement->Step())
        return false;
    row->rowId = rowId;
    ReadColumns(*statement, *row);
    return true;
}

// The table's columns follow the row id in every select of the cursor.
void Cursor::ReadColumns(Statement& statement, Row& row) const {
    const size_t columns = static_cast<size_t>(def_->columns.size());
    row.values.resize(columns);
    for (size_t i = 0; i < columns; ++i)
        row.values[i] = statement.Column(static_cast<int>(i) + 1);
}

void Cursor::SetEmpty() {
    buffer_.clear();
    pos_ = -1;
    bufferAtStart_ = bufferAtEnd_ = true;
    bof_ = eof_ = true;
}

Cursor::Row& Cursor::ReuseSingle() {
    buffer_.resize(1);
    pos_ = 0;
    bufferAtStart_ = bufferAtEnd_ = false;
    bof_ = eof_ = false;
    nextChunk_ = kFirstChunk;
    return buffer_.front();
}

void Cursor::PlaceSingle(Row row) {
    buffer_.clear();
    buffer_.push_back(std::move(row));
    pos_ = 0;
    bufferAtStart_ = bufferAtEnd_ = false;
    bof_ = eof_ = false;
    nextChunk_ = kFirstChunk;
}

void Cursor::First() {
    CheckBrowseMode();
    nextChunk_ = kFirstChunk;
    buffer_ = Fetch(Direction::Forward, nullptr, false, nextChunk_);
    if (buffer_.empty()) {
        SetEmpty();
        return;
    }
    bufferAtStart_ = true;
    bufferAtEnd_ = static_cast<int>(buffer_.size()) < nextChunk_;
    pos_ = 0;
    bof_ = true;
    eof_ = false;
}

void Cursor::Last() {
    CheckBrowseMode();
    nextChunk_ = kFirstChunk;
    buffer_ = Fetch(Direction::Backward, nullptr, false, nextChunk_);
    if (buffer_.empty()) {
        SetEmpty();
        return;
    }
    bufferAtEnd_ = true;
    bufferAtStart_ = static_cast<int>(buffer_.size()) < nextChunk_;
    pos_ = static_cast<int>(buffer_.size()) - 1;
    bof_ = false;
    eof_ = true;
}

void Cursor::Next() {
    CheckBrowseMode();
    if (pos_ < 0) {
        eof_ = true;
        return;
    }
    if (pos_ + 1 < static_cast<int>(buffer_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        return;
    }
    if (!bufferAtEnd_) {
        nextChunk_ = std::min(nextChunk_ * 4, kMaxChunk);
        std::vector<Row> rows = Fetch(Direction::Forward, &buffer_.back(), false, nextChunk_);
        if (!rows.empty()) {
            const bool atEnd = static_cast<int>(rows.size()) < nextChunk_;
            buffer_ = std::move(rows);
            pos_ = 0;
            bufferAtStart_ = false;
            bufferAtEnd_ = atEnd;
            bof_ = eof_ = false;
            return;
        }
        bufferAtEnd_ = true;
    }
    eof_ = true;
}

void Cursor::Prior() {
    CheckBrowseMode();
    if (pos_ < 0) {
        bof_ = true;
        return;
    }
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        return;
    }
    if (!bufferAtStart_) {
        nextChunk_ = std::min(nextChunk_ * 4, kMaxChunk);
        std::vector<Row> rows = Fetch(Direction::Backward, &buffer_.front(), false, nextChunk_);
        if (!rows.empty()) {
            const bool atStart = static_cast<int>(rows.size()) < nextChunk_;
            buffer_ = std::move(rows);
            pos_ = static_cast<int>(buffer_.size()) - 1;
            bufferAtEnd_ = false;
            bufferAtStart_ = atStart;
            bof_ = eof_ = false;
            return;
        }
        bufferAtStart_ = true;
    }
    bof_ = true;
}

bool Cursor::IsEmpty() const {
    return buffer_.empty();
}

std::int64_t Cursor::RecordCount() {
    RequireActive();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableSql_);
    if (!baseCondition_.isEmpty())
        sql += QStringLiteral(" WHERE ") + baseCondition_;
    const RowSet rows = connection_->Query(sql, baseParams_);
    return rows.rows.empty() ? 0 : rows.rows[0][0].toInt();
}

void Cursor::Refresh() {
    CheckBrowseMode();
    if (pos_ < 0) {
        First();
        return;
    }
    const Row current = buffer_[pos_];
    std::vector<Row> rows = Fetch(Direction::Forward, &current, true, kFirstChunk);
    if (rows.empty()) {
        Last();
        return;
    }
    const bool atEnd = static_cast<int>(rows.size()) < kFirstChunk;
    buffer_ = std::move(rows);
    pos_ = 0;
    bufferAtStart_ = false;
    bufferAtEnd_ = atEnd;
    bof_ = eof_ = false;
}

bool Cursor::FindKey(const Params& values) {
    CheckBrowseMode();
    const size_t count = std::min<size_t>(values.size(), keyParts_.size() - 1);
    if (count == 0)
        throw StoreError(ErrorCode::General, QStringLiteral("No key to seek on %1").arg(table_));
    // Seeks repeat with the same shape: keep the statement text per key length.
    CachedSql& seek = seekSql_[static_cast<int>(count)];
    QString& sql = seek.sql;
    if (sql.isEmpty()) {
        QStringList terms;
        for (size_t i = 0; i < count; ++i)
            terms << keyParts_[i].expression + QLatin1String(" = ?");
        sql = selectFrom_ + QStringLiteral(" WHERE ");
        if (!baseCondition_.isEmpty())
            sql += QLatin1Char('(') + baseCondition_ + QStringLiteral(") AND ");
        sql += QLatin1Char('(') + terms.join(QLatin1String(" AND ")) + QStringLiteral(") ORDER BY ") + orderBy_[0] +
               QStringLiteral(" LIMIT 1");
    }
    StatementLease statement = connection_->Prepare(sql, seek.ref);
    int slot = 1;
    for (const Value& value : baseParams_)
        statement->Bind(slot++, value);
    for (size_t i = 0; i < count; ++i)
        statement->Bind(slot++, CoerceToColumn(values[static_cast<int>(i)], def_->columns[keyParts_[i].column]));
    if (!statement->Step())
        return false;
    Row& row = ReuseSingle();
    row.rowId = statement->Column(0).toInt();
    ReadColumns(*statement, row);
    return true;
}

void Cursor::FindNearest(const Params& values) {
    CheckBrowseMode();
    const size_t count = std::min<size_t>(values.size(), keyParts_.size() - 1);
    if (count == 0)
        throw StoreError(ErrorCode::General, QStringLiteral("No key to seek on %1").arg(table_));
    std::vector<KeyPart> parts(keyParts_.begin(), keyParts_.begin() + static_cast<long>(count));
    std::vector<Value> coerced;
    for (size_t i = 0; i < count; ++i)
        coerced.push_back(CoerceToColumn(values[static_cast<int>(i)], def_->columns[parts[i].column]));
    Params params;
    const QString condition = KeyCondition(parts, coerced, true, true, params);
    std::vector<Row> rows = Fetch(Direction::Forward, nullptr, false, 1, condition, params);
    if (rows.empty()) {
        Last();
        return;
    }
    PlaceSingle(std::move(rows.front()));
}

bool Cursor::Locate(const QString& fieldList, const Params& values, LocateOptions options) {
    return Locate(SplitFieldList(fieldList), values, options);
}

bool Cursor::Locate(const QStringList& fields, const Params& values, LocateOptions options) {
    CheckBrowseMode();
    if (fields.size() != values.size())
        throw StoreError(ErrorCode::General,
                         QStringLiteral("Locate on %1 fields with %2 values").arg(fields.size()).arg(values.size()));
    const Dialect& d = connection_->dialect();
    QStringList terms;
    Params params;
    for (int i = 0; i < fields.size(); ++i) {
        const int index = FieldIndex(fields[i]);
        const ColumnDef& column = def_->columns[index];
        const QString& name = quotedColumns_[index];
        const Value value = CoerceToColumn(values[i], column);
        if (value.isNull()) {
            terms << name + QStringLiteral(" IS NULL");
        } else if (IsTextColumn(column) && (options.caseInsensitive || options.partialKey)) {
            QString text = value.toString();
            QString expression = name;
            if (options.caseInsensitive) {
                text = text.toUpper();
                expression = d.Upper(name);
            }
            if (options.partialKey) {
                terms << d.PrefixEquals(expression);
                params << Value(static_cast<std::int64_t>(text.size())) << Value(text);
            } else {
                terms << expression + QStringLiteral(" = ?");
                params << Value(text);
            }
        } else {
            terms << name + QStringLiteral(" = ?");
            params << value;
        }
    }
    std::vector<Row> rows = Fetch(Direction::Forward, nullptr, false, 1, terms.join(QStringLiteral(" AND ")), params);
    if (rows.empty())
        return false;
    PlaceSingle(std::move(rows.front()));
    return true;
}

void Cursor::SetRange(const Params& start, const Params& end) {
    CheckBrowseMode();
    rangeActive_ = true;
    rangeStart_ = start;
    rangeEnd_ = end;
    RebuildBase();
    First();
}

void Cursor::CancelRange() {
    RequireActive();
    if (!rangeActive_)
        return;
    CheckBrowseMode();
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    RebuildBase();
    First();
}

void Cursor::SetFilterText(const QString& text) {
    if (!Active()) {
        filterText_ = text;
        filter_ = FilterExpr();
        return;
    }
    FilterExpr parsed = ParseFilter(text, *def_);
    CheckBrowseMode();
    filterText_ = text;
    filter_ = std::move(parsed);
    if (filtered_) {
        RebuildBase();
        First();
    }
}

void Cursor::SetFilter(const FilterExpr& filter) {
    RequireActive();
    CheckBrowseMode();
    filterText_.clear();
    filter_ = filter;
    if (filtered_) {
        RebuildBase();
        First();
    }
}

void Cursor::SetFiltered(bool on) {
    if (!Active()) {
        filtered_ = on;
        return;
    }
    if (on == filtered_)
        return;
    CheckBrowseMode();
    if (on && filter_.IsEmpty() && !filterText_.isEmpty())
        filter_ = ParseFilter(filterText_, *def_);
    filtered_ = on;
    RebuildBase();
    First();
}

Bookmark Cursor::GetBookmark() const {
    if (pos_ < 0)
        return Bookmark{};
    return Bookmark{buffer_[pos_].rowId, true};
}

bool Cursor::GotoBookmark(const Bookmark& bookmark) {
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
    return bookmark.valid && ReadRow(bookmark.rowId, &row);
}

int Cursor::FieldCount() const {
    return def_ == nullptr ? 0 : static_cast<int>(def_->columns.size());
}

int Cursor::FieldIndex(const QString& name) const {
    RequireActive();
    const auto found = fieldIndex_.constFind(name.toUpper());
    if (found == fieldIndex_.constEnd())
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("%1: Field '%2' not found").arg(table_, name));
    return *found;
}

bool Cursor::HasField(const QString& name) const {
    return fieldIndex_.contains(name.toUpper());
}

const Value& Cursor::CurrentValue(int index) const {
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        return edit_[static_cast<size_t>(index)];
    if (pos_ < 0)
        return kNull;
    return buffer_[pos_].values[static_cast<size_t>(index)];
}

const Value& Cursor::ValueAt(int index) const {
    RequireActive();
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
    edit_[static_cast<size_t>(index)] = CoerceToColumn(value, def_->columns[index]);
    modified_[static_cast<size_t>(index)] = true;
}

std::int64_t Cursor::RowId() const {
    if (state_ == CursorState::Insert || pos_ < 0)
        return 0;
    return buffer_[pos_].rowId;
}

void Cursor::LockCurrent() {
    const std::int64_t rowId = buffer_[pos_].rowId;
    LockHolder holder;
    if (!connection_->driver().TryLockRow(schema_, table_, rowId, this, connection_->UserName(), &holder)) {
        throw StoreError(connection_->LockConflictCode(schema_),
                         QStringLiteral("Record locked by another user.\nTable: %1\nUser: %2")
                             .arg(holder.table.isEmpty() ? table_ : holder.table, holder.user));
    }
    lockedRow_ = rowId;
}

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
    if (pos_ < 0)
        throw StoreError(ErrorCode::NoCurrentRecord, QStringLiteral("%1: no current record").arg(table_));
    LockCurrent();
    const std::int64_t rowId = buffer_[pos_].rowId;
    bool found = false;
    try {
        // Another copy may have changed the row since it was read.
        found = ReadRow(rowId, &buffer_[pos_]);
    } catch (...) {
        UnlockRow(rowId);
        throw;
    }
    if (!found) {
        UnlockRow(rowId);
        throw StoreError(ErrorCode::RecordChanged,
                         QStringLiteral("%1: the record has been deleted by another user").arg(table_));
    }
    edit_ = buffer_[pos_].values;
    modified_.assign(edit_.size(), false);
    state_ = CursorState::Edit;
}

void Cursor::Append() {
    CheckBrowseMode();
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
        if (std::find(modified_.begin(), modified_.end(), true) != modified_.end()) {
            if (modified_ != updateShape_) {
                QStringList sets;
                for (size_t i = 0; i < edit_.size(); ++i) {
                    if (modified_[i])
                        sets << quotedColumns_[static_cast<int>(i)] + QLatin1String(" = ?");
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
    QByteArray shape(static_cast<qsizetype>(edit_.size()), '0');
    std::vector<int> autoColumns;
    Params params;
    for (size_t i = 0; i < edit_.size(); ++i) {
        const ColumnDef& column = def_->columns[static_cast<int>(i)];
        if (column.type == ColumnType::AutoInc && edit_[i].isNull()) {
            shape[static_cast<qsizetype>(i)] = 'a';
            autoColumns.push_back(static_cast<int>(i));
        } else if (!edit_[i].isNull()) {
            shape[static_cast<qsizetype>(i)] = '1';
            params << edit_[i];
        }
    }
    CachedSql& insert = insertSql_[shape];
    QString& sql = insert.sql;
    if (sql.isEmpty()) {
        QStringList names;
        QStringList marks;
        QStringList returning{d.RowId()};
        for (size_t i = 0; i < edit_.size(); ++i) {
            const QString& name = quotedColumns_[static_cast<int>(i)];
            if (shape[static_cast<qsizetype>(i)] == 'a') {
                names << name;
                marks << QStringLiteral("(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2)").arg(name, table);
                returning << name;
            } else if (shape[static_cast<qsizetype>(i)] == '1') {
                names << name;
                marks << QStringLiteral("?");
            }
        }
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
    }
    Row row;
    {
        StatementLease statement = connection_->Prepare(sql, insert.ref);
        statement.BindAll(params);
        if (!statement->Step())
            throw StoreError(ErrorCode::General, QStringLiteral("%1: insert returned no row").arg(table_));
        row.rowId = statement->Column(0).toInt();
        for (size_t i = 0; i < autoColumns.size(); ++i)
            edit_[static_cast<size_t>(autoColumns[i])] = statement->Column(static_cast<int>(i) + 1);
        while (statement->Step()) {
        }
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
    if (state_ == CursorState::Insert) {
        Cancel();
        return;
    }
    if (pos_ < 0)
        throw StoreError(ErrorCode::NoCurrentRecord, QStringLiteral("%1: no current record").arg(table_));
    if (state_ != CursorState::Edit)
        LockCurrent();
    const Row deleted = buffer_[pos_];
    try {
        connection_->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(connection_->dialect().Table(schema_, table_), connection_->dialect().RowId()),
                             {Value(deleted.rowId)});
    } catch (...) {
        if (state_ != CursorState::Edit)
            UnlockRow(deleted.rowId);
        throw;
    }
    UnlockRow(deleted.rowId);
    state_ = CursorState::Browse;
    edit_.clear();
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
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        Cancel();
    connection_->EmptyTable(table_, schema_);
    SetEmpty();
}

} // namespace orvel::store
