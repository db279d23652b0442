#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvel::store {

// Column types of the table layer. Storage (the dialect maps them):
// Integer/SmallInt/Boolean/Date/AutoInc as integers (Date: day number from
// 30.12.1899, null for no date; Boolean 0/1), Float as double, Time as seconds
// from midnight (double), DateTime as days from 30.12.1899 with the time as the
// fraction, Text (at most size characters; longer text is cut) and Memo as text,
// Blob as bytes. AutoInc left empty is numbered on insert (SQLite: highest + 1; server: a sequence).
enum class ColumnType { Integer, SmallInt, Float, Text, Date, Time, DateTime, Boolean, Memo, Blob, AutoInc };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0; // characters of a Text column; 0 elsewhere
    bool notNull = false;
    // The counter of the data set that hands out this column's values (record
    // ids, transaction numbers); 0 when none does. A lost counter is rebuilt
    // above the highest value of every column it numbers.
    int sequence = 0;

    bool operator==(const ColumnDef&) const = default;
};

struct IndexField {
    QString name;
    bool descending = false;

    bool operator==(const IndexField&) const = default;
};

struct IndexDef {
    QString name;
    QList<IndexField> fields;
    bool unique = false;
    // The table's default index: the one a cursor follows when no index is
    // chosen (index name empty). A primary index is unique.
    bool primary = false;

    bool operator==(const IndexDef&) const = default;
};

// A table declared once: creating it when missing, copying records by field
// position and mapping fields all read this one list.
struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;

    // The same layout field for field: what the store keeps of a table.
    bool operator==(const TableDef&) const = default;

    // Position of the column, case-insensitive; -1 when there is none.
    int ColumnIndex(const QString& column) const;
    // Position of a column that code names by its declared name to build a
    // statement (case-insensitive). A name the table does not declare is a
    // programming error: throws StoreError UnknownField naming the table and
    // the name, never answers with another column.
    int DeclaredColumnIndex(const QString& column) const;
    // Index by name, case-insensitive; the empty name gives the primary index.
    // Null when there is none.
    const IndexDef* FindIndex(const QString& indexName) const;
    const IndexDef* PrimaryIndex() const;
};

// Builders for short table declarations.
ColumnDef IntegerColumn(const QString& name, bool notNull = false);
ColumnDef SmallIntColumn(const QString& name, bool notNull = false);
ColumnDef FloatColumn(const QString& name, bool notNull = false);
ColumnDef TextColumn(const QString& name, int size, bool notNull = false);
ColumnDef DateColumn(const QString& name, bool notNull = false);
ColumnDef TimeColumn(const QString& name);
ColumnDef DateTimeColumn(const QString& name);
ColumnDef BooleanColumn(const QString& name);
ColumnDef MemoColumn(const QString& name);
ColumnDef BlobColumn(const QString& name);
ColumnDef AutoIncColumn(const QString& name);

// Index over a field list written as the engine does, "A;B;C"; a field written
// with a trailing " DESC" is descending.
IndexDef MakeIndex(const QString& name, const QString& fieldList, bool unique = false, bool primary = false);

// "A;B ; C" -> {"A","B","C"}; empty parts are dropped.
QStringList SplitFieldList(const QString& fieldList);

} // namespace orvel::store
