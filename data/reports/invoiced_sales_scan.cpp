#include "data/reports/invoiced_sales_scan.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/driver.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <deque>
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

// The value of a condition of ScanStatement by its name.
store::Value ScanValue(const InvoicedSalesScan& scan, const QString& name) {
    if (name == QLatin1String("osapuoli"))
        return scan.partyId;
    if (name == QLatin1String("alku"))
        return scan.dateFrom;
    if (name == QLatin1String("loppu"))
        return scan.dateTo;
    return scan.customerGroup.value_or(0);
}

// The statement over one key table: its key rows that scan takes joined to
// their rows (and headers). In the key table's primary order and then the
// rows' own; or, read in stored order, unsorted and followed by the columns of
// that order. Its values are those of ScanValue.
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
    // The schemas that name the sales tables and the products whose
    // barcodes are read.
    QString salesSchema;
    QString warehouseSchema;

    bool operator==(const ScanShape& other) const {
        const auto same = [](const char* a, const char* b) { return a == b || (a && b && qstrcmp(a, b) == 0); };
        return dialect == other.dialect && same(keyTable, other.keyTable) && same(partyColumn, other.partyColumn) &&
               from == other.from && to == other.to && ofGroupZero == other.ofGroupZero &&
               readHeaders == other.readHeaders && readProductTexts == other.readProductTexts &&
               readBarcodes == other.readBarcodes && storedOrder == other.storedOrder &&
               salesSchema == other.salesSchema && warehouseSchema == other.warehouseSchema;
    }
};

// ScanStatement of the shape with its tables named and its values as
// placeholders, made once: the text of a build of a few rows took a tenth of
// its time to put together again. query, on the session, resolves the
// tables' names.
const store::NamedSql& ScanStatementOf(OlderStoreSession& session, OlderQuery& query, const char* keyTable,
                                       const InvoicedSalesScan& scan, bool storedOrder) {
    const store::Dialect& dialect = session.Connection().dialect();
    const QString warehouseAlias = scan.readBarcodes ? Settings().WarehouseAlias : QString();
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
                    session.AliasSchema(query.DatabaseName),
                    scan.readBarcodes ? session.AliasSchema(warehouseAlias) : QString()};
    // A handful of shapes in a session: two key tables of a few reports.
    thread_local std::vector<std::pair<ScanShape, store::NamedSql>> made;
    for (const auto& [known, text] : made) {
        if (known == shape)
            return text;
    }
    if (made.size() >= 64)
        made.clear();
    const QString productTable =
        scan.readBarcodes ? OlderQuery::OtherAliasTable(warehouseAlias, QStringLiteral("TUOTTEET")) : QString();
    query.SQL.clear();
    query.SQL << ScanStatement(dialect, keyTable, scan, storedOrder, productTable);
    made.emplace_back(shape, store::TranslateNamedParameters(query.ResolvedSql()));
    return made.back().second;
}

using KeyOrder = std::array<std::int64_t, 4>;

// What the scan reads of one joined row: the key row's and the header's
// columns, the row and its barcode.
struct ScannedRow {
    std::int32_t list = 0;
    std::int32_t invoicedCustomer = 0;
    std::int32_t deliveryCustomer = 0;
    std::int32_t salesperson = 0;
    std::int32_t invoiceDay = 0;
    std::int16_t activity = 0;
    std::int32_t invoiceNumber = 0;
    std::int32_t headerInvoiceDay = 0;
    QString currency;
    std::int16_t headerFlags = 0;
    SalesRowValues row;
    QString barcode;
};

// Reads the current row of the statement by position and gives it to the
// visit as the key row (and header) and the row.
class ScanRowReader {
public:
    explicit ScanRowReader(const InvoicedSalesScan& scan)
        : rowStart_(static_cast<int>(kScanKeyColumns.size()) +
                    (scan.readHeaders ? static_cast<int>(kScanHeaderColumns.size()) : 0)),
          readHeaders_(scan.readHeaders), readBarcodes_(scan.readBarcodes) {}

    // The key order of a row read in stored order (Index, Tilapaiva, Lista
    // and Rivi, given after the row's columns); a null first, as the engine
    // sorts it.
    KeyOrder ReadOrder(const store::Statement& statement) const {
        KeyOrder order;
        const int first = BarcodeColumn() + (readBarcodes_ ? 1 : 0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const store::Value field = statement.Column(first + static_cast<int>(i));
            order[i] = field.IsNull() ? std::numeric_limits<std::int64_t>::min() : field.ToInt();
        }
        return order;
    }

