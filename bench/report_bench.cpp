/*
 * Measures each registered report against plain SQL over generated data and prints a table of the
 * two. Cases collect in one static list before the run; RunReportBenchmarks registers a build run
 * and a plain run of each, grouped by data size, and looks the times up by name afterwards. The
 * first run of a size makes that size's data set through ReportBenchDataOf, which fills the
 * tables, opens the plain side's connection and calls the cases' prepare hooks, all outside the
 * timed loops. Both sides must read the same rows, so the plain texts pass through
 * ReportBenchData::Sql, which adapts spelling and table names to the engine.
 */
#include "bench/report_bench.h"

#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_session_data.h"
#include "bench/bench_size.h"
#include "core/heap_tuning.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/driver.h"
#include "platform/store/postgres_dialect.h"
#include "platform/store/value.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {

namespace {

// A function-local static, so the list exists by the time the first AddReportCase runs from
// another file's namespace-scope initialiser, whatever order the files are initialised in. The run
// keeps pointers to the elements, so no case may be added once RunReportBenchmarks has started.
std::vector<ReportCase>& ReportBenchCases() {
    static std::vector<ReportCase> cases;
    return cases;
}

// The day of a document's number: spread over the two years, not in step
// with the numbers, as documents entered late or dated back are.
QString ReportBenchDayOf(const QString& number) {
    // 731 is the number of days in the period (365 + 366) and shares no factor with 389, so 731
    // consecutive numbers hit each day exactly once. Number 1 falls 389 days after FirstDay
    // (25.1.2024), number 2 falls 778 % 731 = 47 days after it (17.2.2023). The parentheses around
    // the number let callers pass an expression such as 2 * I.
    return QStringLiteral("(%1 + (%2) * 389 % 731)").arg(ReportBenchData::FirstDay()).arg(number);
}

// The index of the ")" that closes the "(" at open; quoted texts skipped.
qsizetype ReportBenchClosing(const QString& sql, qsizetype open) {
    // Counting starts at the opening parenthesis itself, which brings the depth to 1, so the match
    // is where it returns to 0. In "(instr(a, ')'), 2)" the quoted parenthesis is not counted. A
    // doubled quote inside a text closes and reopens it at once, which leaves the state right.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    // Reached when the text ends first, also when a quote is left open and swallows the rest.
    throw std::runtime_error(("no closing parenthesis in " + sql).toStdString());
}

// The last index of separator in sql outside parentheses and quoted texts; -1
// when there is none.
qsizetype ReportBenchTopLevel(const QString& sql, const QString& separator) {
    // The scan goes on to the end and overwrites this, so the last match wins: in "CAST(x AS REAL)
    // AS INTEGER" the inner AS lies at depth 1 and is passed over, and the outer one is found.
    qsizetype found = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && QStringView(sql).mid(i).startsWith(separator, Qt::CaseInsensitive)) {
            found = i;
        }
    }
    return found;
}

