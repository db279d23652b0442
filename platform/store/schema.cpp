/*
 * Looks up columns and indexes in a table declaration and builds the parts such a declaration is
 * made of. Lookups scan the lists in declared order and ignore case, so the first match wins. The
 * column builders share one helper, and MakeIndex takes its fields from SplitFieldList, keeping
 * their order.
 */
#include "platform/store/schema.h"

#include "platform/store/store_error.h"

namespace orvel::store {

int TableDef::ColumnIndex(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TableDef::DeclaredColumnIndex(const QString& column) const {
    const int index = ColumnIndex(column);
    // Stops -1 from reaching a caller that would use it as a position.
    if (index < 0)
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("%1: no column '%2' is declared").arg(name, column));
    return index;
}

const IndexDef* TableDef::FindIndex(const QString& indexName) const {
    // Answered before the scan, so an index declared without a name is found here only when it is
    // primary.
    if (indexName.isEmpty())
        return PrimaryIndex();
    for (const IndexDef& index : indexes) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &index;
    }
    return nullptr;
}

const IndexDef* TableDef::PrimaryIndex() const {
    for (const IndexDef& index : indexes) {
        if (index.primary)
            return &index;
    }
    return nullptr;
}

namespace {
// The sequence is not passed and stays 0: no counter numbers the column until the caller sets one.
ColumnDef Column(const QString& name, ColumnType type, int size, bool notNull) {
    return ColumnDef{name, type, size, notNull};
}
} // namespace

ColumnDef IntegerColumn(const QString& name, bool notNull) {
    return Column(name, ColumnType::Integer, 0, notNull);
}
ColumnDef SmallIntColumn(const QString& name, bool notNull) {
    return Column(name, ColumnType::SmallInt, 0, notNull);
}
ColumnDef FloatColumn(const QString& name, bool notNull) {
    return Column(name, ColumnType::Float, 0, notNull);
}
ColumnDef TextColumn(const QString& name, int size, bool notNull) {
    return Column(name, ColumnType::Text, size, notNull);
}
ColumnDef DateColumn(const QString& name, bool notNull) {
    return Column(name, ColumnType::Date, 0, notNull);
}
ColumnDef TimeColumn(const QString& name) {
    return Column(name, ColumnType::Time, 0, false);
}
ColumnDef DateTimeColumn(const QString& name) {
    return Column(name, ColumnType::DateTime, 0, false);
}
ColumnDef BooleanColumn(const QString& name) {
    return Column(name, ColumnType::Boolean, 0, false);
}
ColumnDef MemoColumn(const QString& name) {
    return Column(name, ColumnType::Memo, 0, false);
}
ColumnDef BlobColumn(const QString& name) {
    return Column(name, ColumnType::Blob, 0, false);
}
ColumnDef AutoIncColumn(const QString& name) {
    return Column(name, ColumnType::AutoInc, 0, false);
}

QStringList SplitFieldList(const QString& fieldList) {
    QStringList result;
    for (const QString& part : fieldList.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

IndexDef MakeIndex(const QString& name, const QString& fieldList, bool unique, bool primary) {
    IndexDef index;
    index.name = name;
    // A primary index comes out unique even when the caller passes unique as false.
    index.unique = unique || primary;
    index.primary = primary;
    for (QString field : SplitFieldList(fieldList)) {
        IndexField f;
        // The part is already trimmed and the match includes the space: "A desc" is descending,
        // while a field called just "DESC" keeps its name.
        if (field.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            f.descending = true;
            field.chop(5);
        }
        // Cutting the five characters of " DESC" from "A  DESC" leaves "A ", so the rest is
        // trimmed again.
        f.name = field.trimmed();
        index.fields << f;
    }
    return index;
}

} // namespace orvel::store
