#include "data/reports/report_work_table.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/month_rows.h"
#include "data/reports/open_order_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/table_catalogue.h"

#include <vector>

namespace orvel {

namespace {

using store::ColumnType;

struct SortCode {
    int code;
    const char* fields;
};

// Fields of the sort index; a trailing " DESC" sorts that field descending.
constexpr SortCode kSortCodes[] = {
    {ReportSort::ByNameAndDate, "NIMI;LASKUPAIVA"},
    {ReportSort::ByNameAndInvoice, "NIMI;LASKUNO"},
    {ReportSort::ByInvoiceAndList, "LASKUNO;LISTA"},
    {ReportSort::ByName, "NIMI"},
    {ReportSort::Descending(ReportSort::ByName), "NIMI DESC"},
    {ReportSort::ByText1, "TEKSTI1"},
    {ReportSort::Descending(ReportSort::ByText1), "TEKSTI1 DESC"},
    {ReportSort::ByText3, "TEKSTI3"},
    {ReportSort::ByDate, "LASKUPAIVA"},
    {ReportSort::BySecondDate, "PAIVA1"},
    {ReportSort::ByInvoiceNumber, "LASKUNO"},
    {ReportSort::Descending(ReportSort::ByInvoiceNumber), "LASKUNO DESC"},
    {ReportSort::ByInvoiceSum, "LASKUSUMMA"},
    {ReportSort::Descending(ReportSort::ByInvoiceSum), "LASKUSUMMA DESC"},
    {ReportSort::BySum(1), "SUMMA1"},
    {ReportSort::Descending(ReportSort::BySum(1)), "SUMMA1 DESC"},
    {ReportSort::BySum(2), "SUMMA2"},
    {ReportSort::Descending(ReportSort::BySum(2)), "SUMMA2 DESC"},
    {ReportSort::BySum(3), "SUMMA3"},
    {ReportSort::Descending(ReportSort::BySum(3)), "SUMMA3 DESC"},
    {ReportSort::BySum(4), "SUMMA4"},
    {ReportSort::Descending(ReportSort::BySum(4)), "SUMMA4 DESC"},
    {ReportSort::BySum(5), "SUMMA5"},
    {ReportSort::Descending(ReportSort::BySum(5)), "SUMMA5 DESC"},
    {ReportSort::BySum(6), "SUMMA6"},
    {ReportSort::Descending(ReportSort::BySum(6)), "SUMMA6 DESC"},
};

// The name of SUMMA<n>.
QString SummaColumn(int n) {
    return QStringLiteral("SUMMA%1").arg(n);
}

const char* SortFields(int code) {
    for (const SortCode& entry : kSortCodes) {
        if (entry.code == code)
            return entry.fields;
    }
    return nullptr;
}

DO3Raportti& AsRow(DA3OrvelDbObj* object) {
    return dynamic_cast<DO3Raportti&>(*object);
}

} // namespace

const TableDeclaration<DO3Raportti>& RaporttiDeclaration() {
    using R = DO3Raportti;
    using C = Columns<R>;
    static const TableDeclaration<R> table("RAPORTTI",
                                           {C::Integer("LISTA", &R::LISTA),
                                            C::Integer("RIVI", &R::RIVI),
                                            C::Text("NIMI", 30, &R::NIMI),
                                            C::Integer("LASKUNO", &R::LASKUNO),
                                            C::Date("LASKUPAIVA", &R::LASKUPAIVA),
                                            C::Float("LASKUSUMMA", &R::LASKUSUMMA),
                                            C::Float("LASKUTUSKURSSI", &R::LASKUTUSKURSSI),
                                            C::Text("VALUUTTA", 3, &R::VALUUTTA),
                                            C::Float("KERROIN", &R::KERROIN),
                                            C::Float("ALVOSUUS", &R::ALVOSUUS),
                                            C::Float("SUMMA1", &R::SUMMA1),
                                            C::Float("SUMMA2", &R::SUMMA2),
                                            C::Float("SUMMA3", &R::SUMMA3),
                                            C::Float("SUMMA4", &R::SUMMA4),
                                            C::Float("SUMMA5", &R::SUMMA5),
                                            C::Float("SUMMA6", &R::SUMMA6),
                                            C::Integer(RaporttiColumns::LUKU1, &R::LUKU1),
                                            C::Integer("LUKU2", &R::LUKU2),
                                            C::Integer("LUKU3", &R::LUKU3),
                                            C::Text("TEKSTI1", 36, &R::TEKSTI1),
                                            C::Text("TEKSTI2", 36, &R::TEKSTI2),
                                            C::Text("TEKSTI3", 36, &R::TEKSTI3),
                                            C::Text("TEKSTI4", 36, &R::TEKSTI4),
                                            C::Date("PAIVA1", &R::PAIVA1)},
                                           {store::MakeIndex(QString(), QStringLiteral("LISTA;RIVI"), true, true)});
    return table;
}

store::TableDef ReportWorkTableDef(const QString& tableName) {
    store::TableDef def = RaporttiDeclaration().Definition();
    def.name = tableName;
    return def;
}

TDR3Raportti::TDR3Raportti(TVEK3Database* database) : TVEK3Table(database) {
    InitNames(true);
    VEKTable.SetSchemaName(kReportMemorySchema);
}

TDR3Raportti::~TDR3Raportti() {
    if (DropOnClose != 1)
        return;
    try {
        DropWorkTable();
    } catch (...) {
        // A destructor must not throw; the table dies with the connection.
    }
}

void TDR3Raportti::InitNames(bool set) {
    ClearNames();
    if (!set)
        return;
    KeyField = QStringLiteral("LISTA;RIVI");
    SetTableName(QStringLiteral("RAPORTTI"));
    Caption = QStringLiteral("Raportti");
    definition_ = ReportWorkTableDef(TableName);
}

store::TableDef TDR3Raportti::WorkTableLayout(const QString& tableName) const {
    return ReportWorkTableDef(tableName);
}

std::unique_ptr<DA3OrvelDbObj> TDR3Raportti::CreateDataObject() {
    return std::make_unique<DO3Raportti>();
}

void TDR3Raportti::ReadFields(DA3OrvelDbObj* object) {
    RaporttiDeclaration().Read(AsRow(object), VEKTable);
}

void TDR3Raportti::WriteFields(DA3OrvelDbObj* object) {
    RaporttiDeclaration().Write(AsRow(object), VEKTable, 0);
}

store::Field TDR3Raportti::Column(const QString& name) {
    return RaporttiDeclaration().Field(VEKTable, name);
}

void TDR3Raportti::EnsureMemorySchema() {
    store::Connection& connection = Database->Connection();
    if (!connection.HasSchema(kReportMemorySchema))
        connection.AttachMemory(kReportMemorySchema);
}

void TDR3Raportti::DropWorkTable() {
    if (VEKTable.Active()) {
        VEKTable.SetFiltered(false);
        VEKTable.Close();
    }
    if (Database == nullptr || !Database->Connection().HasSchema(kReportMemorySchema))
        return;
    if (Database->Connection().TableExists(TableName, kReportMemorySchema))
        Database->Connection().DropTable(TableName, kReportMemorySchema);
}

void TDR3Raportti::PrepareWorkTable(const QString& tableName, std::uint8_t dropOnClose) {
    FirstMonthKey = 0;
    Ready = false;
    DropOnClose = dropOnClose;
    Totals.fill(0);
    RowCounter = 0;
    if (VEKTable.Active())
        VEKTable.Close();
    SetTableName(tableName);
    definition_ = WorkTableLayout(tableName);
    layoutIndexes_ = definition_.indexes.size();
    sortIndexBuilt_ = false;
    EnsureMemorySchema();
    DropWorkTable();
    CreateWorkTable();
    RowBuffer = std::make_unique<DO3Raportti>();
    MakeMissingDataSetTables(Database);
}

int TDR3Raportti::CreateWorkTable() {
    EnsureMemorySchema();
    Database->Connection().EnsureTable(definition_, kReportMemorySchema);
    return 0;
}

void TDR3Raportti::ClearWorkTable() {
    // Every build starts here: what it reads exists from now on, empty when
    // nothing has written to it yet. Inside a build's snapshot that was done
    // before its reads began; a table that could not be made then is not
    // tried again there, where making it would end the snapshot and wait for
    // other copies' saves: the read of it tells what is wrong.
    if (Database == nullptr || !Database->Connection().InSnapshotRead())
        MakeMissingDataSetTables(Database);
    if (Database == nullptr || !Database->Connection().HasSchema(kReportMemorySchema) ||
        !Database->Connection().TableExists(TableName, kReportMemorySchema))
        return;
    if (VEKTable.Active()) {
        ClearFilter();
        VEKTable.Close();
    }
    // The rows go in without the sort index; the table keeps its declaration,
    // so that sorting the new rows the same way only builds the index again
    // (SortBy). Another sort is declared on the database in memory alone
    // (Connection::EnsureTable): a build never commits a transaction, so it
    // never syncs the data set's files, and keeps the statement cache.
    if (VEKTable.Active())
        VEKTable.Close();
    VEKTable.SetIndexName(QString());
    DropSortIndex();
    Database->Connection().EmptyTable(TableName, kReportMemorySchema);
    OpenTable();
}

void TDR3Raportti::DropSortIndex() {
    if (!sortIndexBuilt_)
        return;
    store::Connection& connection = Database->Connection();
    // The store names an index "<table>_<index>" within the schema.
    connection.Execute(
        QStringLiteral("DROP INDEX IF EXISTS %1")
            .arg(connection.dialect().Table(kReportMemorySchema, TableName + QLatin1Char('_') + kReportSortIndex)));
    sortIndexBuilt_ = false;
}

void TDR3Raportti::BuildSortIndex(const store::IndexDef& index) {
    if (sortIndexBuilt_)
        return;
    store::Connection& connection = Database->Connection();
    const store::Dialect& dialect = connection.dialect();
    // The cursor orders the rows by the declared index whether it is built
    // or not. A few hundred rows it sorts faster than the index is built,
    // and building one makes SQLite expire every prepared statement of the
    // connection (Dialect::CreateIndex): the next build would prepare all its
    // reads again. Past that many rows each page of the grid would sort them all.
    const store::RowSet more = connection.Query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1 OFFSET %2")
                                                    .arg(dialect.Table(kReportMemorySchema, TableName))
                                                    .arg(kUnindexedSortRows));
    if (more.rows.empty())
        return;
    connection.Execute(dialect.CreateIndex(kReportMemorySchema, TableName, index));
    sortIndexBuilt_ = true;
}

