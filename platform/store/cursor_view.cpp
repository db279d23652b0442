#include "platform/store/cursor_view.h"

#include "platform/store/store_error.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace orvel::store {

const Value& ViewRow::At(int column) const {
    static const Value unread;
    return column >= 0 && static_cast<size_t>(column) < values.size() ? values[static_cast<size_t>(column)] : unread;
}

std::vector<ViewRow> CursorView::ToViewRows(std::vector<Cursor::Row>&& rows) {
    std::vector<ViewRow> converted;
    converted.reserve(rows.size());
    for (Cursor::Row& row : rows)
        converted.push_back(ViewRow{row.rowId, std::move(row.values), std::move(row.joined)});
    return converted;
}

CursorView::CursorView() = default;

CursorView::CursorView(const Cursor& cursor) {
    Follow(cursor);
}

CursorView::~CursorView() = default;

void CursorView::Follow(const Cursor& cursor) {
    cursor.RequireActive();
    Cursor& s = shadow_;
    s.connection_ = cursor.connection_;
    s.table_ = cursor.table_;
    s.schema_ = cursor.schema_;
    s.indexName_ = cursor.indexName_;
    s.defHolder_ = cursor.defHolder_;
    s.layout_ = cursor.layout_;
    s.def_ = cursor.def_;
    s.fieldIndex_ = cursor.fieldIndex_;
    s.keyParts_ = cursor.keyParts_;
    s.tableSql_ = cursor.tableSql_;
    s.orderBy_[0] = cursor.orderBy_[0];
    s.orderBy_[1] = cursor.orderBy_[1];
    s.quotedColumns_ = cursor.quotedColumns_;
    s.rangeActive_ = cursor.rangeActive_;
    s.rangeStart_ = cursor.rangeStart_;
    s.rangeEnd_ = cursor.rangeEnd_;
    s.filterText_ = cursor.filterText_;
    s.filter_ = cursor.filter_;
    s.filtered_ = cursor.filtered_;
    s.baseCondition_ = cursor.baseCondition_;
    s.baseParams_ = cursor.baseParams_;
    s.pinnedParts_ = cursor.pinnedParts_;
    valid_ = true;
    count_.reset();
    ApplyFields();
}

void CursorView::SetFields(const QStringList& fields) {
    fields_ = fields;
    if (valid_)
        ApplyFields();
}

void CursorView::ApplyFields() {
    Cursor& s = shadow_;
    s.readColumns_.clear();
    if (!fields_.isEmpty()) {
        std::vector<int> columns;
        for (const QString& field : fields_) {
            const int column = FieldIndex(field);
            if (column >= 0)
                columns.push_back(column);
        }
        for (const Cursor::KeyPart& part : s.keyParts_) {
            if (part.column >= 0)
                columns.push_back(part.column);
        }
        // The join matches the detail rows by this field.
        if (!join_.table.isEmpty() && FieldIndex(join_.field) >= 0)
            columns.push_back(FieldIndex(join_.field));
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        if (columns.size() < static_cast<size_t>(s.def_->columns.size()))
            s.readColumns_ = std::move(columns);
    }
    // The columns read, by their places, name the select's texts that the
    // layout keeps: a list opens with the same ones again and again.
    QString columnsKey;
    if (s.readColumns_.empty()) {
        columnsKey = QStringLiteral("*");
    } else {
        columnsKey.reserve(static_cast<qsizetype>(s.readColumns_.size()));
        for (const int column : s.readColumns_)
            columnsKey += QChar(static_cast<char16_t>(0x100 + column));
    }
    const auto selected = [&s] {
        if (s.readColumns_.empty())
            return s.quotedColumns_;
        QStringList names;
        names.reserve(static_cast<qsizetype>(s.readColumns_.size()));
        for (const int column : s.readColumns_)
            names << s.quotedColumns_.at(column);
        return names;
    };
    rowIdSql_ = s.connection_->dialect().RowId();
    const QString joined = JoinedSelect(columnsKey, selected);
    if (!joined.isEmpty())
        s.selectFrom_ = joined;
    else if (s.layout_)
        s.selectFrom_ =
            s.layout_->Text(QStringLiteral("select\n") + columnsKey, [&] { return s.SelectOf(selected()); });
    else
        s.selectFrom_ = s.SelectOf(selected());
}

void CursorView::SetPageJoin(const PageJoin& join) {
    join_ = join;
    if (valid_)
        ApplyFields();
}

