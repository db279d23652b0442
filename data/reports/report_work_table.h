#pragma once

#include "data/frames/table_declaration.h"
#include "data/frames/table_frame.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_row.h"
#include "platform/store/connection.h"
#include "platform/store/filter.h"
#include "platform/store/schema.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvel {

class COB1Myynrivi;
class COB1Myyntila;
class COB1Ostorivi;
class COB1Ostotila;
class TVEK1Database;

// Which totals SumTotals computes.
enum ReportTotalFlags : std::uint16_t {
    TotalLaskusumma = 0x1,
    TotalSumma1 = 0x4,
    TotalSumma3 = 0x10,
};

// One column total of a work table: the column (a RaporttiDeclaration name)
// and whether each value is rounded to cents (RoundHalfAway) before it is added.
struct ReportTotal {
    QString field;
    bool centsFirst = true;
};

// A build that refuses its rows for a reason the user is told as it stands
// (the payments of a list in two currencies): text() is the whole Finnish
// message, shown alone. The build leaves the work table empty with Ready 0.
class ReportRefusal : public std::runtime_error {
public:
    explicit ReportRefusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The schema of the work tables: a database in memory of this connection, so
// no other running copy ever sees it.
inline const QString kReportMemorySchema = QStringLiteral("Memory");
// The name of the one replaceable sort index.
inline const QString kReportSortIndex = QStringLiteral("IDX_LAJITTELU");

// The 24 columns of every work table, in their fixed order, with the unique
// primary index on LISTA;RIVI: the one column list of the work tables and of
// DO3Raportti's Clear and Assign.
const TableDeclaration<DO3Raportti>& RaporttiDeclaration();
// The columns of the work tables that filters name; the declaration uses these names.
struct RaporttiColumns {
    static constexpr const char* LUKU1 = "LUKU1";
};
// The declaration's definition under the name of one work table.
store::TableDef ReportWorkTableDef(const QString& tableName);

// The work table of one report (or of another temporary list) in the
// in-memory database, its one reusable row object, its filter, its sort order
// and its column totals. Two modules never share a table: report windows name
// theirs "RAP" + report number, windows that can be open more than once
// "RAP" + the session's next report counter. The grid bound to it
// (SetDataControls) is switched off while SumTotals walks the rows.
class TDR3Raportti : public TVEK3Table {
public:
    // database null: the session's.
    explicit TDR3Raportti(TVEK3Database* database = nullptr);
    // Deletes the table when DropOnClose is 1.
    ~TDR3Raportti() override;

    void InitNames(bool set) override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
    const store::TableDef* TableDefinition() const override { return &definition_; }

    // A fresh, empty, closed table of that name: totals and flags reset, an
    // old table of the name deleted. The data set's tables that it has not
    // made yet are made, empty (MakeMissingDataSetTables), so that a report
    // reads a stage, payment or register table that nothing has written to
    // yet as an empty one.
    void PrepareWorkTable(const QString& tableName, std::uint8_t dropOnClose);
    // Creates the table when missing; 0. Engine errors pass out.
    virtual int CreateWorkTable();
    virtual bool CheckReady() { return true; }
    // Filter and sort index off, every row removed, the table open; the data
    // set's missing tables made as PrepareWorkTable makes them (a build
    // starts here, and this costs nothing once the data set is complete).
    void ClearWorkTable();
    // Rows in the order of the sort code (ReportSort, report_sort.h). An
    // unknown code sorts as ReportSort::ByKey. Engine errors pass out.
    void SortBy(int code);
    // The rows that pass the condition (bound values); an empty one shows all.
    void ApplyCondition(const store::FilterExpr& condition);
    // A report's build: empties the work table and fills it from the
    // criteria; Ready := 1 when it succeeded. Engine errors pass out, with
    // Ready 0. Here: nothing is built.
    virtual void Build(const ReportCriteria& criteria);

