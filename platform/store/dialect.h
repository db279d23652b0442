#pragma once

#include "platform/store/schema.h"
#include "platform/store/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvel::store {

// Every difference of SQL text between the engines sits here; the table layer
// above writes its statements through these calls only. Statements are written
// with "?" placeholders, which TranslatePlaceholders turns into the engine's form.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual QString Quote(const QString& identifier) const;
    // schema.table as the engine names it.
    virtual QString Table(const QString& schema, const QString& table) const;
    virtual QString TranslatePlaceholders(const QString& sql) const = 0;
    // The hidden, stable row identity every table has (bookmarks, record locks).
    virtual QString RowId() const = 0;
    virtual QString ColumnType(const ColumnDef& column) const = 0;
    // CREATE TABLE with its indexes, in order.
    QStringList CreateTable(const QString& schema, const TableDef& table) const;
    // CREATE TABLE with its indexes of a table in a database in memory of
    // this connection (a report's work table); as CreateTable here.
    virtual QStringList CreateMemoryTable(const QString& schema, const TableDef& table) const {
        return CreateTable(schema, table);
    }
    // Whether CreateMemoryTable makes the unique indexes constraints of the
    // table, which no DROP INDEX removes.
    virtual bool MemoryUniqueIndexesInTable() const { return false; }
    // Columns the engine adds after the declared ones (a row identity where it has none built in).
    virtual QStringList HiddenColumns() const { return {}; }
    virtual QString CreateIndex(const QString& schema, const QString& table, const IndexDef& index) const = 0;
    virtual QString AddColumn(const QString& schema, const QString& table, const ColumnDef& column) const;
    // Locale-aware upper-casing (ä -> Ä) of an expression.
    virtual QString Upper(const QString& expression) const = 0;
    // A floating-point expression truncated toward zero to a whole number,
    // still usable in floating-point arithmetic (C's trunc).
    virtual QString Truncate(const QString& expression) const = 0;
    // A floating-point expression rounded to whole multiples of 1/scale
    // (scale a power of ten, as a floating-point literal), halves away from
    // zero: sign(x) * trunc(|x| * scale + 0.5) / scale, computed in doubles.
    virtual QString RoundHalfAway(const QString& expression, const QString& scale) const;
    // "the text expression, upper-cased as Upper does, contains the text
    // searched for", with one parameter: UpperContainsParameter of the
    // upper-cased text. The text matches only itself (no wild cards); a null
    // expression contains nothing.
    virtual QString UpperContains(const QString& expression) const;
    virtual Value UpperContainsParameter(const QString& upperText) const;
    // The same test for an expression that upper-casing leaves as it is (a
    // number's digits): the same parameter, without upper-casing each row,
    // which costs a server most of a scan.
    virtual QString UnfoldedContains(const QString& expression) const;
    // "expression equals the next parameter", where null matches null.
    virtual QString NullSafeEqual(const QString& expression) const;
    // One ORDER BY term; nulls sort first in ascending order (and last in
    // descending), as the cursor's key conditions expect.
    virtual QString OrderTerm(const QString& expression, bool descending) const;
    // An ORDER BY term that the engine sorts by instead of reading an index
    // in its order: for a condition that picks a few rows found another way
    // (through the keys of matching rows of another table).
    virtual QString SortedOrderTerm(const QString& expression, bool descending) const {
        return OrderTerm(expression, descending);
    }
    // Whether a unique index carries the row identity after its fields, so
    // that it orders rows by its fields and then the row identity. Where it
    // does not, a read in the cursor's order (the fields, then the row
    // identity) that wants one row makes the engine read on to the next row
    // that qualifies, to see that no row ties with the first: over a sparse
    // condition, a walk far past the row found.
    virtual bool UniqueIndexHoldsRowId() const { return true; }
    // "the text expression starts with the text parameter": two parameters,
    // the length of the text and then the text.
    virtual QString PrefixEquals(const QString& expression) const;
    // The value an insert gives an auto-increment column left empty; empty
    // when the engine's own default numbers it (the column is then left out).
    virtual QString NextAutoIncValue(const QString& table, const QString& column) const;
    // An insert (ending in its RETURNING list) that writes values of its own
    // into the auto-increment columns, made to keep the engine's numbering
    // above them; the returned columns stay first and in order.
    virtual QString KeepAutoIncAhead(const QString& insert, const QString& table, const QStringList& columns) const {
        (void)table, (void)columns;
        return insert;
    }
    // Statements that give an auto-increment column of a table made by an
    // older version the engine's own numbering, starting above its values.
    virtual QStringList AutoIncUpgrade(const QString& schema, const QString& table, const QString& column) const {
        (void)schema, (void)table, (void)column;
        return {};
    }
    // Appended to the select of the row an edit reads after its record lock:
    // refuses (RecordLocked) a row that another copy's open transaction has
    // changed. Empty where a writer holds the data set alone.
    virtual QString LockedRead() const { return {}; }
    // Appended to a select inside a write transaction that decides on the
    // rows it reads: it waits for a change that another copy's open
    // transaction has made to one of them, reads them as committed, and keeps
    // others from changing them until this transaction ends. Empty where a
    // writer holds the data set alone.
    virtual QString SharedRowLock() const { return {}; }
    // Whether writers of different rows run at once (row-level locking);
    // false where a writer holds the data set alone until it commits.
    virtual bool ConcurrentWriters() const { return false; }
    // Whether rows appended inside a transaction are better sent together,
    // several in one statement (a server, where each statement costs a round
    // trip), than one at a time (an embedded engine, where they cost as
    // little anyway).
    virtual bool BatchesAppends() const { return false; }
    // Whether an insert without a RETURNING list tells the row id of the
    // last row it wrote (Statement::InsertedRowId). A RETURNING list costs
    // the embedded engine a temporary table per statement.
    virtual bool TellsInsertedRowId() const { return false; }
    // The table as a FROM item whose rows are found by their row id alone:
    // a count over a narrow row-id window must not walk an index of the
    // other conditions instead. The table itself where the planner weighs
    // that by its statistics.
    virtual QString ByRowIdOnly(const QString& table) const { return table; }
    // Appended to a subquery of a FROM clause whose columns are expressions
    // that the outer query uses more than once: the planner then computes
    // them once per row instead of copying each expression into every place
    // that names the column (which, over several such layers, makes the
    // statement grow by a factor per layer). Changes no row.
    virtual QString SubqueryFence() const { return QStringLiteral(" OFFSET 0"); }
    // A counter that copies draw blocks of values from at once, none waiting
    // for another's transaction (a server sequence): where the engine has
    // none (the statements below are empty), the caller keeps its counter in
    // a table row. The value held is the end of the last block drawn: a
    // block of n values is [v - n, v) for the v that drawing it answers.
    //
    // A query with one parameter (the counter's name) that returns a row
    // when the counter exists in schema; it reads the catalogue as of the
    // statement, so a counter another copy made meanwhile is seen.
    virtual QString CounterExistsQuery(const QString& schema) const {
        (void)schema;
        return {};
    }
    // Makes the counter (its name as Table gives it), drawing step values at
    // a time by default, never beyond maxEnd; then SetCounter places it. Each
    // session takes drawsAhead draws at once and hands them out one by one
    // without touching the counter again; what it took and never drew is
    // lost when it ends. The statements below take the name as Table gives it.
    virtual QString CreateCounter(const QString& name, std::int64_t step, std::int64_t drawsAhead,
                                  std::int64_t maxEnd) const {
        (void)name, (void)step, (void)drawsAhead, (void)maxEnd;
        return {};
    }
    // Two parameters: the counter's name and the end of the last block drawn.
    virtual QString SetCounter() const { return {}; }
    // One parameter, the counter's name: draws a block of the default size.
    virtual QString DrawFromCounter() const { return {}; }
    // The step and the draws a session takes at once (as CreateCounter) of
    // every later draw, until set again: inside a transaction, other copies'
    // draws wait until it ends. The session that sets them loses the draws
    // it had taken ahead.
    virtual QString SetCounterStep(const QString& name, std::int64_t step, std::int64_t drawsAhead) const {
        (void)name, (void)step, (void)drawsAhead;
        return {};
    }
    // One parameter, the counter's name: the end of the last block drawn.
    virtual QString CounterEndQuery() const { return {}; }
    // Starts a write transaction over every attached database at once.
    virtual QString BeginTransaction() const = 0;
    // A query with one parameter (the table name) that returns a row when the table exists.
    virtual QString TableExistsQuery(const QString& schema) const = 0;
    // A query without parameters whose rows name every table of the schema
    // (one column, the name as the engine keeps it).
    virtual QString TableNamesQuery(const QString& schema) const = 0;
};