// The plain SQL of the cases, written in SQLite's spelling, as the engine
// runs it fastest. On either engine ROUND to decimals rounds the shifted
// amount to a whole number, as the reports round: SQLite's ROUND to decimals
// goes through a decimal text of the number (which costs more than the rest
// of many statements), while its round() to a whole number adds the half and
// truncates in integer arithmetic. On the server, moreover: ROUND rounds
// halves away from zero in trunc, exactly as the reports round there (the
// server rounds no double to decimals, and its round of a whole number
// breaks ties to even); a cast to INTEGER drops the fraction (the server's
// rounds); REAL is a double (the server's is a float); instr is strpos; NOT
// INDEXED, a hint of SQLite's planner, goes (the server's planner weighs the
// indexes by its statistics); quoted names are folded to lower case, as the
// server keeps every name of the program.
QString ReportBenchSpelling(const QString& sql, bool server) {
    // One pass from left to right. The arguments of ROUND and CAST are rewritten by a recursive
    // call, and the scan then resumes after their closing parenthesis, so text already written out
    // is not rewritten a second time.
    QString out;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        const QStringView rest = QStringView(sql).mid(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'a''b' is copied as two quoted pieces side
            // by side, which gives the same text.
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                throw std::runtime_error(("no closing quote in " + sql).toStdString());
            const QString quoted = sql.mid(i, end + 1 - i);
            out += server && c == QLatin1Char('"') ? store::FoldIdentifier(quoted) : quoted;
            i = end + 1;
            continue;
        }
        // Only a whole word counts, so a name that merely ends in one of these words, such as
        // xround(, is copied as it is.
        const bool wordStart = i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_'));
        if (wordStart && (rest.startsWith(QLatin1String("ROUND("), Qt::CaseInsensitive) ||
                          rest.startsWith(QLatin1String("CAST("), Qt::CaseInsensitive))) {
            const bool round = rest.startsWith(QLatin1String("ROUND("), Qt::CaseInsensitive);
            const qsizetype open = sql.indexOf(QLatin1Char('('), i);
            const qsizetype close = ReportBenchClosing(sql, open);
            const QString inner = sql.mid(open + 1, close - open - 1);
            // Searched in the inner text only, so commas and AS of nested calls do not split it. A
            // result of -1 means ROUND without decimals, but is an error for CAST.
            const qsizetype split = ReportBenchTopLevel(inner, round ? QStringLiteral(",") : QStringLiteral(" AS "));
            if (round) {
                // ROUND(x) rounds to a whole number.
                const QString expression = ReportBenchSpelling(split < 0 ? inner : inner.left(split), server);
                // The decimals must be a literal number, since toInt gives 0 for other text. Two
                // places make p "100.0", none makes it "1.0"; the ".0" keeps the division from
                // being one of integers.
                const int places = split < 0 ? 0 : inner.mid(split + 1).trimmed().toInt();
                const QString p = QStringLiteral("1%1.0").arg(QString(places, QLatin1Char('0')));
                // The server's form works on the absolute value and puts the sign back:
                // ROUND(-2.5) becomes -1 * trunc(2.5 * 1.0 + 0.5) / 1.0 = -3. It names the
                // expression twice, so that has to give the same value both times. Both texts go
                // in with one arg call, so a percent sign in the expression is not taken for a
                // place marker.
                if (server)
                    out += QStringLiteral("(sign(%1) * trunc(abs(%1) * %2 + 0.5) / %2)").arg(expression, p);
                else if (places == 0)
                    out += QStringLiteral("round(%1)").arg(expression);
                else
                    out += QStringLiteral("(round((%1) * %2) / %2)").arg(expression, p);
            } else {
                if (split < 0)
                    throw std::runtime_error(("no type in " + sql.mid(i, close + 1 - i)).toStdString());
                const QString expression = ReportBenchSpelling(inner.left(split), server);
                // 4 is the length of " AS ", the separator split points at.
                const QString type = inner.mid(split + 4).trimmed().toUpper();
                // On the server CAST(2.7 AS INTEGER) becomes a trunc of the double and gives 2,
                // where a bare cast would give 3. BIGINT is used because SQLite's integers have 64
                // bits. Types other than INTEGER and REAL pass through, in upper case.
                out += !server ? QStringLiteral("CAST(%1 AS %2)").arg(expression, type)
                       : type == QLatin1String("INTEGER")
                           ? QStringLiteral("CAST(trunc(CAST(%1 AS DOUBLE PRECISION)) AS BIGINT)").arg(expression)
                       : type == QLatin1String("REAL") ? QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(expression)
                                                       : QStringLiteral("CAST(%1 AS %2)").arg(expression, type);
            }
            i = close + 1;
        } else if (server && wordStart && rest.startsWith(QLatin1String("NOT INDEXED"), Qt::CaseInsensitive)) {
            // Skips the 11 characters of NOT INDEXED and writes nothing in their place.
            i += 11;
        } else if (server && wordStart && rest.startsWith(QLatin1String("instr("), Qt::CaseInsensitive)) {
            // Only the name and its parenthesis are replaced. The scan goes on inside the
            // arguments, so a ROUND or CAST there is still rewritten.
            out += QStringLiteral("strpos(");
            i += 6;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

// Deletes the directory with everything in it when destroyed. It is a member declared ahead of
// older_, so it outlives that, and the destructor's body has freed the session by then.
struct ReportBenchData::Files {
    QTemporaryDir dir;
};

// The steps build on each other: the directory must exist before the session opens in it, the
// older store's sources are set before older_ is made, and Fill needs both databases. The
// connection source captures this and reads database_ at each call, one reason the object must not
// be copied or moved.
ReportBenchData::ReportBenchData(int documents) : documents_(documents), files_(std::make_unique<Files>()) {
    database_ = UseDirectoryAsSession(files_->dir.path());
    const QString olderDirectory = QDir(files_->dir.path()).filePath(QStringLiteral("vanha"));
    QDir().mkpath(olderDirectory);
    SetOlderStoreConnectionSource([this] { return &database_->Connection(); });
    // Every alias leads to the same directory, whatever its name.
    SetOlderStoreAliasDirectorySource([olderDirectory](const QString&) { return olderDirectory; });
    SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
    older_ = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
    Fill();
}

// The older database goes first, while the session's connection it works through still exists. The
// sources are then cleared, because the connection source holds a pointer to this object and would
// dangle. The files are deleted last, when files_ is destroyed after this body.
ReportBenchData::~ReportBenchData() {
    older_.reset();
    FreeSession();
    SetOlderStoreConnectionSource({});
    SetOlderStoreAliasDirectorySource({});
    SetOlderStoreUserNameSource({});
    SetDefaultDatabaseProvider({});
}

// The period's length is also written into ReportBenchDayOf as 731. If these dates change, that
// number has to follow, or documents fall outside the period or leave days of it empty.
int ReportBenchData::FirstDay() {
    return store::DayNumber(QDate(2023, 1, 1));
}

int ReportBenchData::LastDay() {
    return store::DayNumber(QDate(2024, 12, 31));
}

int ReportBenchData::SecondYear() {
    return store::DayNumber(QDate(2024, 1, 1));
}

// DateTo keeps its default here. A pick made by key alone carries id 0 and the text "0" beside the
// key.
ReportCriteria ReportBenchData::TwelveMonths(std::int32_t id, const QString& key) const {
    ReportCriteria criteria;
    criteria.DateFrom = SecondYear();
    if (id != 0 || !key.isEmpty())
        criteria.Picks.push_back({id, QString::number(id), key});
    return criteria;
}

ReportCriteria ReportBenchData::WholePeriod() const {
    ReportCriteria criteria;
    criteria.DateFrom = FirstDay();
    criteria.DateTo = LastDay();
    return criteria;
}

// Adds the pick unconditionally, unlike TwelveMonths, where id 0 with an empty key picks nothing.
ReportCriteria ReportBenchData::WholePeriodFor(std::int32_t id, const QString& key) const {
    ReportCriteria criteria = WholePeriod();
    criteria.Picks.push_back({id, QString::number(id), key});
    return criteria;
}

// The order matters. The spelling is adapted while tables are still in braces, so the engine's own
// table names, put in last, are not folded or rewritten. The period names go in before the table
// pass, since its pattern matches {FROM} as well and would leave just the bare word FROM.
QString ReportBenchData::Sql(const QString& text) const {
    QString sql = ReportBenchSpelling(
        text, dynamic_cast<const store::PostgresDialect*>(&database_->Connection().dialect()) != nullptr);
    sql.replace(QStringLiteral("{FROM}"), QString::number(FirstDay()));
    sql.replace(QStringLiteral("{TO}"), QString::number(LastDay()));
    sql.replace(QStringLiteral("{YEAR2}"), QString::number(SecondYear()));
    // Takes upper-case names only; {myyntila} would stay in the text, braces and all.
    static const QRegularExpression table(QStringLiteral("\\{([A-Z0-9_]+)\\}"));
    QString filled;
    qsizetype done = 0;
    for (auto it = table.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A name the data set does not know loses its braces and goes in bare, which leaves
        // finding the table to the engine. That is how a case can name a table of its own.
        const auto known = tables_.find(m.captured(1));
        filled += sql.mid(done, m.capturedStart() - done) + (known != tables_.end() ? known->second : m.captured(1));
        done = m.capturedEnd();
    }
    return filled + sql.mid(done);
}

// The maps share the upper-case name as key. Insert needs the stored spelling and the schema to
// ask the engine's catalog for the columns, while tables_ holds the ready text for statements.
void ReportBenchData::Name(const QString& table, const QString& schema) {
    const QString key = table.toUpper();
    tables_[key] = database_->Connection().dialect().Table(schema, table);
    storedNames_[key] = table;
    schemas_[key] = schema;
}

// Table and column names must be given in upper case, as the lookups compare them exactly. The
// column list comes from the engine, not from the caller, so each column gets an explicit value
// and a table may gain columns without a change here.
void ReportBenchData::Insert(const QString& table, int count, const std::map<QString, QString>& values) {
    store::Connection& c = database_->Connection();
    if (tables_.count(table) == 0)
        throw std::runtime_error(("no table " + table + " is made").toStdString());
    const auto* server = dynamic_cast<const store::PostgresDialect*>(&c.dialect());
    // The columns in their order, each with its type as the engine names it;
    // the server's hidden row identity numbers itself.
    const store::RowSet info =
        server == nullptr
            ? c.Query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"),
                      {storedNames_.at(table), schemas_.at(table)})
            : c.Query(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                     "WHERE table_schema = ? AND table_name = ? AND column_name <> ? "
                                     "ORDER BY ordinal_position"),
                      {server->PhysicalSchema(schemas_.at(table)), store::FoldIdentifier(storedNames_.at(table)),
                       QString::fromLatin1(store::PostgresDialect::kRowIdColumn)});
    QStringList columns;
    QStringList selected;
    std::set<QString> named;
    for (const auto& row : info.rows) {
        const QString column = row[0].ToString();
        const QString type = row[1].ToString().toUpper();
        // Quoted because some names, such as HINTA 1, contain a space.
        columns << QStringLiteral("\"%1\"").arg(column);
        // The server gives folded, lower-case names back, so they are raised again to meet the
        // keys of values.
        const auto value = values.find(column.toUpper());
        if (value != values.end()) {
            selected << value->second;
            named.insert(value->first);
        } else {
            selected << (type == QLatin1String("TEXT")                                     ? QStringLiteral("''")
                         : type == QLatin1String("BLOB") || type == QLatin1String("BYTEA") ? QStringLiteral("NULL")
                                                                                           : QStringLiteral("0"));
        }
    }
    // A misspelt column would otherwise be filled with its default unnoticed. The check stands
    // before the INSERT, so nothing has been written when it throws.
    for (const auto& [column, value] : values)
        if (named.count(column) == 0)
            throw std::runtime_error((table + " has no column " + column).toStdString());
    // The recursive table n yields I = 1..count. Its first row does not depend on the limit, so
    // count must be at least 1: a count of 0 would still write one row. The last three texts go in
    // with one arg call, so the many % operators in the expressions are not read as place markers.
    c.Execute(QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                             "INSERT INTO %2 (%3) SELECT %4 FROM n")
                  .arg(count)
                  .arg(tables_.at(table), columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", "))));
}