    void Read(const store::Statement& statement, ScannedRow& to) const {
        const auto integer = [&statement](int column) {
            return static_cast<std::int32_t>(statement.Column(column).ToInt());
        };
        const auto number = [&statement](int column) { return statement.Column(column).ToDouble(); };
        const auto text = [&statement](int column) { return statement.Column(column).ToString(); };
        to.list = integer(0);
        to.invoicedCustomer = integer(1);
        to.deliveryCustomer = integer(2);
        to.salesperson = integer(3);
        to.invoiceDay = integer(4);
        to.activity = static_cast<std::int16_t>(integer(5));
        if (readHeaders_) {
            const int h = static_cast<int>(kScanKeyColumns.size());
            to.invoiceNumber = integer(h);
            to.headerInvoiceDay = integer(h + 1);
            to.currency = text(h + 2);
            to.headerFlags = static_cast<std::int16_t>(integer(h + 3));
        }
        const int c = rowStart_;
        SalesRowValues& row = to.row;
        row.Lista = to.list;
        row.Rivi = static_cast<std::int16_t>(integer(c));
        row.Tuoteindex = integer(c + 1);
        row.Paiva = integer(c + 2);
        row.Ryhma = text(c + 3);
        row.Tuotenumero = text(c + 4);
        row.Tuotenimi = text(c + 5);
        row.Maara = number(c + 6);
        row.Hinta = number(c + 7);
        row.Alennus = text(c + 8);
        row.Ostohinta = number(c + 9);
        row.Sisalvpros = static_cast<std::int16_t>(integer(c + 10));
        row.Maksalvpros = static_cast<std::int16_t>(integer(c + 11));
        row.Kerroin = number(c + 12);
        row.Kiermaksu = number(c + 13);
        if (readBarcodes_)
            to.barcode = text(BarcodeColumn());
    }

    void Give(const ScannedRow& from, COB1Myynkeyt& key, COB1Myyntila& header, COB1Myynrivi& row) const {
        key.Lista = from.list;
        key.LaskuasID = from.invoicedCustomer;
        key.ToimasID = from.deliveryCustomer;
        key.MyyjaID = from.salesperson;
        key.Laskupaiva = from.invoiceDay;
        key.Toiminta = from.activity;
        if (readHeaders_) {
            header.Myyntilista = from.list;
            header.Laskunumero = from.invoiceNumber;
            header.Laskupaiva = from.headerInvoiceDay;
            header.Valuutta = from.currency;
            UnpackSalesHeaderFlags(from.headerFlags, header);
        }
        static_cast<SalesRowValues&>(row) = from.row;
    }

private:
    int BarcodeColumn() const { return rowStart_ + static_cast<int>(kScanRowColumns.size()); }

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
    OlderStoreSession& session = *older->VEKSession();
    const store::NamedSql& statementText = ScanStatementOf(session, query.VEKQuery, keyTable, scan, storedOrder);
    store::Params values;
    for (const QString& name : statementText.names)
        values << ScanValue(scan, name);

    // The rows are read in full, each into what the visit takes and no more,
    // before the first visit: a visit may run statements of its own.
    const ScanRowReader reader(scan);
    // In blocks from the heap, which the next build takes again, rather than
    // one block of all rows, which the allocator maps fresh at every build
    // past a few ten thousand rows and the build then pays a fault per page.
    std::deque<ScannedRow> rows;
    // In stored order, each row's key order and its place in rows.
    std::vector<std::pair<KeyOrder, std::size_t>> order;
    {
        store::StatementLease statement = session.Connection().Prepare(statementText.sql);
        statement.BindAll(values);
        while (statement->Step()) {
            if (storedOrder)
                order.emplace_back(reader.ReadOrder(*statement), rows.size());
            reader.Read(*statement, rows.emplace_back());
        }
    }
    COB1Myynkeyt key;
    COB1Myyntila header;
    COB1Myynrivi row;
    const auto visitRow = [&](const ScannedRow& scanned) {
        reader.Give(scanned, key, header, row);
        visit(key, header, row, scanned.barcode);
    };
    if (!storedOrder) {
        for (const ScannedRow& scanned : rows)
            visitRow(scanned);
        return;
    }
    // The rows read are put in key order here; rows of equal keys (a null in
    // the key) keep the order they were read in.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [unused, position] : order)
        visitRow(rows[position]);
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
