#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>

namespace orvel::store {

QString Cursor::OrderBy(Direction direction) const {
    QStringList parts;
    for (const KeyPart& part : keyParts_) {
        const bool descending = part.descending != (direction == Direction::Backward);
        parts << connection_->dialect().OrderTerm(part.expression, descending);
    }
    return parts.join(QStringLiteral(", "));
}

namespace {

// What a filter's SQL text depends on beside the table: its tree, fields and
// operators, not its values (bound). False for a filter too deep to keep.
bool AppendCursorFilterShape(const FilterExpr& filter, QString& shape, int depth = 0) {
    if (depth > kMaxFilterNesting)
        return false;
    shape += QChar(u'0' + static_cast<int>(filter.kind));
    if (filter.kind == FilterExpr::Kind::Condition) {
        shape += filter.condition.field;
        shape += QChar(u'a' + static_cast<int>(filter.condition.op));
        return true;
    }
    shape += QLatin1Char('(');
    for (const FilterExpr& child : filter.children) {
        if (!AppendCursorFilterShape(child, shape, depth + 1))
            return false;
    }
    shape += QLatin1Char(')');
    return true;
}

// The values FilterToSql binds, in its order; false when a field is not the
// table's (FilterToSql then tells).
bool AppendCursorFilterParams(const FilterExpr& filter, const TableLayout& layout, Params& params) {
    switch (filter.kind) {
    case FilterExpr::Kind::Empty:
        return true;
    case FilterExpr::Kind::Condition: {
        if (filter.condition.op == CompareOp::IsNull || filter.condition.op == CompareOp::IsNotNull)
            return true;
        auto found = layout.fieldIndex.constFind(filter.condition.field);
        if (found == layout.fieldIndex.constEnd())
            found = layout.fieldIndex.constFind(filter.condition.field.toUpper());
        const int column =
            found != layout.fieldIndex.constEnd() ? *found : layout.definition->ColumnIndex(filter.condition.field);
        if (column < 0)
            return false;
        params << CoerceForComparison(filter.condition.value, layout.definition->columns[column]);
        return true;
    }
    case FilterExpr::Kind::Not:
        return !filter.children.empty() && AppendCursorFilterParams(filter.children.front(), layout, params);
    case FilterExpr::Kind::And:
    case FilterExpr::Kind::Or:
        for (const FilterExpr& child : filter.children) {
            if (!AppendCursorFilterParams(child, layout, params))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

QString Cursor::FilterSql(Params& params) const {
    if (layout_) {
        // A list opens with the same filter again and again: its text is
        // made once for the layout, its values bound afresh.
        QString shape;
        shape.reserve(64);
        shape += QLatin1String("filter\n");
        if (AppendCursorFilterShape(filter_, shape)) {
            const qsizetype before = params.size();
            bool fresh = false;
            const QString& sql = layout_->Text(shape, [&] {
                fresh = true;
                return FilterToSql(filter_, *def_, connection_->dialect(), params);
            });
            if (fresh || AppendCursorFilterParams(filter_, *layout_, params))
                return sql;
            params.resize(before);
        }
    }
    return FilterToSql(filter_, *def_, connection_->dialect(), params);
}

void Cursor::RebuildBase() {
    seekSql_.clear();
    pinnedParts_ = 0;
    QStringList conditions;
    Params params;
    if (rangeActive_) {
        std::vector<KeyPart> indexParts(keyParts_.begin(), keyParts_.end() - 1);
        const auto prefix = [&](const Params& values) {
            std::vector<KeyPart> parts(indexParts.begin(),
                                       indexParts.begin() + std::min<size_t>(values.size(), indexParts.size()));
            std::vector<Value> coerced;
            for (size_t i = 0; i < parts.size(); ++i)
                coerced.push_back(CoerceForComparison(values[static_cast<int>(i)], def_->columns[parts[i].column]));
            return std::make_pair(parts, coerced);
        };
        auto [startParts, startValues] = prefix(rangeStart_);
        auto [endParts, endValues] = prefix(rangeEnd_);
        if (startValues == endValues && startParts.size() == endParts.size()) {
            pinnedParts_ = startParts.size();
            // Plain equality uses the index on every engine; only a null
            // needs IS NULL.
            for (size_t i = 0; i < startParts.size(); ++i) {
                if (startValues[i].IsNull()) {
                    conditions << startParts[i].expression + QStringLiteral(" IS NULL");
                } else {
                    conditions << startParts[i].expression + QStringLiteral(" = ?");
                    params << startValues[i];
                }
            }
        } else {
            if (!startParts.empty())
                conditions << KeyCondition(startParts, startValues, true, true, params);
            if (!endParts.empty())
                conditions << KeyCondition(endParts, endValues, false, true, params);
        }
    }
    if (filtered_ && !filter_.IsEmpty())
        conditions << FilterSql(params);
    baseCondition_ = conditions.isEmpty()
                         ? QString()
                         : QLatin1Char('(') + conditions.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    baseParams_ = params;
}

namespace {

// The value is known when the statement is made: plain equality, which every
// engine serves from the index, or IS NULL.
QString EqualTerm(const QString& expression, const Value& value, Params& params) {
    if (value.IsNull())
        return expression + QStringLiteral(" IS NULL");
    params << value;
    return expression + QStringLiteral(" = ?");
}

} // namespace

QString Cursor::RowValueCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                                  bool inclusive, Params& params) {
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
    return QStringLiteral("(%1) %2 (%3)").arg(names.join(QStringLiteral(", ")), op, marks.join(QStringLiteral(", ")));
}

QString Cursor::BeforeSelect(const std::vector<Value>& values, bool inclusive, bool keysOnly,
                             const QString& extraCondition, const Params& extraParams, int limit,
                             Params& params) const {
    // Fields the range holds to one value take no part in the comparison.
    const size_t first = pinnedParts_ < keyParts_.size() ? pinnedParts_ : 0;
    bool nullable = false;
    for (size_t i = first; i < keyParts_.size(); ++i) {
        if (keyParts_[i].descending || values[i].IsNull())
            return {};
        if (keyParts_[i].column >= 0 && !def_->columns[keyParts_[i].column].notNull)
            nullable = true;
    }
    if (!nullable)
        return {};
    const std::vector<KeyPart> parts(keyParts_.begin() + static_cast<std::ptrdiff_t>(first), keyParts_.end());
    const std::vector<Value> tailValues(values.begin() + static_cast<std::ptrdiff_t>(first), values.end());
    // The row-value comparison leaves out the rows with a null in a key field
    // (comparing with null is unknown), although nulls sort first: each such
    // block is an arm of its own, an equal prefix and one null field. The
    // engines merge the arms in index order and stop at the limit, where one
    // OR of them all would walk the index from its end.
    QStringList arms;
    std::vector<Params> armParams(1);
    arms << RowValueCondition(parts, tailValues, false, inclusive, armParams.front());
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].column < 0 || def_->columns[parts[i].column].notNull)
            continue;
        QStringList terms;
        Params armValues;
        for (size_t j = 0; j < i; ++j)
            terms << EqualTerm(parts[j].expression, tailValues[j], armValues);
        terms << parts[i].expression + QStringLiteral(" IS NULL");
        arms << terms.join(QStringLiteral(" AND "));
        armParams.push_back(armValues);
    }
    QString head;
    QStringList order;
    if (keysOnly) {
        QStringList keys;
        for (size_t i = 0; i + 1 < keyParts_.size(); ++i)
            keys << keyParts_[i].expression;
        head = QStringLiteral("SELECT %1, %2 FROM %3")
                   .arg(connection_->dialect().RowId(), keys.join(QStringLiteral(", ")), tableSql_);
    } else {
        head = selectFrom_;
    }
    // Result columns by position: a compound orders by what it returns.
    for (size_t i = 0; i < keyParts_.size(); ++i) {
        const int column = keyParts_[i].column;
        const int position = column < 0 ? 1 : (keysOnly ? static_cast<int>(i) + 2 : ResultPosition(column));
        order << connection_->dialect().OrderTerm(QString::number(position), true);
    }
    QString sql;
    for (int k = 0; k < arms.size(); ++k) {
        QStringList conditions;
        if (!baseCondition_.isEmpty()) {
            conditions << baseCondition_;
            params << baseParams_;
        }
        conditions << arms[k];
        params << armParams[static_cast<size_t>(k)];
        if (!extraCondition.isEmpty()) {
            conditions << extraCondition;
            params << extraParams;
        }
        if (k > 0)
            sql += QLatin1String(" UNION ALL ");
        sql += head + QLatin1String(" WHERE (") + conditions.join(QLatin1String(") AND (")) + QLatin1Char(')');
    }
    return sql + QLatin1String(" ORDER BY ") + order.join(QStringLiteral(", ")) + QLatin1String(" LIMIT ") +
           QString::number(limit);
}

QString Cursor::RowKeyCondition(const std::vector<KeyPart>& parts, const std::vector<Value>& values, bool after,
                                bool inclusive, Params& params) const {
    if (pinnedParts_ == 0 || pinnedParts_ >= parts.size())
        return KeyCondition(parts, values, after, inclusive, params);
    const auto skip = static_cast<std::ptrdiff_t>(pinnedParts_);
    const std::vector<KeyPart> tail(parts.begin() + skip, parts.end());
    const std::vector<Value> tailValues(values.begin() + skip, values.end());
    return KeyCondition(tail, tailValues, after, inclusive, params);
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
        if (parts[i].descending || values[i].IsNull() || (!after && !neverNull))
            simple = false;
    }
    if (simple)
        return RowValueCondition(parts, values, after, inclusive, params);
    // Nulls sort first in ascending order; spell the comparison out field by field.
    QStringList alternatives;
    for (size_t i = 0; i < parts.size(); ++i) {
        QStringList terms;
        for (size_t j = 0; j < i; ++j)
            terms << EqualTerm(parts[j].expression, values[j], params);
        const KeyPart& part = parts[i];
        const Value& v = values[i];
        const bool greater = after != part.descending; // the field must be greater in value order
        QString term;
        if (v.IsNull()) {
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
        for (size_t j = 0; j < parts.size(); ++j)
            terms << EqualTerm(parts[j].expression, values[j], params);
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

QString Cursor::WhereOf(Direction direction, const Row* from, bool inclusive, const QString& extraCondition,
                        const Params& extraParams, Params& params) const {
    QStringList conditions;
    if (!baseCondition_.isEmpty()) {
        conditions << baseCondition_;
        params << baseParams_;
    }
    if (from != nullptr)
        conditions << RowKeyCondition(keyParts_, KeyValues(*from), direction == Direction::Forward, inclusive, params);
    if (!extraCondition.isEmpty()) {
        conditions << extraCondition;
        params << extraParams;
    }
    if (conditions.isEmpty())
        return {};
    return QLatin1String(" WHERE (") + conditions.join(QLatin1String(") AND (")) + QLatin1Char(')');
}

QString Cursor::WhereOrderLimit(Direction direction, const Row* from, bool inclusive, int limit,
                                const QString& extraCondition, const Params& extraParams, Params& params,
                                bool sorted) const {
    QString sql = WhereOf(direction, from, inclusive, extraCondition, extraParams, params);
    sql += QLatin1String(" ORDER BY ");
    if (sorted) {
        QStringList terms;
        for (const KeyPart& part : keyParts_)
            terms << connection_->dialect().SortedOrderTerm(part.expression,
                                                            part.descending != (direction == Direction::Backward));
        sql += terms.join(QStringLiteral(", "));
    } else {
        sql += orderBy_[direction == Direction::Forward ? 0 : 1];
    }
    sql += QLatin1String(" LIMIT ");
    sql += QString::number(limit);
    return sql;
}

bool Cursor::ReadsOneRowByIndexFields() const {
    // Without index fields the order is the row id alone, which every index walks.
    if (keyParts_.size() < 2 || connection_->dialect().UniqueIndexHoldsRowId())
        return false;
    const IndexDef* index = def_->FindIndex(indexName_);
    return index != nullptr && index->unique;
}

Cursor::FieldsOrderRead Cursor::FetchOneByIndexFields(Direction direction, const Row* from, bool inclusive,
                                                      const QString& extraCondition, const Params& extraParams,
                                                      Row* row) {
    const int way = direction == Direction::Forward ? 0 : 1;
    // The key parts are the index's fields and then the row id.
    const QString order = connection_->SqlText(QStringLiteral("index fields order %1\n").arg(way) + orderBy_[way], [&] {
        QStringList terms;
        for (size_t i = 0; i + 1 < keyParts_.size(); ++i) {
            const KeyPart& part = keyParts_[i];
            terms << connection_->dialect().OrderTerm(part.expression,
                                                      part.descending != (direction == Direction::Backward));
        }
        return terms.join(QStringLiteral(", "));
    });
    Params params;
    const QString sql = selectFrom_ + WhereOf(direction, from, inclusive, extraCondition, extraParams, params) +
                        QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
    StatementLease statement = connection_->Prepare(sql);
    statement.BindAll(params);
    if (!statement->Step())
        return FieldsOrderRead::None;
    row->rowId = statement->Column(0).ToInt();
    ReadColumns(*statement, *row);
    // The unique index lets equal keys repeat only where a field is empty.
    for (size_t i = 0; i + 1 < keyParts_.size(); ++i) {
        if (row->values[static_cast<size_t>(keyParts_[i].column)].IsNull())
            return FieldsOrderRead::MayTie;
    }
    return FieldsOrderRead::Found;
}

std::vector<Cursor::Row> Cursor::Fetch(Direction direction, const Row* from, bool inclusive, int limit,
                                       const QString& extraCondition, const Params& extraParams, bool sorted) {
    Params params;
    QString sql;
    if (from != nullptr && direction == Direction::Backward)
        sql = BeforeSelect(KeyValues(*from), inclusive, false, extraCondition, extraParams, limit, params);
    // A sorted read picks a few rows found another way: the sort, not the
    // index, orders them.
    if (sql.isEmpty() && limit == 1 && !sorted && ReadsOneRowByIndexFields()) {
        Row row;
        switch (FetchOneByIndexFields(direction, from, inclusive, extraCondition, extraParams, &row)) {
        case FieldsOrderRead::None:
            return {};
        case FieldsOrderRead::Found: {
            std::vector<Row> rows;
            rows.push_back(std::move(row));
            return rows;
        }
        case FieldsOrderRead::MayTie:
            break;
        }
    }
    if (sql.isEmpty()) {
        sql.reserve(selectFrom_.size() + 256);
        sql += selectFrom_;
        sql += WhereOrderLimit(direction, from, inclusive, limit, extraCondition, extraParams, params, sorted);
    }

    StatementLease statement = connection_->Prepare(sql);
    statement.BindAll(params);
    std::vector<Row> rows;
    // A page or a batch: grown once, not row by row.
    rows.reserve(static_cast<size_t>(std::clamp(limit, 0, 64)));
    while (statement->Step()) {
        Row row;
        row.rowId = statement->Column(0).ToInt();
        ReadColumns(*statement, row);
        rows.push_back(std::move(row));
    }
    if (direction == Direction::Backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

} // namespace orvel::store
