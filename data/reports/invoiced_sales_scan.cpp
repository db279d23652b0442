#include "data/reports/invoiced_sales_scan.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/dialect.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace orvel {

namespace {

using K = SalesStageColumns;
using M = MyyntilaColumns;
using R = MyynriviColumns;

// The columns of the key row, then of the header (when read), then of the
// row, in the order ScanRowReader takes them.
constexpr std::initializer_list<const char*> kScanKeyColumns{K::Lista,   K::LaskuasID,  K::ToimasID,
                                                             K::MyyjaID, K::Laskupaiva, K::Toiminta};
constexpr std::initializer_list<const char*> kScanHeaderColumns{M::Laskunumero, M::Laskupaiva, M::Valuutta, M::Riveja};
constexpr std::initializer_list<const char*> kScanRowColumns{
    R::Rivi,  R::Tuoteindex, R::Paiva,     R::Ryhma,      R::Tuotenumero, R::Tuotenimi, R::Maara,
    R::Hinta, R::Alennus,    R::Ostohinta, R::Sisalvpros, R::Maksalvpros, R::Kerroin,   R::Kiermaksu};

// A salesperson's key rows have no index of their own, and a customer
// group's are many customers' found one customer after another: read in
// stored order, their rows (and headers) are met in about list order, where
// an index would give them at random places. They are then put in key order
// in memory (ScanKeyTable), where the query holds them all anyway: the
// engine's sort of the wide joined rows outgrows its cache at a few ten
// thousand rows and goes through temporary files.
bool ReadsInStoredOrder(const InvoicedSalesScan& scan) {
    return scan.customerGroup ||
           (scan.partyColumn != nullptr && QLatin1String(scan.partyColumn) == QLatin1String(K::MyyjaID));
}

// The values of the conditions of ScanStatement, bound to query.
void BindScanValues(const InvoicedSalesScan& scan, OlderQuery& query) {
    if (scan.partyColumn != nullptr)
        query.SetParam(QStringLiteral("osapuoli"), scan.partyId);
    if (scan.dateFrom != 0)
        query.SetParam(QStringLiteral("alku"), scan.dateFrom);
    if (scan.dateTo != 0)
        query.SetParam(QStringLiteral("loppu"), scan.dateTo);
    if (scan.customerGroup)
        query.SetParam(QStringLiteral("ryhma"), *scan.customerGroup);
}

// The statement over one key table: its key rows that scan takes joined to
// their rows (and headers). In the key table's primary order and then the
// rows' own; or, read in stored order, unsorted and followed by the columns of
// that order. Its values are those of BindScanValues.
QString ScanStatement(const store::Dialect& dialect, const char* keyTable, const InvoicedSalesScan& scan,
                      bool storedOrder, const QString& productTable) {
    using A = AsiakasColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    QStringList conditions;
    if (scan.partyColumn != nullptr)
        conditions << k(scan.partyColumn) + QStringLiteral(" = :osapuoli");
    if (scan.dateFrom != 0)
        conditions << k(K::Laskupaiva) + QStringLiteral(" >= :alku");
    if (scan.dateTo != 0)
        conditions << k(K::Laskupaiva) + QStringLiteral(" <= :loppu");
    if (scan.customerGroup) {
        // A customer without a group code has the code 0. The code is
        // compared bare, so that the server's planner knows how many customers
        // it takes (it guesses a handful behind COALESCE and then seeks each
        // one's key rows and their rows one by one).
        const QString code = SqlColumn(u"a", A::SIDOSLAJITUNNUS);
        const QString ofGroup = *scan.customerGroup == 0 ? QStringLiteral("(%1 = :ryhma OR %1 IS NULL)").arg(code)
                                                         : QStringLiteral("%1 = :ryhma").arg(code);
        conditions << QStringLiteral("%1 IN (SELECT %2 FROM ASIAKAS a WHERE %3)")
                          .arg(k(K::LaskuasID), SqlColumn(u"a", A::SIDOSID), ofGroup);
    }

    QString columns = SqlColumnList(kScanKeyColumns, u"k");
    QString from = storedOrder ? InvoiceKeyRowsFrom(dialect, QString::fromLatin1(keyTable))
                               : QStringLiteral("{%1} k").arg(QLatin1String(keyTable));
    if (scan.readHeaders) {
        columns += QStringLiteral(", ") + SqlColumnList(kScanHeaderColumns, u"h");
        from += QStringLiteral(" JOIN {MYYNTILA} h ON %1 = %2").arg(SqlColumn(u"h", M::Myyntilista), k(K::Lista));
    }
    QStringList rowColumns;
    for (const char* column : kScanRowColumns) {
        const bool productText = qstrcmp(column, R::Tuotenumero) == 0 || qstrcmp(column, R::Tuotenimi) == 0;
        rowColumns << (productText && !scan.readProductTexts ? QStringLiteral("NULL") : SqlColumn(u"r", column));
    }
    columns += QStringLiteral(", ") + rowColumns.join(QStringLiteral(", "));
    from += QStringLiteral(" JOIN {MYYNRIVI} r ON %1 = %2").arg(SqlColumn(u"r", R::Lista), k(K::Lista));
    if (scan.readBarcodes) {
        // The product id is the products' unique key: at most one product a row.
        using P = TuotteetColumns;
        columns += QStringLiteral(", ") + SqlColumn(u"p", P::Viivakoodi);
        from += QStringLiteral(" LEFT JOIN %1 p ON %2 = %3 AND %3 <> 0")
                    .arg(productTable, SqlColumn(u"p", P::TuoteID), SqlColumn(u"r", R::Tuoteindex));
    }

    const QStringList order{QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index)), k(K::Tilapaiva),
                            k(K::Lista), SqlColumn(u"r", R::Rivi)};
    if (storedOrder)
        columns += QStringLiteral(", ") + order.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, from);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (storedOrder)
        return sql;
    // The key rows of one party are few and found through its index: they are
    // sorted, not found by walking the whole key table in its order.
    const auto term = [&dialect, &scan](const QString& column) {
        return scan.partyColumn != nullptr ? dialect.SortedOrderTerm(column, false) : dialect.OrderTerm(column, false);
    };
    QStringList terms;
    for (const QString& column : order)
        terms << term(column);
    return sql + QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// What ScanStatement's text depends on.