// Creates and names the tables first, as Insert refuses a table Name has not seen, then writes the
// rows in one transaction and gathers statistics last. The tables refer to each other only through
// arithmetic on the document number, so an expression changed in one table has to change wherever
// it is repeated.
void ReportBenchData::Fill() {
    store::Connection& c = database_->Connection();
    for (const store::TableDef& table :
         {AsiakasDeclaration().Definition(), SidosdetDeclaration().Definition(), SidosnimiDeclaration().Definition(),
          SidoshenkDeclaration().Definition(), HenkkuntaDeclaration().Definition(), TarjousDeclaration().Definition(),
          OstosuorDeclaration().Definition()}) {
        c.EnsureTable(table);
        Name(table.name, QStringLiteral("main"));
    }
    {
        // These objects serve only to create the tables and learn their names; the block ends
        // their life before the first row is written.
        TDB1AMyyntila headers(older_.get(), false);
        TDB1AMyynrivi rows(older_.get(), false);
        TDB1AMyynsaat open(older_.get(), false);
        TDB1AMyynmaks paid(older_.get(), false);
        TDB1AMyynsuor payments(older_.get(), false);
        TDB1AMyynkomm comments(older_.get(), false);
        TDB1AOstotila purchases(older_.get(), false);
        TDB1AOstorivi purchaseRows(older_.get(), false);
        // One class serves two tables of the same structure, told apart by the name given here.
        TDB1AOstokeyt payables(older_.get(), false, QStringLiteral("OSTOVELK"));
        TDB1AOstokeyt paidPurchases(older_.get(), false, QStringLiteral("OSTOMAKS"));
        TDB1ATuotteet products(older_.get(), false);
        TDB1ATuoteryhma groups(older_.get(), false);
        const QString schema = older_->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias);
        for (TVEK1AFRTable* table :
             std::initializer_list<TVEK1AFRTable*>{&headers, &rows, &open, &paid, &payments, &comments, &purchases,
                                                   &purchaseRows, &payables, &paidPurchases, &products, &groups}) {
            table->CreateTableIfMissing();
            Name(table->VEKTable->TableName(), schema);
        }
    }

    const int n = documents_;
    const QString day = ReportBenchDayOf(QStringLiteral("I"));
    // The SQL twin of CustomerOf; the two must agree. 7 and 1000 share no factor, so 1000
    // consecutive documents reach each customer once. Document 5 belongs to customer 36.
    const QString customer = QStringLiteral("(I * 7 % 1000 + 1)");
    // Runs from 20 to 1357.12 (976 * 1.37 + 20). The outer parentheses are needed because callers
    // append factors such as " * 0.3".
    const QString total = QStringLiteral("(20 + I % 977 * 1.37)");
    // One transaction for all the rows spares a commit for each statement.
    c.BeginTransaction();
    Insert(QStringLiteral("ASIAKAS"), 1000,
           {{"SIDOSID", "I"},
            {"AAKKOSID", "'ASIAKAS ' || I"},
            {"ASIAKASNO", "1000 + I"},
            {"SIDOSLAJITUNNUS", "I % 9 + 1"}});
    // Customer 50 is invoiced through 49, customer 100 through 99; 0 stands for the customers
    // without another payer.
    Insert(QStringLiteral("SIDOSDET"), 1000,
           {{"SIDOSID", "I"},
            {"SIDOSTYYPPI", "1"},
            {"NIMI", "'Asiakas ' || I || ' Oy'"},
            {"LASKUSIDOSID", "CASE WHEN I % 50 = 0 THEN I - 1 ELSE 0 END"}});
    Insert(QStringLiteral("HENKKUNTA"), 20,
           {{"HENKKUNTAID", "I"}, {"TUNNUS", "'M' || I"}, {"SUKUNIMI", "'Myyjä' || I"}, {"ETUNIMET", "'Matti'"}});
    Insert(QStringLiteral("VARRYHMA"), 20,
           {{"RYHMAINDEX", "'G' || I"}, {"RYHMA", "'G' || I"}, {"RYHMANIMI", "'Ryhmä ' || I"}, {"RYHMAID", "I"}});
    // Product 14 is in group G15 (14 % 20 + 1). The sales rows work out the group by the same
    // rule, so they agree with this table.
    Insert(QStringLiteral("TUOTTEET"), 2000,
           {{"TUOTEID", "I"},
            {"TUOTEINDEX", "'P' || I"},
            {"RYHMAINDEX", "'G' || (I % 20 + 1)"},
            {"TUOTENUMERO", "'P' || I"},
            {"TUOTENIMI", "'Tuote ' || I"},
            {"HINTA 1", "10 + I % 50"},
            {"OSTOHINTA", "5 + I % 30"}});

    // Sales documents, amounts in markkas at the euro's rate, as the stored
    // documents keep them.
    Insert(QStringLiteral("MYYNTILA"), n,
           {{"MYYNTILISTA", "I"},
            {"TILA", "CASE WHEN I % 2 = 1 THEN 200 ELSE 210 END"},
            {"MYYJA", "'M' || (I % 20 + 1)"},
            {"LASKUASNUM", "1000 + " + customer},
            {"LASKUNIMI", "'Asiakas ' || " + customer + " || ' Oy'"},
            {"TOIMASNUM", "1000 + " + customer},
            {"TOIMNIMI", "'Asiakas ' || " + customer + " || ' Oy'"},
            {"TILAUSPAIVA", day},
            {"LASKUPAIVA", day},
            {"LASKUNUMERO", "100000 + I"},
            {"RIVEJA", "512"},
            {"ALVPROS", "24"},
            {"TOIMKULUT", "I % 4 * 5.0"},
            {"TILAUSYHT", total},
            {"ALVOSUUS", total + " * 0.24 / 1.24"},
            {"KATEMK", total + " * 0.3"},
            {"LASKUTUSKURSSI", "5.94573"},
            {"VALUUTTA", "'EUR'"}});
    // Integer division puts rows 1..3 on document 1 and rows 4..6 on document 2, numbered 1 to 3
    // within each. The day is computed from the document, not from the row, so it equals the
    // header's. Row 1 sells product 14 (1 * 13 % 2000 + 1), whose group G15 follows from the
    // product number as in TUOTTEET.
    Insert(QStringLiteral("MYYNRIVI"), 3 * n,
           {{"LISTA", "(I + 2) / 3"},
            {"RIVI", "(I - 1) % 3 + 1"},
            {"TUOTEINDEX", "I * 13 % 2000 + 1"},
            {"PAIVA", ReportBenchDayOf(QStringLiteral("(I + 2) / 3"))},
            {"RYHMA", "'G' || ((I * 13 % 2000 + 1) % 20 + 1)"},
            {"TUOTENUMERO", "'P' || (I * 13 % 2000 + 1)"},
            {"TUOTENIMI", "'Tuote ' || (I * 13 % 2000 + 1)"},
            {"MAARA", "1 + I % 7"},
            {"HINTA", "10 + I % 100 * 1.25"},
            {"ALENNUS", "CASE WHEN I % 5 = 0 THEN '10' ELSE '' END"},
            {"OSTOHINTA", "3 + I % 11"},
            {"SISALVPROS", "240"},
            {"KERROIN", "1"},
            {"MYYNRIVIID", "I"}});
    for (const auto& [table, parity] :
         {std::pair{QStringLiteral("MYYNSAAT"), 1}, std::pair{QStringLiteral("MAKSETUT"), 0}}) {
        // Document 2I - parity: the odd ones open, the even ones paid.
        const QString list = QStringLiteral("(2 * I - %1)").arg(parity);
        // The customer rule again, applied to the document's number instead of the row's: the
        // third open row is document 5, of customer 36, as in its header.
        const QString of = QStringLiteral("(%1 * 7 % 1000 + 1)").arg(list);
        // An odd n has one open document more: with n = 7 there are four open (1, 3, 5, 7) and
        // three paid (2, 4, 6). Documents divisible by 20 are even, so kind 2 occurs only in
        // MAKSETUT.
        Insert(table, n / 2 + parity * (n % 2),
               {{"INDEX", ReportBenchDayOf(list) + " + 693594"},
                {"TILAPAIVA", ReportBenchDayOf(list)},
                {"LISTA", list},
                {"LASKU", "100000 + " + list},
                {"LASKUASID", of},
                {"TOIMASID", of},
                {"LASKUNIMI", "'Asiakas ' || " + of + " || ' Oy'"},
                {"TOIMNIMI", "'Asiakas ' || " + of + " || ' Oy'"},
                {"LASKUPAIVA", ReportBenchDayOf(list)},
                {"LASKUSUMMA", "(20 + " + list + " % 977 * 1.37)"},
                {"LASKULAJI", "CASE WHEN " + list + " % 20 = 0 THEN 2 ELSE 0 END"},
                {"LASKUASNUM", "1000 + " + of},
                {"TOIMASNUM", "1000 + " + of},
                {"MYYJAID", list + " % 20 + 1"},
                {"TOIMINTA", "512"}});
    }
    // Document 1020 names invoice 100020, which is document 20. For documents up to 1000 the
    // number comes to 100000 or less, which no generated invoice has.
    Insert(QStringLiteral("KOMMRIVI"), n / 20,
           {{"LISTA", "20 * I"}, {"RIVI", "1"}, {"TEKSTI", "'Hyvitys laskuun ' || (99000 + 20 * I) || ' / 1.1.2024'"}});
    Insert(QStringLiteral("MYYNSUOR"), n / 2,
           {{"TOSITE", "124000000 + I"},
            {"LASKUNO", "100000 + 2 * I"},
            {"MAKSUPAIVA", ReportBenchDayOf(QStringLiteral("2 * I")) + " + 14"},
            {"KIRJAUSPAIVA", ReportBenchDayOf(QStringLiteral("2 * I")) + " + 14"},
            {"MAKSETTU", "(20 + 2 * I % 977 * 1.37) / 5.94573"},
            {"MYYNTISAATAVA", "-(20 + 2 * I % 977 * 1.37) / 5.94573"},
            {"PANKKITILI", "I % 7"},
            {"ASIAKASID", "(2 * I * 7 % 1000 + 1)"},
            {"MYYNTILISTA", "2 * I"}});

    // Purchase invoices of suppliers 1..200 (numbers 5001..5200).
    const int purchases = n / 5;
    // 3 and 200 share no factor, so each 200 invoices in a row cover every supplier once.
    const QString supplier = QStringLiteral("(I * 3 % 200 + 1)");
    // The currency and its rate test the same condition, so each USD invoice carries 5.1 and each
    // EUR one 1.
    Insert(QStringLiteral("OSTOTILA"), purchases,
           {{"OSTOLISTA", "I"},
            {"TILA", "CASE WHEN I % 2 = 1 THEN 200 ELSE 210 END"},
            {"TOIMITTAJAASNUM", "5000 + " + supplier},
            {"TOIMITTAJANIMI", "'Toimittaja ' || " + supplier},
            {"TILAUSPAIVA", day},
            {"LASKUPAIVA", day},
            {"LASKUNUMERO", "'L' || I"},
            {"OMALASKUNO", "500000 + I"},
            {"ALVOSUUS", total + " * 0.24 / 1.24"},
            {"TILAUSYHT", total},
            {"VALUUTTA", "CASE WHEN I % 10 = 0 THEN 'USD' ELSE 'EUR' END"},
            {"LASKUTUSKURSSI", "CASE WHEN I % 10 = 0 THEN 5.1 ELSE 1 END"}});
    Insert(QStringLiteral("OSTORIVI"), 3 * purchases,
           {{"OSTOLISTA", "(I + 2) / 3"},
            {"OSTORIVI", "(I - 1) % 3 + 1"},
            {"TUOTEID", "I * 17 % 2000 + 1"},
            {"TILAUSPAIVA", ReportBenchDayOf(QStringLiteral("(I + 2) / 3"))},
            {"MAARA", "1 + I % 9"},
            {"HINTA", "4 + I % 40 * 0.75"},
            {"KERROIN", "1"}});
    // Split as the sales documents are: odd invoices are open, even ones paid, and an odd count
    // leaves one more open. The supplier and the amount repeat the rules of OSTOTILA for the same
    // invoice number.
    for (const auto& [table, parity] :
         {std::pair{QStringLiteral("OSTOVELK"), 1}, std::pair{QStringLiteral("OSTOMAKS"), 0}}) {
        const QString list = QStringLiteral("(2 * I - %1)").arg(parity);
        const QString of = QStringLiteral("(%1 * 3 % 200 + 1)").arg(list);
        Insert(table, purchases / 2 + parity * (purchases % 2),
               {{"OSTOTILAID", list},
                {"TILAPAIVA", ReportBenchDayOf(list)},
                {"LISTA", list},
                {"LASKU", "'L' || " + list},
                {"TOIMITTAJAID", of},
                {"TOIMITUSID", of},
                {"TOIMITTAJA", "'Toimittaja ' || " + of},
                {"LASKUPAIVA", ReportBenchDayOf(list)},
                {"LASKUSUMMA", "(20 + " + list + " % 977 * 1.37)"},
                {"TOIMITTAJANUM", "5000 + " + of},
                {"SISAINENLASKU", "500000 + " + list}});
    }
    Insert(QStringLiteral("OSTOSUOR"), purchases / 2,
           {{"KPKAUSI", "1"},
            {"TOSITE", "I"},
            {"OSTOLISTA", "2 * I"},
            {"OMALASKUNO", "500000 + 2 * I"},
            {"MAKSUPAIVA", ReportBenchDayOf(QStringLiteral("2 * I")) + " + 20"},
            {"MAKSETTU", "(20 + 2 * I % 977 * 1.37)"},
            {"OSTOVELKA", "(20 + 2 * I % 977 * 1.37)"},
            {"PANKKITILI", "I % 7"}});

    // The three sums agree with each other: 100 without tax has 24 of tax and 124 in all.
    Insert(QStringLiteral("TARJOUS"), n / 5,
           {{"TARJOUSID", "I"},
            {"TARJOUSNO", "'T' || I"},
            {"TARJOUSPAIVA", day},
            {"TILAPAIVA", day + " + 30"},
            {"SIDOSID", customer},
            {"ALVPROS", "2400"},
            {"VEROTONSUMMA", total},
            {"ALVSUMMA", total + " * 0.24"},
            {"TARJOUSYHT", total + " * 1.24"},
            {"VALKURSSI", "1"},
            {"KASITTELIJAID", "I % 20 + 1"},
            {"TILA", "CASE WHEN I % 2 = 0 THEN 20 ELSE 30 END"}});
    c.Commit();
    // After the commit, so the planner's statistics describe the full tables; without them it
    // would choose indexes blindly.
    for (const auto& [name, table] : tables_)
        c.Execute(QStringLiteral("ANALYZE %1").arg(table));
}