QString CursorView::JoinedSelect(const QString& columnsKey, const std::function<QStringList()>& selected) {
    Cursor& s = shadow_;
    s.joinedColumns_ = 0;
    const int field = FieldIndex(join_.field);
    if (join_.table.isEmpty() || field < 0 || !s.connection_->TableExists(join_.table, join_.schema))
        return {};
    // A list opened again and again joins the same way: the texts are made
    // once per layout of the view's table. They depend on nothing else but
    // what the key names, as the joined table's layout only grows while it
    // exists (checked above); the backward order follows from the key
    // fields as the forward one does. Put together in one buffer: a list
    // opens with it every time.
    QString key;
    key.reserve(256);
    key += QLatin1String("joined page\n");
    for (const QString* part : std::initializer_list<const QString*>{&s.tableSql_, &s.quotedColumns_.at(field),
                                                                     &join_.schema, &join_.table, &join_.key}) {
        key += *part;
        key += QLatin1Char('\n');
    }
    for (const QString& name : join_.columns) {
        key += name;
        key += QLatin1Char(',');
    }
    key += QLatin1Char('\n');
    key += columnsKey;
    key += QLatin1Char('\n');
    key += s.orderBy_[0];
    const auto text = [&s, &key](const QString& suffix, const auto& build) {
        if (s.layout_)
            return s.layout_->Text(key + suffix, build);
        return s.connection_->SqlText(key + suffix, build);
    };
    const QString select = text(QString(), [&] { return BuildJoinedSelect(selected(), field); });
    if (select.isEmpty())
        return {};
    // What the join changes beside the select: the row id named with its
    // table, in the key and in the order.
    const QString rowId = s.tableSql_ + QLatin1Char('.') + s.connection_->dialect().RowId();
    for (Cursor::KeyPart& part : s.keyParts_) {
        if (part.column < 0)
            part.expression = rowId;
    }
    s.orderBy_[0] = text(QStringLiteral("\nforward"), [&] { return s.OrderBy(Cursor::Direction::Forward); });
    s.orderBy_[1] = text(QStringLiteral("\nbackward"), [&] { return s.OrderBy(Cursor::Direction::Backward); });
    rowIdSql_ = rowId;
    s.joinedColumns_ = static_cast<int>(join_.columns.size()) + 1;
    return select;
}

QString CursorView::BuildJoinedSelect(const QStringList& selected, int field) const {
    const Cursor& s = shadow_;
    const std::shared_ptr<const TableLayout> layout = s.connection_->SharedLayout(join_.table, join_.schema);
    const auto columnOf = [&layout](const QString& name) {
        auto found = layout->fieldIndex.constFind(name);
        if (found == layout->fieldIndex.constEnd())
            found = layout->fieldIndex.constFind(name.toUpper());
        return found == layout->fieldIndex.constEnd() ? -1 : *found;
    };
    const int key = columnOf(join_.key);
    if (key < 0)
        return {};
    // A key that more than one detail row may hold would repeat the view's row.
    const QString& keyName = layout->definition->columns[key].name;
    bool unique = false;
    for (const IndexDef& index : layout->definition->indexes)
        unique = unique || ((index.unique || index.primary) && index.fields.size() == 1 &&
                            index.fields.front().name.compare(keyName, Qt::CaseInsensitive) == 0);
    if (!unique)
        return {};
    // The detail columns get names of their own, so the view's conditions
    // and order, which name the view's columns without its table, still name
    // them alone; only the row id, which every table has, is named with it.
    QStringList inner{layout->quotedColumns.at(key) + QStringLiteral(" AS orvel_j0")};
    QStringList columns = selected;
    columns << QStringLiteral("orvel_j.orvel_j0");
    for (const QString& name : join_.columns) {
        const int column = columnOf(name);
        if (column < 0)
            return {};
        const QString alias = QStringLiteral("orvel_j%1").arg(inner.size());
        inner << layout->quotedColumns.at(column) + QStringLiteral(" AS ") + alias;
        columns << QStringLiteral("orvel_j.") + alias;
    }
    const QString rowId = s.tableSql_ + QLatin1Char('.') + s.connection_->dialect().RowId();
    return QStringLiteral("SELECT %1, %2 FROM %3 LEFT JOIN (SELECT %4 FROM %5) AS orvel_j ON orvel_j.orvel_j0 = %3.%6")
        .arg(rowId, columns.join(QStringLiteral(", ")), s.tableSql_, inner.join(QStringLiteral(", ")), layout->table,
             s.quotedColumns_.at(field));
}

bool CursorView::Matches(const Cursor& cursor) const {
    const Cursor& s = shadow_;
    return valid_ && cursor.Active() && cursor.connection_ == s.connection_ && cursor.table_ == s.table_ &&
           cursor.schema_ == s.schema_ && cursor.indexName_ == s.indexName_ &&
           cursor.baseCondition_ == s.baseCondition_ && cursor.baseParams_ == s.baseParams_;
}

const TableDef& CursorView::Definition() const {
    if (!valid_)
        throw StoreError(ErrorCode::TableClosed, QStringLiteral("The view follows no cursor"));
    return *shadow_.def_;
}