struct ScanShape {
    std::type_index dialect;
    const char* keyTable;
    const char* partyColumn;
    bool from;
    bool to;
    std::optional<bool> ofGroupZero;
    bool readHeaders;
    bool readProductTexts;
    bool readBarcodes;
    bool storedOrder;
    // The alias of the products whose barcodes are read.
    QString warehouseAlias;

    bool operator==(const ScanShape& other) const {
        const auto same = [](const char* a, const char* b) { return a == b || (a && b && qstrcmp(a, b) == 0); };
        return dialect == other.dialect && same(keyTable, other.keyTable) && same(partyColumn, other.partyColumn) &&
               from == other.from && to == other.to && ofGroupZero == other.ofGroupZero &&
               readHeaders == other.readHeaders && readProductTexts == other.readProductTexts &&
               readBarcodes == other.readBarcodes && storedOrder == other.storedOrder &&
               warehouseAlias == other.warehouseAlias;
    }
};

// ScanStatement of the shape, made once: the text of a build of a few rows
// took a tenth of its time to put together again.
const QString& ScanStatementOf(const store::Dialect& dialect, const char* keyTable, const InvoicedSalesScan& scan,
                               bool storedOrder) {
    ScanShape shape{typeid(dialect),
                    keyTable,
                    scan.partyColumn,
                    scan.dateFrom != 0,
                    scan.dateTo != 0,
                    scan.customerGroup ? std::optional<bool>(*scan.customerGroup == 0) : std::nullopt,
                    scan.readHeaders,
                    scan.readProductTexts,
                    scan.readBarcodes,
                    storedOrder,
                    scan.readBarcodes ? Settings().WarehouseAlias : QString()};
    // A handful of shapes in a session: two key tables of a few reports.
    thread_local std::vector<std::pair<ScanShape, QString>> made;
    for (const auto& [known, text] : made) {
        if (known == shape)
            return text;
    }
    if (made.size() >= 64)
        made.clear();
    const QString productTable =
        scan.readBarcodes ? OlderQuery::OtherAliasTable(shape.warehouseAlias, QStringLiteral("TUOTTEET")) : QString();
    made.emplace_back(shape, ScanStatement(dialect, keyTable, scan, storedOrder, productTable));
    return made.back().second;
}

using KeyOrder = std::array<std::int64_t, 4>;

// Reads the current row of the statement into the key row (and header) and
// the row, by position.
class ScanRowReader {
public:
    ScanRowReader(const OlderQuery& query, const InvoicedSalesScan& scan)
        : query_(query), rowStart_(static_cast<int>(kScanKeyColumns.size()) +
                                   (scan.readHeaders ? static_cast<int>(kScanHeaderColumns.size()) : 0)),
          readHeaders_(scan.readHeaders), readBarcodes_(scan.readBarcodes) {}

    // The key order of a row read in stored order (Index, Tilapaiva, Lista
    // and Rivi, given after the row's columns); a null first, as the engine
    // sorts it.
    KeyOrder ReadOrder() const {
        KeyOrder order;
        const int first = BarcodeColumn() + (readBarcodes_ ? 1 : 0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const store::QueryField field = query_.Fields(first + static_cast<int>(i));
            order[i] = field.IsNull() ? std::numeric_limits<std::int64_t>::min() : field.AsInteger();
        }
        return order;
    }