class SqliteDialect final : public Dialect {
public:
    QString TranslatePlaceholders(const QString& sql) const override { return sql; }
    QString RowId() const override { return QStringLiteral("rowid"); }
    QString ColumnType(const ColumnDef& column) const override;
    QString CreateIndex(const QString& schema, const QString& table, const IndexDef& index) const override;
    // The unique indexes as UNIQUE constraints of the CREATE TABLE: a CREATE
    // INDEX makes the engine expire every prepared statement of the
    // connection, those on the data set's tables too, so that a report would
    // prepare its reads again after each new work table; a new table alone
    // expires none but those on its own database.
    QStringList CreateMemoryTable(const QString& schema, const TableDef& table) const override;
    bool MemoryUniqueIndexesInTable() const override { return true; }
    QString Upper(const QString& expression) const override;
    QString Truncate(const QString& expression) const override;
    // The engine's round() of a whole number adds a half away from zero and
    // truncates, exactly as the default does, below 2^52 (where the default's
    // added half rounds an odd whole number up: amounts past 45 thousand
    // billion at cents); the expression is then computed once instead of twice.
    QString RoundHalfAway(const QString& expression, const QString& scale) const override;
    // A function of the driver's: a search calls it once per row, and
    // upper-casing each text into a new string for LIKE cost most of the search.
    QString UpperContains(const QString& expression) const override;
    QString UnfoldedContains(const QString& expression) const override { return UpperContains(expression); }
    // A unary plus keeps the column's collation but no index orders it, so
    // the planner looks the few matches up and sorts them rather than walk
    // the whole ordering index testing each row (its choice when the
    // statistics call the walk short).
    QString SortedOrderTerm(const QString& expression, bool descending) const override {
        return OrderTerm(QLatin1Char('+') + expression, descending);
    }
    Value UpperContainsParameter(const QString& upperText) const override { return Value(upperText); }
    // SQLite plans without statistics and would take a condition's index.
    QString ByRowIdOnly(const QString& table) const override { return table + QStringLiteral(" NOT INDEXED"); }
    // SQLite flattens no subquery that has an OFFSET, which it takes only after a LIMIT.
    QString SubqueryFence() const override { return QStringLiteral(" LIMIT -1 OFFSET 0"); }
    QString BeginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool TellsInsertedRowId() const override { return true; }
    QString TableExistsQuery(const QString& schema) const override;
    QString TableNamesQuery(const QString& schema) const override;
};

} // namespace orvel::store