// Called while the program's static objects are being initialised, so it must do no more than
// store the case: neither session nor data set exists yet.
bool AddReportCase(ReportCase reportCase) {
    ReportBenchCases().push_back(std::move(reportCase));
    return true;
}

namespace {

// A size must be at least 20, so that the smallest count in Fill, n / 20, does not fall below 1.
// The sizes are also part of the run names by which the times are found again.
const int kReportBenchSmall = BenchSize(10000, 100);
const int kReportBenchLarge = BenchSize(100000, 500);

// One data set at a time (the session is the process's): the one of the
// size that runs now, with the plain side's connection on its files.
struct ReportBenchCurrent {
    std::unique_ptr<ReportBenchData> data;
    std::unique_ptr<PlainSql> plain;
    // Statements prepared on plain's connection, by the case's address. They mean nothing to
    // another connection, so they are cleared whenever plain is replaced.
    std::map<const ReportCase*, int> statements;
};

ReportBenchCurrent& ReportBenchNow() {
    static ReportBenchCurrent current;
    return current;
}

// Makes the data set when the size differs from the last one and otherwise returns the one at
// hand, so runs of one size must follow each other or each change would build everything anew.
ReportBenchData& ReportBenchDataOf(int documents) {
    ReportBenchCurrent& current = ReportBenchNow();
    if (!current.data || current.data->Documents() != documents) {
        // The old set is taken down fully before the new one is made. Assigning over it would
        // construct the new set first, and the old one's destructor would then free the session
        // and clear the sources the new one had just set.
        current.statements.clear();
        current.plain.reset();
        current.data.reset();
        current.data = std::make_unique<ReportBenchData>(documents);
        store::Connection& c = current.data->Database()->Connection();
        const QString older = current.data->Older()->VEKSession()->AliasSchema(WorkstationGroup().SalesAlias);
        current.plain = std::make_unique<PlainSql>(c, store::DefaultServer(), std::vector<QString>{older});
        // set_config takes the path as a parameter, which a SET statement cannot, and false keeps
        // it for the whole session instead of one transaction. It is run through plain, as the
        // setting belongs to that connection alone.
        if (const auto* server = dynamic_cast<const store::PostgresDialect*>(&c.dialect())) {
            // A table named without its schema is found as SQLite finds it
            // among the attached databases: in the main one, then the sales one.
            current.plain->Run(current.plain->Prepare(QStringLiteral("SELECT set_config('search_path', ?, false)")),
                               {QStringLiteral("\"%1\", \"%2\"")
                                    .arg(server->PhysicalSchema(QStringLiteral("main")), server->PhysicalSchema(older))
                                    .toUtf8()});
        }
        // Every case's hook runs, whichever cases are then measured, and before the vacuum below,
        // so that the rows it stores are covered too.
        for (const ReportCase& reportCase : ReportBenchCases())
            if (reportCase.prepare)
                reportCase.prepare(*current.data);
        // Goes by the schemas' table lists, not by tables_, and so reaches tables that only a
        // prepare hook made. VACUUM cannot run inside a transaction, so a hook must not leave one
        // open.
        if (dynamic_cast<const store::PostgresDialect*>(&c.dialect()) != nullptr) {
            // Vacuumed as a data set in use long since is, so that no
            // autovacuum of the new rows runs beside the figures and the
            // visibility map lets the server read an index alone.
            for (const QString& schema : {QStringLiteral("main"), older})
                for (const auto& row : c.Query(c.dialect().TableNamesQuery(schema)).rows)
                    c.Execute(QStringLiteral("VACUUM (ANALYZE) %1").arg(c.dialect().Table(schema, row[0].ToString())));
        }
    }
    return *current.data;
}

// The data set and the report are made before the loop, which is all that is timed. Each run gets
// a new report, so no build finds the rows of an earlier one in the object it works with.
void ReportBenchBuild(benchmark::State& state, const ReportCase& reportCase) {
    ReportBenchData& data = ReportBenchDataOf(static_cast<int>(state.range(0)));
    std::unique_ptr<TDR3Raportti> report = reportCase.make(data);
    for (auto _ : state) {
        if (reportCase.build)
            reportCase.build(*report, data);
        else
            report->Build(data.WholePeriod());
    }
    // Counted after the loop, outside the timing. The count shows in the figures whether a build
    // produced the rows expected of it.
    store::Connection& c = data.Database()->Connection();
    const store::RowSet rows = c.Query(
        QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.dialect().Table(kReportMemorySchema, report->TableName)));
    state.counters["rows"] = rows.rows.empty() ? 0.0 : rows.rows[0][0].ToDouble();
}