    void ReadKey(COB1Myynkeyt& key, COB1Myyntila& header) const {
        key.Lista = Int(0);
        key.LaskuasID = Int(1);
        key.ToimasID = Int(2);
        key.MyyjaID = Int(3);
        key.Laskupaiva = Int(4);
        key.Toiminta = static_cast<std::int16_t>(Int(5));
        if (!readHeaders_)
            return;
        const int h = static_cast<int>(kScanKeyColumns.size());
        header.Myyntilista = key.Lista;
        header.Laskunumero = Int(h);
        header.Laskupaiva = Int(h + 1);
        header.Valuutta = query_.Fields(h + 2).AsString();
        UnpackSalesHeaderFlags(static_cast<std::int16_t>(Int(h + 3)), header);
    }

    void ReadRow(std::int32_t list, COB1Myynrivi& row) const {
        const int c = rowStart_;
        row.Lista = list;
        row.Rivi = static_cast<std::int16_t>(Int(c));
        row.Tuoteindex = Int(c + 1);
        row.Paiva = Int(c + 2);
        row.Ryhma = query_.Fields(c + 3).AsString();
        row.Tuotenumero = query_.Fields(c + 4).AsString();
        row.Tuotenimi = query_.Fields(c + 5).AsString();
        row.Maara = query_.Fields(c + 6).AsFloat();
        row.Hinta = query_.Fields(c + 7).AsFloat();
        row.Alennus = query_.Fields(c + 8).AsString();
        row.Ostohinta = query_.Fields(c + 9).AsFloat();
        row.Sisalvpros = static_cast<std::int16_t>(Int(c + 10));
        row.Maksalvpros = static_cast<std::int16_t>(Int(c + 11));
        row.Kerroin = query_.Fields(c + 12).AsFloat();
        row.Kiermaksu = query_.Fields(c + 13).AsFloat();
    }

    // The row's product barcode; empty when not read.
    QString ReadBarcode() const { return readBarcodes_ ? query_.Fields(BarcodeColumn()).AsString() : QString(); }

private:
    int BarcodeColumn() const { return rowStart_ + static_cast<int>(kScanRowColumns.size()); }
    std::int32_t Int(int column) const { return query_.Fields(column).AsInteger(); }

    const OlderQuery& query_;
    int rowStart_;
    bool readHeaders_;
    bool readBarcodes_;
};

// The key rows of one stage table with their headers and rows.
using BarcodeVisit = std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&, const QString&)>;

void ScanKeyTable(TVEK1Database* older, const char* keyTable, const InvoicedSalesScan& scan,
                  const BarcodeVisit& visit) {
    TVEK1AFRQuery query(older, nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const bool storedOrder = ReadsInStoredOrder(scan);
    query.VEKQuery.SQL << ScanStatementOf(DialectOf(query.VEKQuery), keyTable, scan, storedOrder);
    BindScanValues(scan, query.VEKQuery);
    query.VEKQuery.Open();

    const ScanRowReader reader(query.VEKQuery, scan);
    COB1Myynkeyt key;
    COB1Myyntila header;
    COB1Myynrivi row;
    const auto visitCurrent = [&] {
        reader.ReadKey(key, header);
        reader.ReadRow(key.Lista, row);
        visit(key, header, row, reader.ReadBarcode());
    };
    if (!storedOrder) {
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next())
            visitCurrent();
        query.VEKQuery.Close();
        return;
    }
    // The rows read are put in key order here; rows of equal keys (a null in
    // the key) keep the order they were read in.
    std::vector<std::pair<KeyOrder, int>> order;
    order.reserve(static_cast<std::size_t>(query.VEKQuery.RecordCount()));
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next())
        order.emplace_back(reader.ReadOrder(), query.VEKQuery.RecNo());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [unused, position] : order) {
        query.VEKQuery.MoveTo(position);
        visitCurrent();
    }
    query.VEKQuery.Close();
}

} // namespace

InvoicedSalesScan PartyInvoicesInPeriod(const char* column, std::int32_t id, const ReportCriteria& criteria) {
    InvoicedSalesScan scan;
    scan.partyColumn = column;
    scan.partyId = id;
    scan.dateFrom = criteria.DateFrom;
    scan.dateTo = criteria.DateTo;
    return scan;
}

void ScanInvoicedSalesRows(
    TVEK1Database* older, const InvoicedSalesScan& scan,
    const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit) {
    ScanInvoicedSalesRows(older, scan,
                          [&visit](const COB1Myynkeyt& key, const COB1Myyntila& header, const COB1Myynrivi& row,
                                   const QString&) { visit(key, header, row); });
}

void ScanInvoicedSalesRows(TVEK1Database* older, const InvoicedSalesScan& scan, const BarcodeVisit& visit) {
    ScanKeyTable(older, "MYYNSAAT", scan, visit);
    ScanKeyTable(older, "MAKSETUT", scan, visit);
}

} // namespace orvel
