#include "data/reports/invoiced_sales_scan.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/query_dialect.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/dialect.h"

#include <QStringList>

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

// The statement over one key table: its key rows that scan takes joined to
// their rows (and headers), in the key table's primary order and then the
// rows' own. Its values are bound to query.
QString ScanStatement(const store::Dialect& dialect, const char* keyTable, const InvoicedSalesScan& scan,
                      OlderQuery& query) {
    using A = AsiakasColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    QStringList conditions;
    if (scan.partyColumn != nullptr) {
        conditions << k(scan.partyColumn) + QStringLiteral(" = :osapuoli");
        query.SetParam(QStringLiteral("osapuoli"), scan.partyId);
    }
    if (scan.dateFrom != 0) {
        conditions << k(K::Laskupaiva) + QStringLiteral(" >= :alku");
        query.SetParam(QStringLiteral("alku"), scan.dateFrom);
    }
    if (scan.dateTo != 0) {
        conditions << k(K::Laskupaiva) + QStringLiteral(" <= :loppu");
        query.SetParam(QStringLiteral("loppu"), scan.dateTo);
    }
    if (scan.customerGroup) {
        // A customer without a group code has the code 0.
        conditions << QStringLiteral("%1 IN (SELECT %2 FROM ASIAKAS a WHERE COALESCE(%3, 0) = :ryhma)")
                          .arg(k(K::LaskuasID), SqlColumn(u"a", A::SIDOSID), SqlColumn(u"a", A::SIDOSLAJITUNNUS));
        query.SetParam(QStringLiteral("ryhma"), *scan.customerGroup);
    }

    QString columns = SqlColumnList(kScanKeyColumns, u"k");
    // A salesperson's key rows have no index of their own, and a customer
    // group's are many customers' found one customer after another: read in
    // stored order, their rows (and headers) are met in about list order,
    // where an index would give them at random places.
    const bool storedOrder = scan.customerGroup || (scan.partyColumn != nullptr &&
                                                    QLatin1String(scan.partyColumn) == QLatin1String(K::MyyjaID));
    QString from = storedOrder ? InvoiceKeyRowsFrom(dialect, QString::fromLatin1(keyTable))
                               : QStringLiteral("{%1} k").arg(QLatin1String(keyTable));
    if (scan.readHeaders) {
        columns += QStringLiteral(", ") + SqlColumnList(kScanHeaderColumns, u"h");
        from += QStringLiteral(" JOIN {MYYNTILA} h ON %1 = %2").arg(SqlColumn(u"h", M::Myyntilista), k(K::Lista));
    }
    columns += QStringLiteral(", ") + SqlColumnList(kScanRowColumns, u"r");
    from += QStringLiteral(" JOIN {MYYNRIVI} r ON %1 = %2").arg(SqlColumn(u"r", R::Lista), k(K::Lista));

    // The key rows of one party are few and found through its index: they are
    // sorted, not found by walking the whole key table in its order.
    const auto term = [&dialect, &scan](const QString& column) {
        return scan.partyColumn != nullptr ? dialect.SortedOrderTerm(column, false) : dialect.OrderTerm(column, false);
    };
    const QStringList order{term(QStringLiteral("k.") + dialect.Quote(QString::fromLatin1(K::Index))),
                            term(k(K::Tilapaiva)), term(k(K::Lista)), term(SqlColumn(u"r", R::Rivi))};
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, from);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

// Reads the current row of the statement into the key row (and header) and
// the row, by position.
class ScanRowReader {
public:
    ScanRowReader(const OlderQuery& query, bool readHeaders)
        : query_(query), rowStart_(static_cast<int>(kScanKeyColumns.size()) +
                                   (readHeaders ? static_cast<int>(kScanHeaderColumns.size()) : 0)),
          readHeaders_(readHeaders) {}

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

private:
    std::int32_t Int(int column) const { return query_.Fields(column).AsInteger(); }

    const OlderQuery& query_;
    int rowStart_;
    bool readHeaders_;
};

// The key rows of one stage table with their headers and rows.
void ScanKeyTable(TVEK1Database* older, const char* keyTable, const InvoicedSalesScan& scan,
                  const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit) {
    TVEK1AFRQuery query(older, nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    query.VEKQuery.SQL << ScanStatement(DialectOf(query.VEKQuery), keyTable, scan, query.VEKQuery);
    query.VEKQuery.Open();

    const ScanRowReader reader(query.VEKQuery, scan.readHeaders);
    COB1Myynkeyt key;
    COB1Myyntila header;
    COB1Myynrivi row;
    for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
        reader.ReadKey(key, header);
        reader.ReadRow(key.Lista, row);
        visit(key, header, row);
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
    ScanKeyTable(older, "MYYNSAAT", scan, visit);
    ScanKeyTable(older, "MAKSETUT", scan, visit);
}

} // namespace orvel
