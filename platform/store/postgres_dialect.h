#pragma once

#include "platform/store/dialect.h"

#include <QHash>
#include <QString>

namespace orvel::store {

// SQL of the PostgreSQL engine.
//
// Identifiers are folded to lower case (ASCII letters only, as the server folds
// unquoted names), so "SETUPSEQ" written bare in a statement and the quoted
// name of a declared table are the same table, as they are in SQLite. The
// schema names that callers use ("main", an alias's schema) are logical: the
// driver maps each to the server schema of its data directory. Text columns
// use the "C" collation, so texts compare and sort by their bytes as in SQLite,
// and every table carries a hidden row identity column, last, that the
// cursors use as SQLite's rowid.
class PostgresDialect final : public Dialect {
public:
    QString Quote(const QString& identifier) const override;
    QString Table(const QString& schema, const QString& table) const override;
    // "?" becomes $1, $2, ...; "$?" repeats the number of the "?" before it.
    QString TranslatePlaceholders(const QString& sql) const override;
    QString RowId() const override;
    QString ColumnType(const ColumnDef& column) const override;
    QStringList HiddenColumns() const override;
    QString CreateIndex(const QString& schema, const QString& table, const IndexDef& index) const override;
    // A unique index holds its fields alone: the row identity would make every key unique.
    bool UniqueIndexHoldsRowId() const override { return false; }
    QString Upper(const QString& expression) const override;
    QString Truncate(const QString& expression) const override;
    QString NullSafeEqual(const QString& expression) const override;
    QString OrderTerm(const QString& expression, bool descending) const override;
    // A scalar subquery of the field sorts as the field does, but no index
    // gives its order: the server finds the few rows the cheapest way and
    // sorts them, rather than walk the whole ordering index testing each row
    // (its choice when it misjudges how far on the first match lies).
    QString SortedOrderTerm(const QString& expression, bool descending) const override {
        return OrderTerm(QStringLiteral("(SELECT %1)").arg(expression), descending);
    }
    QString PrefixEquals(const QString& expression) const override;
    QString BeginTransaction() const override { return QStringLiteral("BEGIN"); }
    QString TableExistsQuery(const QString& schema) const override;
    QString TableNamesQuery(const QString& schema) const override;
    // Auto-increment columns are identity columns: the server's sequence
    // numbers them, so copies inserting at once never get one value twice.
    QString NextAutoIncValue(const QString&, const QString&) const override { return {}; }
    QString KeepAutoIncAhead(const QString& insert, const QString& table, const QStringList& columns) const override;
    QStringList AutoIncUpgrade(const QString& schema, const QString& table, const QString& column) const override;
    QString LockedRead() const override { return QStringLiteral(" FOR NO KEY UPDATE NOWAIT"); }
    QString SharedRowLock() const override { return QStringLiteral(" FOR SHARE"); }
    bool ConcurrentWriters() const override { return true; }
    bool BatchesAppends() const override { return true; }
    QString CounterExistsQuery(const QString& schema) const override;
    QString CreateCounter(const QString& name, std::int64_t step, std::int64_t drawsAhead,
                          std::int64_t maxEnd) const override;
    QString SetCounter() const override;
    QString DrawFromCounter() const override;
    QString SetCounterStep(const QString& name, std::int64_t step, std::int64_t drawsAhead) const override;
    QString CounterEndQuery() const override;

    // The server schema of a logical schema; an unmapped name stands for itself.
    QString PhysicalSchema(const QString& schema) const;
    void MapSchema(const QString& logical, const QString& physical);
    void UnmapSchema(const QString& logical);
    void ClearSchemas() { schemas_.clear(); }
    // The collation whose upper-casing knows ä -> Ä; empty: the database default.
    void SetCaseCollation(const QString& collation) { caseCollation_ = collation; }

    static constexpr const char* kRowIdColumn = "orvel_rowid";
    // Server names are at most 63 bytes; longer ones are cut with a hash so
    // that two long names never end up the same.
    static QString FitName(const QString& name);

private:
    QHash<QString, QString> schemas_;
    QString caseCollation_;
};

// ASCII letters to lower case, everything else as it is.
QString FoldIdentifier(const QString& identifier);

} // namespace orvel::store