void TDR3Raportti::SortBy(int code) {
    const char* fields = SortFields(code);
    SortOnFields(fields != nullptr ? QString::fromLatin1(fields) : QString());
}

void TDR3Raportti::SortOnFields(const QString& fieldList) {
    store::Connection& connection = Database->Connection();
    if (VEKTable.Active())
        VEKTable.Close();
    const bool fields = !fieldList.isEmpty();
    store::IndexDef wanted;
    if (fields)
        wanted = store::MakeIndex(kReportSortIndex, fieldList);
    if (fields && definition_.indexes.size() > layoutIndexes_ && definition_.indexes.back() == wanted) {
        // Declared already: the index itself, which ClearWorkTable may have
        // dropped, is built again where the rows ask for it, and nothing else changes.
        BuildSortIndex(wanted);
    } else {
        if (definition_.indexes.size() > layoutIndexes_) {
            VEKTable.SetIndexName(QString());
            DropSortIndex();
            definition_.indexes.resize(layoutIndexes_);
        }
        if (fields)
            definition_.indexes.append(wanted);
        connection.EnsureTable(definition_, kReportMemorySchema, store::Connection::NewIndexes::DeclareOnly);
        if (fields)
            BuildSortIndex(wanted);
    }
    VEKTable.SetIndexName(fields ? kReportSortIndex : QString());
    VEKTable.Open();
    VEKTable.First();
}