// The case's plain SQL for the engine of the run.
QString PlainTextOf(const ReportCase& reportCase) {
    // The server's text is taken only when the case has one and the run is on a server; an empty
    // DefaultServer means SQLite.
    return !reportCase.server.isEmpty() && !store::DefaultServer().isEmpty() ? reportCase.server : reportCase.plain;
}

// The statement is prepared at the case's first run on a data set and reused in later rounds.
// Either way this happens before the loop, so the time is that of running the statement, not of
// preparing it.
void ReportBenchPlain(benchmark::State& state, const ReportCase& reportCase) {
    ReportBenchData& data = ReportBenchDataOf(static_cast<int>(state.range(0)));
    ReportBenchCurrent& current = ReportBenchNow();
    auto statement = current.statements.find(&reportCase);
    if (statement == current.statements.end())
        statement =
            current.statements.emplace(&reportCase, current.plain->Prepare(data.Sql(PlainTextOf(reportCase)))).first;
    int cells = 0;
    for (auto _ : state)
        cells = current.plain->Run(statement->second, {}, PlainSql::Cells::AsStored);
    // Keeps the result in use, so the compiler cannot drop the work that computes it.
    benchmark::DoNotOptimize(cells);
}

// Must spell the name exactly as the benchmark library composes it from the registered name, Arg
// and Iterations, for example "46 Myynti build/10000/iterations:1". A change to the registration
// below has to be repeated here, or the times are not found.
std::string ReportBenchRunName(const ReportCase& reportCase, const char* side, int size) {
    return std::string(reportCase.name) + " " + side + "/" + std::to_string(size) + "/iterations:1";
}

} // namespace

