#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>
#include <optional>

namespace orvel::store {

namespace {
bool IsTextColumn(const ColumnDef& column) {
    return column.type == ColumnType::Text || column.type == ColumnType::Memo;
}
} // namespace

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
        statement->Bind(slot++, CoerceForComparison(values[static_cast<int>(i)], def_->columns[keyParts_[i].column]));
    if (!statement->Step())
        return false;
    Row& row = ReuseSingle();
    row.rowId = statement->Column(0).ToInt();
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
        coerced.push_back(CoerceForComparison(values[static_cast<int>(i)], def_->columns[parts[i].column]));
    // Inside a range that holds the leading fields to the sought values, the
    // comparison starts after them, so the engines seek the index instead of
    // walking the range from its start.
    bool heldByRange = rangeActive_ && pinnedParts_ > 0 && count > pinnedParts_;
    for (size_t i = 0; heldByRange && i < pinnedParts_; ++i)
        heldByRange =
            coerced[i] == CoerceForComparison(rangeStart_[static_cast<int>(i)], def_->columns[parts[i].column]);
    Params params;
    const QString condition = heldByRange ? RowKeyCondition(parts, coerced, true, true, params)
                                          : KeyCondition(parts, coerced, true, true, params);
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
        const QString& name = quotedColumns_.at(index);
        const Value value = CoerceForComparison(values[i], column);
        if (value.IsNull()) {
            terms << name + QStringLiteral(" IS NULL");
        } else if (IsTextColumn(column) && (options.caseInsensitive || options.partialKey)) {
            QString text = value.ToString();
            QString expression = name;
            if (options.caseInsensitive) {
                text = text.toUpper();
                expression = d.Upper(name);
            }
            if (options.partialKey) {
                // The engines count characters, not UTF-16 units.
                terms << d.PrefixEquals(expression);
                params << Value(static_cast<std::int64_t>(text.toUcs4().size())) << Value(text);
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

bool Cursor::FindContaining(const QString& field, const QString& text, const TextLookup* lookup) {
    CheckBrowseMode();
    // A cursor just sent to its first row searches from the start without
    // reading the rows there first.
    std::optional<Row> current;
    if (pending_ != PendingMove::First) {
        Settle();
        if (pos_ < 0)
            return false;
        current = buffer_[pos_];
    }
    const Row* from = current ? &*current : nullptr;
    const Dialect& d = connection_->dialect();
    const Value needle = d.UpperContainsParameter(text.toUpper());
    std::vector<Row> rows;
    if (lookup == nullptr) {
        const int index = FieldIndex(field);
        const ColumnType type = Definition().columns[index].type;
        // A number is searched by its digits: "12" also finds 112 and 120.
        const bool isNumber =
            type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::AutoInc;
        const QString column =
            isNumber ? QStringLiteral("CAST(%1 AS TEXT)").arg(quotedColumns_.at(index)) : quotedColumns_.at(index);
        // A number's digits are their own upper case.
        rows = Fetch(Direction::Forward, from, true, 1, isNumber ? d.UnfoldedContains(column) : d.UpperContains(column),
                     {needle});
    } else {
        // Column names come from the declarations.
        const QString key = d.Quote(lookup->key);
        const QString lookupKey = d.Quote(lookup->lookupKey.isEmpty() ? lookup->key : lookup->lookupKey);
        const QString lookupTable = d.Table(lookup->schema, lookup->table);
        const QString matches = d.UpperContains(QStringLiteral("j.") + d.Quote(field));
        Row lastNear;
        const int nearRows = lookup->nearRows > 0 ? lookup->nearRows : kNearLookupRows;
        switch (FindNearLookupMatch(from, lookupTable, key, lookupKey, matches, needle, nearRows, &lastNear)) {
        case NearMatch::Found:
            return true;
        case NearMatch::EndReached:
            return false;
        case NearMatch::NoneNear:
            break;
        }
        // Further on, the lookup table is read once for the keys whose text
        // matches, and the walk only compares each row's key with them: one
        // look-up per row passed costs several times more. The matches are
        // found through their keys and sorted: walking the list in its order
        // to test each row costs a table read per row.
        const QString matchingKeys = QStringLiteral("%1.%2 IN (SELECT j.%5 FROM %3 j WHERE %4)")
                                         .arg(d.Quote(table_), key, lookupTable, matches, lookupKey);
        rows = Fetch(Direction::Forward, &lastNear, false, 1, matchingKeys, {needle}, true);
    }
    if (rows.empty())
        return false;
    PlaceSingle(std::move(rows.front()));
    return true;
}

Cursor::NearMatch Cursor::FindNearLookupMatch(const Row* from, const QString& lookupTable, const QString& key,
                                              const QString& lookupKey, const QString& matches, const Value& needle,
                                              int nearRows, Row* lastNear) {
    const Dialect& d = connection_->dialect();
    // The next rows from the current one with a flag each: whether its lookup
    // row, found through the key, matches. A match close by (the next row of
    // a common name) costs these rows, not the whole lookup table.
    QStringList columns;
    std::vector<int> keyColumns;
    for (const KeyPart& part : keyParts_) {
        if (part.column >= 0) {
            columns << quotedColumns_.at(part.column);
            keyColumns.push_back(part.column);
        }
    }
    // LIMIT keeps the server from reading the whole lookup table into a hash
    // for the flag, as it does for an EXISTS here.
    columns << QStringLiteral("COALESCE((SELECT 1 FROM %1 j WHERE j.%5 = %3.%2 AND %4 LIMIT 1), 0)")
                   .arg(lookupTable, key, d.Quote(table_), matches, lookupKey);
    Params params{needle};
    const QString sql = SelectOf(columns) + WhereOrderLimit(Direction::Forward, from, true, nearRows, {}, {}, params);

    bool hit = false;
    int read = 0;
    {
        StatementLease statement = connection_->Prepare(sql);
        statement.BindAll(params);
        lastNear->values.assign(def_->columns.size(), Value());
        while (!hit && statement->Step()) {
            ++read;
            lastNear->rowId = statement->Column(0).ToInt();
            for (size_t i = 0; i < keyColumns.size(); ++i)
                lastNear->values[static_cast<size_t>(keyColumns[i])] = statement->Column(static_cast<int>(i) + 1);
            hit = statement->Column(static_cast<int>(keyColumns.size()) + 1).ToInt() != 0;
        }
    }
    if (hit) {
        Row row;
        if (ReadRow(lastNear->rowId, &row)) {
            PlaceSingle(std::move(row));
            return NearMatch::Found;
        }
        // Deleted since by another copy: the search goes on after it.
        return NearMatch::NoneNear;
    }
    return read < nearRows ? NearMatch::EndReached : NearMatch::NoneNear;
}

void Cursor::SetRange(const Params& start, const Params& end) {
    CheckBrowseMode();
    rangeActive_ = true;
    rangeStart_ = start;
    rangeEnd_ = end;
    RebuildBase();
    MovePending(PendingMove::First, kSettleChunk);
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
    MovePending(PendingMove::First, kSettleChunk);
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
        MovePending(PendingMove::First, kSettleChunk);
    }
}

void Cursor::SetFilter(const FilterExpr& filter) {
    if (!Active()) {
        filterText_.clear();
        filter_ = filter;
        return;
    }
    CheckBrowseMode();
    filterText_.clear();
    filter_ = filter;
    if (filtered_) {
        RebuildBase();
        MovePending(PendingMove::First, kSettleChunk);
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
    MovePending(PendingMove::First, kSettleChunk);
}

} // namespace orvel::store