    // The totals of the shown rows (the current filter), all of them in one
    // SQL aggregate, never a walk of the rows; each total is kept under its
    // column's name (TotalOf) and, for LASKUSUMMA and SUMMA1..6, in Totals.
    // Values rounded to cents first are added exactly in whole cents.
    // Totals of columns not named are forgotten (0). Engine errors pass out.
    void SumColumns(const std::vector<ReportTotal>& totals);
    // The last SumColumns total of the column; 0 when it was not summed.
    double TotalOf(const QString& field) const { return columnTotals_.value(field.toUpper(), 0.0); }
    // SumColumns of the flags' columns (ReportTotalFlags), cents first.
    void SumTotals(std::uint16_t flags);
    // SUMMA<n> (1..6) of the current row; 0 for another n.
    double GetSumColumn(int n);
    // SUMMA<n> of the current row := value; 1 on any failure (not shown).
    int SetSumColumn(int n, double value);
    // count rows LISTA = year, RIVI = month from the month of start onward.
    void AddMonthRows(int count, QDate start);
    // As AddMonthRows, starting from this month of today count / 12 years ago.
    void AddMonthRowsBack(int count, QDate today = QDate::currentDate());
    // Calls AddSalesRow for every sales row of the product whose quantity is
    // not zero at QuantityDecimals in the documents that the stage tables of
    // the states list (SalesStageTableName) in older, when the document's
    // header is found: state by state in the order given, then in the order
    // of the key rows and of the rows (ReadOpenSalesRows, which tells what of
    // the row and the header is filled), all in one statement. StateCode is
    // the state of the row's stage table; the flag is 1 when the key row
    // carries the euro purchase-price flag. Engine errors pass out.
    void ScanSalesRowsOfProduct(std::int32_t productId, TVEK1Database* older, const std::vector<int>& states);
    // The same over the purchase stage tables (PurchaseStageTableName), the
    // rows whose quantity is not zero at 2 decimals, calling AddPurchaseRow
    // (ReadOpenPurchaseRows).
    void ScanPurchaseRowsOfProduct(std::int32_t productId, TVEK1Database* older, const std::vector<int>& states);

    // Hooks of the scans; empty here.
    virtual void AddSalesRow(const COB1Myynrivi& row, const COB1Myyntila& header, std::uint16_t euroCost);
    virtual void AddPurchaseRow(const COB1Ostorivi& row, const COB1Ostotila& header, std::uint16_t keyFlag);

    std::uint8_t DropOnClose = 0;
    // The last build finished and the table holds its rows.
    bool Ready = false;
    // The failure a build caught itself rather than let out (it left Ready
    // 0), kept so that the report window tells its cause as it tells that of
    // a failure that passes out. The window clears it before each build.
    std::exception_ptr CaughtFailure;
    std::unique_ptr<DO3Raportti> RowBuffer;
    std::int32_t FirstMonthKey = 0;
    // LASKUSUMMA, SUMMA1 .. SUMMA6 in this order.
    std::array<double, 7> Totals{};
    std::int32_t RowCounter = 0;
    // The state of the stage table whose row a scan hook gets (10, 20, 30,
    // 40, 70 sales; 10, 20 purchases).
    std::int32_t StateCode = 0;

    double TotalLaskusummaValue() const { return Totals[0]; }
    double TotalSumma(int n) const { return Totals[static_cast<std::size_t>(n)]; }

protected:
    // The layout of the table under that name: the 24 columns of every work
    // table here; a list whose rows have other columns (the free-form lists)
    // gives its own. Without an index the rows keep the order they were
    // written in.
    virtual store::TableDef WorkTableLayout(const QString& tableName) const;
    // Rows in the order of the fields ("A;B", a field may end in " DESC"),
    // through the one sort index; empty: the primary index. The names must
    // be the table's own columns. Engine errors pass out.
    void SortOnFields(const QString& fieldList);

private:
    friend class ReportSnapshot;
    void EnsureMemorySchema();
    void DropWorkTable();
    // Drops the sort index itself, when built, and leaves its declaration.
    void DropSortIndex();
    // Builds the declared sort index when the table holds more than
    // kUnindexedSortRows rows and it is not built yet.
    void BuildSortIndex(const store::IndexDef& index);
    static constexpr int kUnindexedSortRows = 1000;
    // A declared column of the current row or edit buffer.
    store::Field Column(const QString& name);
    store::TableDef definition_;
    // The indexes of the layout; a sort index comes after them.
    qsizetype layoutIndexes_ = 1;
    // Whether the sort index stands in the engine, not only in the declaration.
    bool sortIndexBuilt_ = false;
    QHash<QString, double> columnTotals_;
};

// One build of a report reads one committed state of the data set: while
// this is in scope every read of the table's connection sees the state that
// its first read found (store::SnapshotRead), so an order that another copy
// moves between two stages that the report counts is read in one of them,
// once. What a build makes or attaches on the way (the database in memory,
// the data set's tables not made yet) is made before the reads begin, so
// that the build takes no write lock of the data set and never waits for
// another copy's save, and the work table is emptied then (ClearWorkTable),
// as every build empties it. Inside a caller's transaction the build reads
// in that.
//
//   ReportSnapshot snapshot(table);
//   table.Build(criteria);
//   snapshot.Finish();
//
// Errors: engine errors of the preparation and of Finish pass out; a failed
// Finish leaves the table with Ready 0. Leaving the scope without Finish (a
// build that threw) drops the build's rows where the engine can.
class ReportSnapshot {
public:
    explicit ReportSnapshot(TDR3Raportti& table);
    void Finish();

private:
    static store::Connection& PreparedConnection(TDR3Raportti& table);
    TDR3Raportti& table_;
    store::SnapshotRead read_;
};

} // namespace orvel