int RunReportBenchmarks(int argc, char** argv) {
    // The heap as the program sets it at start: freed memory stays for the
    // next statement's temporary tables instead of going back to the system
    // (and being faulted in again) after every statement.
    KeepFreedHeapForReuse();
    // Set before the first data set is made, as the plain side connects by it and PlainTextOf
    // chooses by it. Without the variable it is empty and the run uses SQLite.
    store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
    const int rounds = TinyBenchRun() ? 1 : 5;
    const std::vector<ReportCase>& cases = ReportBenchCases();
    // Size by size (one data set at a time); within a size every round runs
    // both sides of every case, shuffled, so all meet the same moments.
    std::mt19937 shuffle(46);
    // The sizes are not mixed by the shuffle, so each data set is built once. The fixed seed
    // repeats the order from run to run, while the generator's state carries over and gives the
    // second size an order of its own.
    for (const int size : {kReportBenchSmall, kReportBenchLarge}) {
        std::vector<std::pair<const ReportCase*, bool>> runs;
        for (int round = 0; round < rounds; ++round)
            for (const ReportCase& reportCase : cases)
                for (const bool plain : {false, true})
                    runs.emplace_back(&reportCase, plain);
        std::shuffle(runs.begin(), runs.end(), shuffle);
        for (const auto& [reportCase, plain] : runs) {
            // The same name in each round: the repeated registrations give one case several
            // measurements under a single name.
            const std::string name = std::string(reportCase->name) + (plain ? " plain" : " build");
            // The benchmark runs long after runs is gone, so the lambda holds copies. The case it
            // points at lives in the static list.
            const ReportCase* c = reportCase;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [c, plain = plain](benchmark::State& state) {
                                             plain ? ReportBenchPlain(state, *c) : ReportBenchBuild(state, *c);
                                         })
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ReportBenchNow() = {};

    // Milliseconds per build (medians), the ratio to plain SQL at each size,
    // and how each side grows from the small size to the large one.
    const std::string small = std::to_string(kReportBenchSmall);
    const std::string large = std::to_string(kReportBenchLarge);
    std::printf("\n%-26s %12s %12s %7s %12s %12s %7s %7s %7s\n", "report", ("build " + small).c_str(),
                ("plain " + small).c_str(), "ratio", ("build " + large).c_str(), ("plain " + large).c_str(), "ratio",
                "growth", "plain");
    for (const ReportCase& reportCase : cases) {
        const double buildSmall = reporter.TimeOf(ReportBenchRunName(reportCase, "build", kReportBenchSmall));
        const double plainSmall = reporter.TimeOf(ReportBenchRunName(reportCase, "plain", kReportBenchSmall));
        const double buildLarge = reporter.TimeOf(ReportBenchRunName(reportCase, "build", kReportBenchLarge));
        const double plainLarge = reporter.TimeOf(ReportBenchRunName(reportCase, "plain", kReportBenchLarge));
        // Skips a case with no time at either size, as when a filter on the command line left it
        // out. A case measured at one size only is still printed, with zeros for the other.
        if (buildSmall <= 0 && buildLarge <= 0)
            continue;
        // Gives 0 instead of dividing by a missing time. The same function makes the growth
        // columns: 30 ms at the small size and 330 at the large give 11.0.
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%-26s %12.2f %12.2f %7.2f %12.2f %12.2f %7.2f %7.1f %7.1f\n", reportCase.name, buildSmall,
                    plainSmall, ratio(buildSmall, plainSmall), buildLarge, plainLarge, ratio(buildLarge, plainLarge),
                    ratio(buildLarge, buildSmall), ratio(plainLarge, plainSmall));
    }
    return 0;
}

} // namespace orvel