int CursorView::FieldIndex(const QString& name) const {
    // Computed cells look their fields up for every cell painted, mostly by
    // the name as declared or in upper case, both of which the index holds.
    const auto exact = shadow_.fieldIndex_.constFind(name);
    if (exact != shadow_.fieldIndex_.constEnd())
        return *exact;
    const auto found = shadow_.fieldIndex_.constFind(name.toUpper());
    return found == shadow_.fieldIndex_.constEnd() ? -1 : *found;
}

QString CursorView::Where(const QString& extra) const {
    QStringList conditions;
    if (!shadow_.baseCondition_.isEmpty())
        conditions << shadow_.baseCondition_;
    if (!extra.isEmpty())
        conditions << extra;
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

std::int64_t CursorView::Count() {
    if (!count_)
        return Recount();
    return *count_;
}

std::int64_t CursorView::Recount() {
    Definition();
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + shadow_.tableSql_ + Where({});
    const RowSet rows = shadow_.connection_->Query(sql, shadow_.baseParams_);
    count_ = rows.rows.empty() ? 0 : rows.rows[0][0].ToInt();
    return *count_;
}

std::vector<ViewRow> CursorView::Run(const QString& sql, const Params& params, bool reversed) {
    StatementLease statement = shadow_.connection_->Prepare(sql);
    statement.BindAll(params);
    return ReadRows(*statement, reversed);
}

std::vector<ViewRow> CursorView::ReadRows(Statement& statement, bool reversed) const {
    std::vector<ViewRow> rows;
    // A screen's page in one allocation (a grid's default page holds 40).
    rows.reserve(40);
    while (statement.Step()) {
        Cursor::Row row;
        row.rowId = statement.Column(0).ToInt();
        shadow_.ReadColumns(statement, row);
        rows.push_back(ViewRow{row.rowId, std::move(row.values), std::move(row.joined)});
    }
    if (reversed)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<ViewRow> CursorView::First(int limit) {
    Definition();
    return ToViewRows(shadow_.Fetch(Cursor::Direction::Forward, nullptr, false, limit));
}

std::vector<ViewRow> CursorView::Last(int limit) {
    Definition();
    return ToViewRows(shadow_.Fetch(Cursor::Direction::Backward, nullptr, false, limit));
}

std::vector<ViewRow> CursorView::FetchFrom(const ViewRow& from, bool forward, int limit) {
    Definition();
    const Cursor::Row key{from.rowId, from.values, {}};
    const auto direction = forward ? Cursor::Direction::Forward : Cursor::Direction::Backward;
    return ToViewRows(shadow_.Fetch(direction, &key, false, limit));
}

std::vector<ViewRow> CursorView::From(const ViewRow& row, int limit) {
    Definition();
    const Cursor::Row key{row.rowId, row.values, {}};
    return ToViewRows(shadow_.Fetch(Cursor::Direction::Forward, &key, true, limit));
}

std::vector<ViewRow> CursorView::After(const ViewRow& row, int limit) {
    return FetchFrom(row, true, limit);
}

std::vector<ViewRow> CursorView::Before(const ViewRow& row, int limit) {
    return FetchFrom(row, false, limit);
}

std::vector<ViewRow> CursorView::AtPosition(std::int64_t position, int limit) {
    const std::int64_t count = Count();
    position = std::max<std::int64_t>(position, 0);
    if (limit <= 0 || position >= count)
        return {};
    limit = static_cast<int>(std::min<std::int64_t>(limit, count - position));
    // Walk the index from the nearer end: the last screen of a large table
    // costs as little as the first.
    const bool fromEnd = position > count / 2;
    const std::int64_t offset = fromEnd ? count - position - limit : position;
    return Run(OffsetSql(fromEnd, offset, limit), shadow_.baseParams_, fromEnd);
}

std::optional<ViewRow> CursorView::Read(const Bookmark& bookmark) {
    Definition();
    if (!bookmark.valid)
        return std::nullopt;
    Params params = shadow_.baseParams_;
    params << Value(bookmark.rowId);
    const QString sql = shadow_.selectFrom_ + Where(rowIdSql_ + QStringLiteral(" = ?"));
    std::vector<ViewRow> rows = Run(sql, params, false);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

QString CursorView::SplitCount(const std::vector<Value>& values, bool before, Params& params) const {
    const Cursor& s = shadow_;
    // The fields a range holds are left out of the comparison, as the
    // cursor's own reads do.
    const size_t skip = s.pinnedParts_ < s.keyParts_.size() ? s.pinnedParts_ : 0;
    if (s.keyParts_.size() < skip + 2)
        return {};
    const Cursor::KeyPart& lead = s.keyParts_[skip];
    const Value& leadValue = values[skip];
    // Nulls sort first: "before" a key also takes the rows without one,
    // which a plain comparison leaves out.
    const bool neverNull = lead.column < 0 || s.def_->columns[lead.column].notNull;
    if (lead.descending || leadValue.IsNull() || (before && !neverNull))
        return {};
    const std::vector<Cursor::KeyPart> rest(s.keyParts_.begin() + static_cast<std::ptrdiff_t>(skip) + 1,
                                            s.keyParts_.end());
    const std::vector<Value> restValues(values.begin() + static_cast<std::ptrdiff_t>(skip) + 1, values.end());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + s.tableSql_;
    params << s.baseParams_ << leadValue;
    const QString past = count + Where(lead.expression + (before ? QStringLiteral(" < ?") : QStringLiteral(" > ?")));
    params << s.baseParams_ << leadValue;
    const QString restCondition = s.KeyCondition(rest, restValues, !before, !before, params);
    const QString equal =
        count + Where(lead.expression + QStringLiteral(" = ? AND (") + restCondition + QLatin1Char(')'));
    return QStringLiteral("SELECT (") + past + QStringLiteral(") + (") + equal + QLatin1Char(')');
}

QString CursorView::PositionCount(const std::vector<Value>& values, bool* fromStart, Params& params) const {
    // The rows past the leading key field and those that share it are
    // counted apart: the first count then compares nothing per index entry,
    // where one comparison of the whole key would compare every field of
    // every entry.
    if (*fromStart) {
        const QString sql = SplitCount(values, true, params);
        if (!sql.isEmpty())
            return sql;
        params.clear();
        *fromStart = false;
    }
    // Otherwise counted from the row to the end: "after" conditions walk the
    // index from the key on every engine, while "before" ones may not.
    QString sql = SplitCount(values, false, params);
    if (sql.isEmpty()) {
        params = shadow_.baseParams_;
        const QString condition = shadow_.RowKeyCondition(shadow_.keyParts_, values, true, true, params);
        sql = QStringLiteral("SELECT COUNT(*) FROM ") + shadow_.tableSql_ + Where(condition);
    }
    // Base parameters come first in each count, as Where puts the base first.
    return sql;
}

std::int64_t CursorView::Position(const ViewRow& row, bool fromStart) {
    const Cursor::Row key{row.rowId, row.values, {}};
    Params params;
    const QString sql = PositionCount(shadow_.KeyValues(key), &fromStart, params);
    const RowSet rows = shadow_.connection_->Query(sql, params);
    const std::int64_t counted = rows.rows.empty() ? 0 : rows.rows[0][0].ToInt();
    return fromStart ? counted : std::max<std::int64_t>(Count() - counted, 0);
}

std::vector<ViewRow> CursorView::FromWithPosition(const ViewRow& row, int limit, bool fromStart,
                                                  std::int64_t* position) {
    Definition();
    const Cursor& s = shadow_;
    const Cursor::Row key{row.rowId, row.values, {}};
    Params params;
    const QString count = PositionCount(s.KeyValues(key), &fromStart, params);
    const QString page =
        s.selectFrom_ + s.WhereOrderLimit(Cursor::Direction::Forward, &key, true, limit, {}, {}, params);
    // The count is a subquery of its own, which the engines run once for the
    // statement; the page keeps its columns in front of it and its order,
    // told by result position as a compound select tells it.
    QStringList order;
    for (const Cursor::KeyPart& part : s.keyParts_)
        order << s.connection_->dialect().OrderTerm(QString::number(s.ResultPosition(part.column)), part.descending);
    const QString sql = QStringLiteral("SELECT orvel_p.*, (") + count + QStringLiteral(") FROM (") + page +
                        QStringLiteral(") AS orvel_p ORDER BY ") + order.join(QStringLiteral(", "));
    StatementLease statement = s.connection_->Prepare(sql);
    statement.BindAll(params);
    std::vector<ViewRow> rows;
    std::int64_t counted = 0;
    while (statement->Step()) {
        Cursor::Row read;
        read.rowId = statement->Column(0).ToInt();
        s.ReadColumns(*statement, read);
        counted = statement->Column(statement->ColumnCount() - 1).ToInt();
        rows.push_back(ViewRow{read.rowId, std::move(read.values), std::move(read.joined)});
    }
    if (!rows.empty() && position != nullptr)
        *position = fromStart ? counted : std::max<std::int64_t>(Count() - counted, 0);
    return rows;
}

std::int64_t CursorView::Position(const Bookmark& bookmark) {
    Definition();
    const SharedRead together(shadow_.connection_);
    const std::optional<ViewRow> row = Read(bookmark);
    if (!row)
        return -1;
    return Position(*row);
}

} // namespace orvel::store
