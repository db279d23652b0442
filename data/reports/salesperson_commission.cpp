#include "data/reports/salesperson_commission.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row_sql.h"
#include "data/reports/sales_invoice_rows.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <QStringList>

#include <vector>

namespace orvel {

namespace {

// Row numbers above this belong to rows that are shown without it.
constexpr int kCommissionRowNumberOffset = 10000;

// A constant as a double, so a server multiplies in doubles as C++ does and
// not exactly in decimals.
QString CommissionDouble(double value) {
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(ReportInsert::Number(value));
}

QString CommissionRowValue(const char* column) {
    return QStringLiteral("COALESCE(%1, 0)").arg(SqlColumn(u"r", column));
}

QString CommissionRowText(const char* column) {
    return QStringLiteral("COALESCE(%1, '')").arg(SqlColumn(u"r", column));
}

// What a key row (alias k) and its sales row (alias r) must meet: the
// salesperson's, in the period, with a quantity and a price. The values are
// bound to query.
QString CommissionConditions(OlderQuery& query, const char* dateColumn, const ReportCriteria& period) {
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    QStringList conditions{k(SalesStageColumns::MyyjaID) + QStringLiteral(" = :myyja")};
    conditions += InvoiceDateConditions(k(dateColumn), period, query);
    conditions << ReportInsert::NotZeroAt(CommissionRowValue(MyynriviColumns::Maara), QuantityDecimals)
               << ReportInsert::NotZeroAt(CommissionRowValue(MyynriviColumns::Hinta),
                                          OperatingConditionGroup().SalesPriceDecimals);
    return conditions.join(QStringLiteral(" AND "));
}

// The sales rows of the salesperson's invoices in one key table, with every
// value the amounts need; the conditions' values are bound to query.
QString CommissionRowsOfKeyTable(const store::Dialect& dialect, OlderQuery& query, const QString& keyTable,
                                 const char* dateColumn, const ReportCriteria& period) {
    const QString products = OlderQuery::OtherAliasTable(Settings().WarehouseAlias, QStringLiteral("TUOTTEET"));
    const QString groups = OlderQuery::OtherAliasTable(Settings().WarehouseAlias, QStringLiteral("VARRYHMA"));
    const QString productPercent =
        QStringLiteral("(SELECT CASE WHEN p.%1 = :prosenttikoodi THEN COALESCE(p.%2, 0) ELSE 0.0 END FROM %3 p "
                       "WHERE %4 = %5)")
            .arg(dialect.Quote(TuotteetColumns::Koodi6), dialect.Quote(TuotteetColumns::Hinta6), products,
                 SqlColumn(u"p", TuotteetColumns::TuoteID), SqlColumn(u"r", MyynriviColumns::Tuoteindex));
    const QString groupPercent =
        QStringLiteral("(SELECT COALESCE(%1, 0) FROM %2 g WHERE %3 = %4)")
            .arg(SqlColumn(u"g", VarryhmaColumns::Provisio), groups, SqlColumn(u"g", VarryhmaColumns::Ryhmaindex),
                 SqlColumn(u"r", MyynriviColumns::Ryhma));
    const QString rowNumber = QStringLiteral("CASE WHEN %1 > %2 THEN %1 - %2 ELSE %1 END")
                                  .arg(CommissionRowValue(MyynriviColumns::Rivi))
                                  .arg(kCommissionRowNumberOffset);

    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const QString keyRows = SalesInvoiceHeadersFrom(InvoiceKeyRowsFrom(dialect, keyTable));
    return QStringLiteral(
               "SELECT %1 AS x_list, %2 AS x_row, %3 AS x_number, %4 AS x_date, %5 AS x_name, %6 AS x_customer, "
               "%7 AS x_product, %8 AS x_group, %9 AS x_prodno, %10 AS x_prodname, %11 AS x_qty, %12 AS x_price, "
               "%13 AS x_vatpm, %14 AS x_vatpay, %15 AS x_mult, %16 AS x_fee, %17 AS x_discount, %18 AS x_cost, "
               "COALESCE(%19, 0) AS x_orderpct, COALESCE(%20, 0) AS x_flags, COALESCE(%21, 0.0) AS x_prodpct, "
               "COALESCE(%22, 0.0) AS x_grouppct FROM %23 JOIN {MYYNRIVI} r ON %24 = %1 WHERE %25")
        .arg(k(SalesStageColumns::Lista), rowNumber, QStringLiteral("COALESCE(%1, 0)").arg(k(SalesStageColumns::Lasku)),
             k(SalesStageColumns::Laskupaiva), QStringLiteral("COALESCE(%1, '')").arg(k(SalesStageColumns::Laskunimi)),
             QStringLiteral("COALESCE(%1, 0)").arg(k(SalesStageColumns::Laskuasnum)),
             CommissionRowValue(MyynriviColumns::Tuoteindex), CommissionRowText(MyynriviColumns::Ryhma),
             CommissionRowText(MyynriviColumns::Tuotenumero))
        .arg(CommissionRowText(MyynriviColumns::Tuotenimi), CommissionRowValue(MyynriviColumns::Maara),
             CommissionRowValue(MyynriviColumns::Hinta), CommissionRowValue(MyynriviColumns::Sisalvpros),
             CommissionRowValue(MyynriviColumns::Maksalvpros), CommissionRowValue(MyynriviColumns::Kerroin),
             CommissionRowValue(MyynriviColumns::Kiermaksu), CommissionRowText(MyynriviColumns::Alennus),
             CommissionRowValue(MyynriviColumns::Ostohinta))
        .arg(SqlColumn(u"h", MyyntilaColumns::Provisiopros), SqlColumn(u"h", MyyntilaColumns::Riveja), productPercent,
             groupPercent, keyRows, SqlColumn(u"r", MyynriviColumns::Lista),
             CommissionConditions(query, dateColumn, period));
}

// The unit price the method counts from, before the discount.
QString CommissionMethodPrice(int method) {
    const QString vatFactor = QStringLiteral("(%1 + a.%3 / %2)").arg(CommissionDouble(1.0), CommissionDouble(1000.0));
    if (commission_method::WithoutVat(method))
        return QStringLiteral("CASE WHEN a.x_vatpm = 0 THEN a.x_price ELSE a.x_price / %1 END")
            .arg(vatFactor.arg(QStringLiteral("x_vatpm")));
    if (commission_method::WithVat(method))
        return QStringLiteral("CASE WHEN a.x_vatpm = 0 THEN a.x_price * %1 ELSE a.x_price END")
            .arg(vatFactor.arg(QStringLiteral("x_vatpay")));
    return QStringLiteral("a.x_price");
}

// The rows with what the amounts are rounded from: x_amount and its sign
// x_sign, and the order's, product's and group's per cents rounded (x_o,
// x_pp, x_gp); the prices in between are written in place. rows: the table
// of the kept rows, read as it stands.
QString CommissionRowAmounts(const ReportInsert& insert, OlderQuery& query, const QString& rows, int method,
                             const QStringList& discountTexts) {
    const auto cents = [&insert](const QString& x) { return insert.RoundHalfAway(x, 2); };
    const QString price = QStringLiteral("(%1)").arg(CommissionMethodPrice(method));
    const QString terms = DiscountTermsTable(query, discountTexts);
    const QString discounted =
        terms.isEmpty() ? price : QStringLiteral("(%1 - (%2))").arg(price, DiscountOfTerms(price));
    // The recycling fee per unit comes off the price as a magnitude; the sign
    // is the quantity's and the price's.
    return QStringLiteral("SELECT a.*, (abs(%1 * a.x_mult) - abs(a.x_mult) * a.x_fee) * a.x_qty AS x_amount, "
                          "CASE WHEN a.x_qty < 0 OR a.x_price < 0 THEN -1.0 ELSE 1.0 END AS x_sign, "
                          "%2 AS x_o, %3 AS x_pp, %4 AS x_gp FROM %5 a%6")
        .arg(discounted, cents(QStringLiteral("a.x_orderpct")), cents(QStringLiteral("a.x_prodpct")),
             cents(QStringLiteral("a.x_grouppct")), rows,
             terms.isEmpty() ? QString() : QStringLiteral(" LEFT JOIN %1 ON t.dt = a.x_discount").arg(terms));
}

// The rows of CommissionRowAmounts with their amounts x_s1 (SUMMA1), x_s2
// (SUMMA2), x_s5 (SUMMA5) and the per cent applied (x_pct, null when none).
// Not fenced: the line computes each value in place where it names it.
// Through a fence SQLite copies every text of every row (the names, the
// group, the product's number and name) into a buffer of its own, which costs
// more than the amounts and per cents computed a second time.
QString CommissionRowSums(const ReportInsert& insert, OlderQuery& query, const QString& rows,
                          const CommissionSalesperson& salesperson) {
    QString staff;
    if (!IsZeroAt(salesperson.percent, 2)) {
        staff = QStringLiteral(" ELSE :myyjapros");
        query.SetParam(QStringLiteral("myyjapros"), salesperson.percent);
    }
    const QString euros = CommissionDouble(FimToEurFactor());
    const QString cost = QStringLiteral("d.x_cost * d.x_qty");
    return QStringLiteral("SELECT d.*, abs(%1) * %2 * d.x_sign AS x_s1, d.x_vatpm * %3 AS x_s2, "
                          "CASE WHEN (d.x_flags & %4) <> 0 THEN %5 ELSE abs(%6) * %2 * d.x_sign END AS x_s5, "
                          "CASE WHEN %7 THEN d.x_o WHEN %8 THEN d.x_pp WHEN %9 THEN d.x_gp%10 END AS x_pct "
                          "FROM (%11) d")
        .arg(insert.RoundHalfAway(QStringLiteral("d.x_amount"), OperatingConditionGroup().SalesPriceDecimals), euros,
             CommissionDouble(0.1))
        .arg(SalesHeaderFlags::kEuroPurchasePrices)
        .arg(cost, insert.RoundHalfAway(cost, 2), ReportInsert::NotZeroAt(QStringLiteral("d.x_o"), 2),
             ReportInsert::NotZeroAt(QStringLiteral("d.x_pp"), 2), ReportInsert::NotZeroAt(QStringLiteral("d.x_gp"), 2),
             staff, rows);
}

} // namespace

TDR3Myyjaprov::TDR3Myyjaprov(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Myyjaprov::Build(const ReportCriteria& criteria) {
    const std::int32_t id = criteria.Picks.empty() ? 0 : criteria.Picks.front().id;
    // A salesperson removed from the staff register since the pick still has
    // invoices: they are counted as method 0 without an own per cent, rather
    // than failing the build.
    CommissionSalesperson salesperson{.id = id};
    if (id != 0) {
        const std::unique_ptr<DO3Henkkunta> staff = ReadHenkkuntaById(id, 0);
        if (staff != nullptr && staff->ReadResult == 0)
            salesperson = {.id = id, .percent = staff->PROVISIOPROS, .method = staff->LASKENTATAPA};
    }
    Build(criteria, salesperson);
}

void TDR3Myyjaprov::Build(const ReportCriteria& criteria, const CommissionSalesperson& salesperson) {
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (salesperson.id == 0)
        return;
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    OlderQuery& q = query.VEKQuery;
    q.DatabaseName = WorkstationGroup().SalesAlias;
    const store::Dialect& dialect = Database->Connection().dialect();
    const ReportInsert insert(dialect);
    const int method = salesperson.method;

    q.SetParam(QStringLiteral("myyja"), salesperson.id);
    q.SetParam(QStringLiteral("prosenttikoodi"), QStringLiteral("%"));
    const char* dateColumn =
        commission_method::CountsOnlyPaid(method) ? SalesStageColumns::Tilapaiva : SalesStageColumns::Laskupaiva;
    std::vector<const char*> keyTables;
    if (!commission_method::CountsOnlyPaid(method))
        keyTables.push_back("MYYNSAAT");
    keyTables.push_back("MAKSETUT");
    QStringList passes;
    for (const char* keyTable : keyTables)
        passes << CommissionRowsOfKeyTable(dialect, q, QString::fromLatin1(keyTable), dateColumn, criteria);
    // The rows are sought in the key tables once: their discount texts and
    // their amounts are read from the rows kept. The open receivables come
    // first, and the kept rows are read in the order written: of a row found
    // in both, theirs is kept.
    ReportKeptRows kept(q, QStringLiteral("x_commission_rows"), passes.join(QStringLiteral(" UNION ALL ")));
    const QStringList discounts = kept.DistinctTexts(QStringLiteral("x_discount"));
    const QString percents =
        CommissionRowSums(insert, q, CommissionRowAmounts(insert, q, kept.Name(), method, discounts), salesperson);
    const QString commission = commission_method::OnMargin(method) ? QStringLiteral("o.x_pct * (o.x_s1 - o.x_s5) * %1")
                                                                   : QStringLiteral("o.x_s1 * o.x_pct * %1");
    ReportInsert rowsInsert(dialect);
    rowsInsert.Set("LISTA", QStringLiteral("o.x_list"));
    rowsInsert.Set("RIVI", QStringLiteral("o.x_row"));
    rowsInsert.Set("LASKUNO", QStringLiteral("o.x_number"));
    rowsInsert.Set("LASKUPAIVA", QStringLiteral("o.x_date"));
    rowsInsert.Set("NIMI", QStringLiteral("o.x_name"));
    rowsInsert.Set("LUKU1", QStringLiteral("o.x_customer"));
    rowsInsert.Set("LUKU2", QStringLiteral("o.x_product"));
    rowsInsert.Set("TEKSTI1", QStringLiteral("o.x_group"));
    rowsInsert.Set("TEKSTI2", QStringLiteral("o.x_prodno"));
    rowsInsert.Set("TEKSTI3", QStringLiteral("o.x_prodname"));
    rowsInsert.Set("SUMMA1", QStringLiteral("o.x_s1"));
    rowsInsert.Set("SUMMA2", QStringLiteral("o.x_s2"));
    rowsInsert.Set("SUMMA3", QStringLiteral("COALESCE(o.x_pct, o.x_o)"));
    rowsInsert.Set(
        "SUMMA4",
        QStringLiteral("CASE WHEN o.x_pct IS NULL THEN 0.0 ELSE %1 END").arg(commission.arg(CommissionDouble(0.01))));
    rowsInsert.Set("SUMMA5", QStringLiteral("o.x_s5"));
    rowsInsert.Set("SUMMA6", QStringLiteral("o.x_qty"));
    // The line names each amount and per cent at most three times, each
    // computed in place from the kept row: cheaper than every row copied
    // through a layer of its own.
    InsertInvoiceRows(*this, q, rowsInsert, QStringLiteral("(%1) o").arg(percents));

    OpenTable();
    Ready = true;
    SumColumns({{QStringLiteral("SUMMA1"), false}, {QStringLiteral("SUMMA4"), false}});
    VEKTable.First();
}

} // namespace orvel
