#include "data/reports/report_work_table.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/frames/cursor_scan.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"

#include <vector>

namespace orvel {

namespace {

using store::ColumnType;

enum Column {
    ColLista,
    ColRivi,
    ColNimi,
    ColLaskuno,
    ColLaskupaiva,
    ColLaskusumma,
    ColLaskutuskurssi,
    ColValuutta,
    ColKerroin,
    ColAlvosuus,
    ColSumma1,
    ColSumma2,
    ColSumma3,
    ColSumma4,
    ColSumma5,
    ColSumma6,
    ColLuku1,
    ColLuku2,
    ColLuku3,
    ColTeksti1,
    ColTeksti2,
    ColTeksti3,
    ColTeksti4,
    ColPaiva1,
};

constexpr int kSummaColumnBase = ColSumma1 - 1; // SUMMA<n> is column n + 9

struct SortCode {
    int code;
    const char* fields;
};

// Fields of the sort index; a trailing " DESC" sorts that field descending.
constexpr SortCode kSortCodes[] = {
    {0, "NIMI;LASKUPAIVA"}, {1, "NIMI;LASKUNO"},      {2, "LASKUNO;LISTA"},  {110, "NIMI"},
    {111, "NIMI DESC"},     {112, "TEKSTI1"},         {113, "TEKSTI1 DESC"}, {116, "TEKSTI3"},
    {170, "LASKUPAIVA"},    {171, "PAIVA1"},          {180, "LASKUNO"},      {181, "LASKUNO DESC"},
    {190, "LASKUSUMMA"},    {191, "LASKUSUMMA DESC"}, {200, "SUMMA1"},       {201, "SUMMA1 DESC"},
    {202, "SUMMA2"},        {203, "SUMMA2 DESC"},     {204, "SUMMA3"},       {205, "SUMMA3 DESC"},
    {206, "SUMMA4"},        {207, "SUMMA4 DESC"},     {208, "SUMMA5"},       {209, "SUMMA5 DESC"},
    {210, "SUMMA6"},        {211, "SUMMA6 DESC"},
};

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

store::TableDef ReportWorkTableDef(const QString& tableName) {
    using namespace store;
    TableDef def;
    def.name = tableName;
    def.columns = {
        IntegerColumn("LISTA"),    IntegerColumn("RIVI"),     TextColumn("NIMI", 30),        IntegerColumn("LASKUNO"),
        DateColumn("LASKUPAIVA"),  FloatColumn("LASKUSUMMA"), FloatColumn("LASKUTUSKURSSI"), TextColumn("VALUUTTA", 3),
        FloatColumn("KERROIN"),    FloatColumn("ALVOSUUS"),   FloatColumn("SUMMA1"),         FloatColumn("SUMMA2"),
        FloatColumn("SUMMA3"),     FloatColumn("SUMMA4"),     FloatColumn("SUMMA5"),         FloatColumn("SUMMA6"),
        IntegerColumn("LUKU1"),    IntegerColumn("LUKU2"),    IntegerColumn("LUKU3"),        TextColumn("TEKSTI1", 36),
        TextColumn("TEKSTI2", 36), TextColumn("TEKSTI3", 36), TextColumn("TEKSTI4", 36),     DateColumn("PAIVA1"),
    };
    def.indexes = {MakeIndex(QString(), QStringLiteral("LISTA;RIVI"), true, true)};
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

std::unique_ptr<DA3OrvelDbObj> TDR3Raportti::CreateDataObject() {
    return std::make_unique<DO3Raportti>();
}

void TDR3Raportti::ReadFields(DA3OrvelDbObj* object) {
    DO3Raportti& row = AsRow(object);
    store::Cursor& t = VEKTable;
    row.LISTA = t.Fields(ColLista).AsInteger();
    row.RIVI = t.Fields(ColRivi).AsInteger();
    row.NIMI = t.Fields(ColNimi).AsString();
    row.LASKUNO = t.Fields(ColLaskuno).AsInteger();
    row.LASKUPAIVA = t.Fields(ColLaskupaiva).AsDate();
    row.LASKUSUMMA = t.Fields(ColLaskusumma).AsFloat();
    row.LASKUTUSKURSSI = t.Fields(ColLaskutuskurssi).AsFloat();
    row.VALUUTTA = t.Fields(ColValuutta).AsString();
    row.KERROIN = t.Fields(ColKerroin).AsFloat();
    row.ALVOSUUS = t.Fields(ColAlvosuus).AsFloat();
    row.SUMMA1 = t.Fields(ColSumma1).AsFloat();
    row.SUMMA2 = t.Fields(ColSumma2).AsFloat();
    row.SUMMA3 = t.Fields(ColSumma3).AsFloat();
    row.SUMMA4 = t.Fields(ColSumma4).AsFloat();
    row.SUMMA5 = t.Fields(ColSumma5).AsFloat();
    row.SUMMA6 = t.Fields(ColSumma6).AsFloat();
    row.LUKU1 = t.Fields(ColLuku1).AsInteger();
    row.LUKU2 = t.Fields(ColLuku2).AsInteger();
    row.LUKU3 = t.Fields(ColLuku3).AsInteger();
    row.TEKSTI1 = t.Fields(ColTeksti1).AsString();
    row.TEKSTI2 = t.Fields(ColTeksti2).AsString();
    row.TEKSTI3 = t.Fields(ColTeksti3).AsString();
    row.TEKSTI4 = t.Fields(ColTeksti4).AsString();
    row.PAIVA1 = t.Fields(ColPaiva1).AsDate();
}

void TDR3Raportti::WriteFields(DA3OrvelDbObj* object) {
    const DO3Raportti& row = AsRow(object);
    store::Cursor& t = VEKTable;
    t.Fields(ColLista).SetInteger(row.LISTA);
    t.Fields(ColRivi).SetInteger(row.RIVI);
    t.Fields(ColNimi).SetString(row.NIMI);
    t.Fields(ColLaskuno).SetInteger(row.LASKUNO);
    t.Fields(ColLaskupaiva).SetDate(row.LASKUPAIVA);
    t.Fields(ColLaskusumma).SetFloat(row.LASKUSUMMA);
    t.Fields(ColLaskutuskurssi).SetFloat(row.LASKUTUSKURSSI);
    t.Fields(ColValuutta).SetString(row.VALUUTTA);
    t.Fields(ColKerroin).SetFloat(row.KERROIN);
    t.Fields(ColAlvosuus).SetFloat(row.ALVOSUUS);
    t.Fields(ColSumma1).SetFloat(row.SUMMA1);
    t.Fields(ColSumma2).SetFloat(row.SUMMA2);
    t.Fields(ColSumma3).SetFloat(row.SUMMA3);
    t.Fields(ColSumma4).SetFloat(row.SUMMA4);
    t.Fields(ColSumma5).SetFloat(row.SUMMA5);
    t.Fields(ColSumma6).SetFloat(row.SUMMA6);
    t.Fields(ColLuku1).SetInteger(row.LUKU1);
    t.Fields(ColLuku2).SetInteger(row.LUKU2);
    t.Fields(ColLuku3).SetInteger(row.LUKU3);
    t.Fields(ColTeksti1).SetString(row.TEKSTI1);
    t.Fields(ColTeksti2).SetString(row.TEKSTI2);
    t.Fields(ColTeksti3).SetString(row.TEKSTI3);
    t.Fields(ColTeksti4).SetString(row.TEKSTI4);
    t.Fields(ColPaiva1).SetDate(row.PAIVA1);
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
    Ready = 0;
    DropOnClose = dropOnClose;
    Totals.fill(0);
    RowCounter = 0;
    if (VEKTable.Active())
        VEKTable.Close();
    SetTableName(tableName);
    definition_ = ReportWorkTableDef(tableName);
    EnsureMemorySchema();
    DropWorkTable();
    CreateWorkTable();
    RowBuffer = std::make_unique<DO3Raportti>();
}

int TDR3Raportti::CreateWorkTable() {
    EnsureMemorySchema();
    Database->Connection().EnsureTable(definition_, kReportMemorySchema);
    return 0;
}

void TDR3Raportti::ClearWorkTable() {
    if (Database == nullptr || !Database->Connection().HasSchema(kReportMemorySchema) ||
        !Database->Connection().TableExists(TableName, kReportMemorySchema))
        return;
    if (VEKTable.Active()) {
        ClearFilter();
        VEKTable.Close();
    }
    if (definition_.indexes.size() > 1)
        SortBy(-1);
    if (VEKTable.Active())
        VEKTable.Close();
    Database->Connection().EmptyTable(TableName, kReportMemorySchema);
    OpenTable();
}

void TDR3Raportti::SortBy(int code) {
    store::Connection& connection = Database->Connection();
    if (VEKTable.Active())
        VEKTable.Close();
    if (definition_.indexes.size() > 1) {
        VEKTable.SetIndexName(QString());
        // The store names an index "<table>_<index>" within the schema.
        connection.Execute(
            QStringLiteral("DROP INDEX IF EXISTS %1")
                .arg(connection.dialect().Table(kReportMemorySchema, TableName + QLatin1Char('_') + kReportSortIndex)));
        definition_.indexes.resize(1);
    }
    const char* fields = SortFields(code);
    if (fields != nullptr)
        definition_.indexes.append(store::MakeIndex(kReportSortIndex, QString::fromLatin1(fields)));
    connection.EnsureTable(definition_, kReportMemorySchema);
    VEKTable.SetIndexName(fields != nullptr ? kReportSortIndex : QString());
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

void TDR3Raportti::SumTotals(std::uint16_t flags) {
    OpenTable();
    CursorScan scan(VEKTable, this);
    Totals[0] = 0;
    Totals[1] = 0;
    Totals[3] = 0;
    for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next()) {
        if (flags & TotalLaskusumma)
            Totals[0] += RoundHalfAway(VEKTable.Fields(ColLaskusumma).AsFloat(), 2);
        if (flags & TotalSumma1)
            Totals[1] += RoundHalfAway(VEKTable.Fields(ColSumma1).AsFloat(), 2);
        if (flags & TotalSumma3)
            Totals[3] += RoundHalfAway(VEKTable.Fields(ColSumma3).AsFloat(), 2);
    }
    VEKTable.First();
    scan.Release();
}

double TDR3Raportti::GetSumColumn(int n) {
    if (n < 1 || n > 6 || !VEKTable.Active() || VEKTable.IsEmpty())
        return 0;
    return VEKTable.Fields(kSummaColumnBase + n).AsFloat();
}

int TDR3Raportti::SetSumColumn(int n, double value) {
    if (n < 1 || n > 6)
        return 1;
    try {
        VEKTable.Edit();
        VEKTable.Fields(kSummaColumnBase + n).SetFloat(value);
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
    AddMonthRows(count, QDate(today.year() - count / 12, today.month(), 1));
}

void TDR3Raportti::ScanSalesRowsOfProduct(std::int32_t productId, TDB1AMyynkeyt& keys, TDB1AMyynrivi& rows,
                                          TDB1AMyyntila& headers) {
    COB1Myynkeyt key;
    COB1Myynrivi row;
    COB1Myyntila header;
    for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
        if (keys.ReadInto(&key) != 0)
            continue;
        const std::uint16_t euroCost = (key.Toiminta & 0x200) != 0 ? 1 : 0;
        rows.SetRangeInt(key.Lista);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            if (rows.ReadInto(&row) != 0 || row.Tuoteindex != productId || IsZeroAt(row.Maara, QuantityDecimals))
                continue;
            if (headers.GotoId(key.Lista) && headers.ReadInto(&header) == 0)
                AddSalesRow(row, header, euroCost);
        }
    }
}

void TDR3Raportti::ScanPurchaseRowsOfProduct(std::int32_t productId, TDB1AOstokeyt& keys, TDB1AOstorivi& rows,
                                             TDB1AOstotila& headers) {
    COB1Ostokeyt key;
    COB1Ostorivi row;
    COB1Ostotila header;
    for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
        if (keys.ReadInto(&key) != 0)
            continue;
        const std::uint16_t saveMark = (key.Toiminta & 0x200) != 0 ? 1 : 0;
        rows.SetRangeInt(key.Lista);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            if (rows.ReadInto(&row) != 0 || row.TuoteID != productId || IsZeroAt(row.Maara, 2))
                continue;
            if (headers.GotoId(key.Lista) && headers.ReadInto(&header) == 0)
                AddPurchaseRow(row, header, saveMark);
        }
    }
}

void TDR3Raportti::AddSalesRow(const COB1Myynrivi&, const COB1Myyntila&, std::uint16_t) {}

void TDR3Raportti::AddPurchaseRow(const COB1Ostorivi&, const COB1Ostotila&, std::uint16_t) {}

} // namespace orvel