void TDR3Raportti::ApplyCondition(const store::FilterExpr& condition) {
    OpenTable();
    if (condition.IsEmpty()) {
        ClearFilter();
        return;
    }
    VEKTable.SetFilter(condition);
    VEKTable.SetFiltered(true);
    VEKTable.First();
}

void TDR3Raportti::Build(const ReportCriteria&) {}

void TDR3Raportti::SumColumns(const std::vector<ReportTotal>& totals) {
    OpenTable();
    columnTotals_.clear();
    if (!totals.empty()) {
        // One statement over the shown rows, each value rounded to cents
        // first as the row calculations round it (or as stored, where the
        // report says so): a list of 100,000 invoices is not walked row by row.
        // Rounded values are added as whole cents, which doubles add exactly,
        // so such a total is the exact sum of the rounded values however many
        // rows it adds.
        const store::Dialect& dialect = Database->Connection().dialect();
        const ReportInsert rounding(dialect);
        QStringList expressions;
        for (const ReportTotal& total : totals) {
            // Only a column of the work table is summed: its name is quoted
            // from the declaration, never taken as given.
            const store::TableDef& layout = definition_;
            const int at = layout.ColumnIndex(total.field);
            if (at < 0)
                throw store::StoreError(store::ErrorCode::UnknownField, total.field);
            const QString value = dialect.Quote(layout.columns[at].name);
            expressions << QStringLiteral("SUM(%1)").arg(
                total.centsFirst ? rounding.RoundHalfAway(value + QStringLiteral(" * 100.0"), 0) : value);
        }
        const std::vector<store::Value> sums = VEKTable.Aggregates(expressions);
        for (std::size_t i = 0; i < totals.size(); ++i) {
            const double sum = i < sums.size() && !sums[i].IsNull() ? sums[i].ToDouble() : 0.0;
            columnTotals_.insert(totals[i].field.toUpper(), totals[i].centsFirst ? sum / 100.0 : sum);
        }
    }
    Totals.fill(0);
    for (std::size_t i = 0; i < Totals.size(); ++i) {
        const QString column = i == 0 ? QStringLiteral("LASKUSUMMA") : SummaColumn(static_cast<int>(i));
        const auto it = columnTotals_.constFind(column);
        if (it != columnTotals_.cend())
            Totals[i] = *it;
    }
    VEKTable.First();
}

