#pragma once

#include "data/frames/older_database.h"
#include "platform/store/query.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvel {

// The query component of the older generation: a store query on the session
// and alias it is bound to. All tables are seen by the one connection, so a
// query can join older and newer tables. In the SQL text a table of an older
// alias is written in braces: "{MYYNRIVI}" is the table of the query's own
// alias (DatabaseName), "{OrvVarastoDB.TUOTTEET}" one of another alias; a name
// without braces is a table of the newer store. Values go in as ":name"
// parameters only. Every failure throws store::StoreError.
class OlderQuery {
public:
    QString DatabaseName;
    QString SessionName;
    // The statement, line by line; the lines are joined with line breaks.
    QStringList SQL;

    // Kept until ClearParams, also when SQL changes.
    void SetParam(const QString& name, const store::Value& value) { params_.insert(name, value); }
    void ClearParams() { params_.clear(); }

    // Runs a statement with rows and keeps them all.
    void Open();
    void Close() { query_.Close(); }
    bool Active() const { return query_.Active(); }
    // Runs a statement without rows; returns the rows changed.
    std::int64_t ExecSQL();

    void First() { query_.First(); }
    void Next() { query_.Next(); }
    bool Eof() const { return query_.Eof(); }
    bool IsEmpty() const { return query_.IsEmpty(); }
    int RecordCount() const { return query_.RecordCount(); }
    // The current row's position from 0, and a move to a row by it.
    int RecNo() const { return query_.RecNo(); }
    void MoveTo(int row) { query_.MoveTo(row); }
    store::QueryField FieldByName(const QString& name) const { return query_.FieldByName(name); }
    store::QueryField Fields(int column) const { return query_.Fields(column); }

    // The text run for the lines: braced names replaced by schema-qualified ones.
    QString ResolvedSql();

    // "{alias.TABLE}" for a table of another alias that a setting names. The
    // alias is spliced into the text, so it must be an identifier the braces
    // accept (letters A-Z, digits, "_"); any other text throws
    // store::StoreError instead of becoming part of the statement.
    static QString OtherAliasTable(const QString& alias, const QString& table);

private:
    void Prepare();

    store::NamedParams params_;
    store::Query query_;
};

// Base of the older query modules: one query component on the session of a
// TVEK1Database.
class TVEK1AFRQuery : public QObject {
public:
    // Session of module 1.
    explicit TVEK1AFRQuery(QObject* owner);
    // database null: module 4.
    TVEK1AFRQuery(TVEK1Database* database, QObject* owner);

    // null means module 4 of the session.
    void BindSession(TVEK1Database* database);

    OlderQuery VEKQuery;
    std::int32_t Spare = 0;
};

// The bulk deletes of the older layer. Prepare one, then Execute it; each
// prepare points the query at the alias its table lives behind (the sales
// alias, the customer alias for ASIAHINT).
class TDQ1Orvelutil : public TVEK1AFRQuery {
public:
    TDQ1Orvelutil(QObject* owner, TVEK1Database* database);

    // Rows of sales list (MYYNRIVI), comment rows of a list (KOMMRIVI), a
    // customer's contract prices (ASIAHINT).
    void PrepareDeleteSalesRows(std::int32_t list);
    void PrepareDeleteCommentRows(std::int32_t list);
    void PrepareDeleteCustomerPrices(std::int32_t customerId);
    // Runs the prepared delete: 0, or 1 when anything failed (nothing shown).
    int Execute();

private:
    void PrepareDelete(const QString& alias, const QString& table, const QString& field, std::int32_t value);
};

} // namespace orvel
