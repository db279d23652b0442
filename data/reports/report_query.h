#pragma once

#include "data/frames/older_query.h"

#include <QString>
#include <QStringList>

namespace orvel {

class ReportInsert;
class TDR3Raportti;

// The statements of a report's build: a query on the session of the older
// module (module 3 of the session when null), on the sales alias behind
// which the older sales and purchase tables live ("{MYYNTILA}"); the tables
// of the newer store are named without braces. Values go in as parameters.
class ReportQuery : public TVEK1AFRQuery {
public:
    explicit ReportQuery(TVEK1Database* older);

    // Runs the INSERT ... SELECT of insert into the work table of table, over
    // from. The table's cursor is closed first and reads the new rows when it
    // opens again. Engine errors pass out.
    void InsertInto(TDR3Raportti& table, const ReportInsert& insert, const QString& from);
};

// The texts of the first column of passes (selects joined by UNION), each
// once, read through query with the values bound to it; its statement text is
// emptied after.
QStringList DistinctTexts(OlderQuery& query, const QStringList& passes);

// The rows of a select kept in a table of the connection's report work
// schema (where the work tables live) while this lives, so that a build
// needing them twice (their distinct discount texts, then their amounts)
// seeks them in the stored tables once. The table is dropped when this goes
// out of scope.
class ReportKeptRows {
public:
    // Writes the rows of select, read through query with the values bound to
    // it, into the table name of the work schema, which the report's work
    // table is prepared in (a name that no work table has).
    // Engine errors pass out; the query's statement text is emptied after.
    ReportKeptRows(OlderQuery& query, const QString& name, const QString& select);
    ~ReportKeptRows();
    ReportKeptRows(const ReportKeptRows&) = delete;
    ReportKeptRows& operator=(const ReportKeptRows&) = delete;

    // The table as a FROM item names it.
    const QString& Name() const { return name_; }
    // The texts of the column, each once; null is left out.
    QStringList DistinctTexts(const QString& column);

private:
    OlderQuery& query_;
    QString name_;
};

} // namespace orvel