void TDR3Raportti::SumTotals(std::uint16_t flags) {
    std::vector<ReportTotal> totals;
    if ((flags & TotalLaskusumma) != 0)
        totals.push_back({QStringLiteral("LASKUSUMMA")});
    if ((flags & TotalSumma1) != 0)
        totals.push_back({QStringLiteral("SUMMA1")});
    if ((flags & TotalSumma3) != 0)
        totals.push_back({QStringLiteral("SUMMA3")});
    SumColumns(totals);
}

double TDR3Raportti::GetSumColumn(int n) {
    if (n < 1 || n > 6 || !VEKTable.Active() || VEKTable.IsEmpty())
        return 0;
    return Column(SummaColumn(n)).AsFloat();
}

int TDR3Raportti::SetSumColumn(int n, double value) {
    if (n < 1 || n > 6)
        return 1;
    try {
        VEKTable.Edit();
        Column(SummaColumn(n)).SetFloat(value);
        VEKTable.Post();
        return 0;
    } catch (...) {
        LogSwallowed("SetSumma", VEKTable.TableName());
        try {
            VEKTable.Cancel();
        } catch (...) {
            // Logged above; the edit was never posted, so nothing is stored.
        }
        return 1;
    }
}

void TDR3Raportti::AddMonthRows(int count, QDate start) {
    OpenTable();
    DO3Raportti row;
    row.VALUUTTA = QStringLiteral("EUR");
    int year = start.year();
    int month = start.month();
    FirstMonthKey = year * 100 + month;
    for (int i = 0; i < count; ++i) {
        row.LISTA = year;
        row.RIVI = month;
        AppendObject(&row);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void TDR3Raportti::AddMonthRowsBack(int count, QDate today) {
    AddMonthRows(count, DayNumberToDate(MonthsBack(count, today).start));
}

void TDR3Raportti::ScanSalesRowsOfProduct(std::int32_t productId, TVEK1Database* older,
                                          const std::vector<int>& states) {
    QStringList tables;
    for (const int state : states)
        tables << SalesStageTableName(state);
    ReadOpenSalesRows(older, tables, OpenSalesRowsOf{.keyCondition = {}, .productId = productId, .groupCode = {}},
                      [&](int stage, const OpenSalesRow& open) {
                          if (open.row.Tuoteindex != productId || IsZeroAt(open.row.Maara, QuantityDecimals))
                              return;
                          StateCode = states[static_cast<std::size_t>(stage)];
                          AddSalesRow(open.row, open.header,
                                      (open.key.Toiminta & SalesKeyFlags::kEuroPurchasePrices) != 0 ? 1 : 0);
                      });
}

void TDR3Raportti::ScanPurchaseRowsOfProduct(std::int32_t productId, TVEK1Database* older,
                                             const std::vector<int>& states) {
    QStringList tables;
    for (const int state : states)
        tables << PurchaseStageTableName(state);
    ReadOpenPurchaseRows(older, tables, productId, [&](int stage, const OpenPurchaseRow& open) {
        if (open.row.TuoteID != productId || IsZeroAt(open.row.Maara, 2))
            return;
        StateCode = states[static_cast<std::size_t>(stage)];
        AddPurchaseRow(open.row, open.header, (open.key.Toiminta & PurchaseKeyFlags::kSaveMark) != 0 ? 1 : 0);
    });
}

void TDR3Raportti::AddSalesRow(const COB1Myynrivi&, const COB1Myyntila&, std::uint16_t) {}

void TDR3Raportti::AddPurchaseRow(const COB1Ostorivi&, const COB1Ostotila&, std::uint16_t) {}

store::Connection& ReportSnapshot::PreparedConnection(TDR3Raportti& table) {
    // The engine attaches no database inside a transaction, and making a
    // table takes the data set's write lock: both are done first. So is
    // emptying the work table, which every build does anyway: inside the
    // transaction SQLite would keep a copy of each freed page that the new
    // rows are written to, a fifth of a large report's build.
    table.EnsureMemorySchema();
    table.ClearWorkTable();
    return table.Database->Connection();
}

ReportSnapshot::ReportSnapshot(TDR3Raportti& table) : table_(table), read_(PreparedConnection(table)) {}

void ReportSnapshot::Finish() {
    try {
        read_.Finish();
    } catch (...) {
        table_.Ready = false;
        throw;
    }
}

} // namespace orvel
