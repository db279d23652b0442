#include "data/reports/sales_months.h"

#include "core/money.h"
#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_objects.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_row_sql.h"
#include "data/reports/sales_document_amounts.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

#include <array>

namespace orvel {

namespace {

using K = SalesStageColumns;
using MH = MyyntilaColumns;

QString SalesKeyColumn(const char* column) {
    return SqlColumn(u"k", column);
}

QString SalesHeaderColumn(const char* column) {
    return SqlColumn(u"h", column);
}

// The invoiced documents: the key rows of the open receivables and of the
// paid invoices under the conditions, each with its header (a key row without
// one is left out). A document listed in both tables counts twice, as the
// reports have always read both. Without a dialect the key rows are found by
// the conditions' index (a customer's); with one they are read in stored
// order (InvoiceKeyRowsFrom): the headers are then met in about list order,
// where the date index would give them at random places.
QString InvoicedDocuments(const QString& columns, const QStringList& conditions,
                          const store::Dialect* storedOrder = nullptr) {
    QStringList tables;
    for (const char* table : {"MYYNSAAT", "MAKSETUT"})
        tables << QStringLiteral("SELECT %1 FROM %2 JOIN {MYYNTILA} h ON %3 = %4 WHERE %5")
                      .arg(columns,
                           storedOrder != nullptr ? InvoiceKeyRowsFrom(*storedOrder, QString::fromLatin1(table))
                                                  : QStringLiteral("{%1} k").arg(QLatin1String(table)),
                           SalesHeaderColumn(MH::Myyntilista), SalesKeyColumn(K::Lista),
                           conditions.join(QStringLiteral(" AND ")));
    return tables.join(QStringLiteral(" UNION ALL "));
}

// A number column read as 0 where it is empty, as the record objects read it.
QString ReadAsZero(const QString& column) {
    return QStringLiteral("COALESCE(%1, 0)").arg(column);
}

} // namespace

const char* CustomerKeyColumn(const DO3Sidosdet& customer) {
    return DO3Sidosdet::GetRefId(customer.InvoicingParty.get()) != 0 ? K::ToimasID : K::LaskuasID;
}

void TDR3Myynvuosi::Build(int startDate) {
    BuildDocuments(startDate, nullptr, 0, true);
}

void TDR3Myynvuosi::Build(const ReportCriteria& criteria) {
    Build(criteria.DateFrom);
}

void TDR3Myynvuosi::BuildDocuments(int startDate, const char* keyColumn, int id, bool numberedOnly) {
    if (startDate == 0)
        return;
    TVEK1AFRQuery query(Older(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const ReportInsert insert(Database->Connection().dialect());

    QStringList conditions{MonthWindow(SalesKeyColumn(K::Laskupaiva))};
    if (keyColumn != nullptr) {
        conditions << SalesKeyColumn(keyColumn) + QStringLiteral(" = :osapuoli");
        query.VEKQuery.SetParam(QStringLiteral("osapuoli"), id);
    }
    if (numberedOnly)
        conditions << ReadAsZero(SalesHeaderColumn(MH::Laskunumero)) + QStringLiteral(" <> 0");
    const QString columns =
        QStringLiteral("%1 AS x_window, %2 AS x_month, %3 AS x_total, %4 AS x_vat, %5 AS x_margin, %6 AS x_rate")
            .arg(SalesKeyColumn(K::Laskupaiva), SalesHeaderColumn(MH::Laskupaiva),
                 ReadAsZero(SalesHeaderColumn(MH::Tilausyht)), ReadAsZero(SalesHeaderColumn(MH::Alvosuus)),
                 ReadAsZero(SalesHeaderColumn(MH::Katemk)),
                 insert.RoundHalfAway(ReadAsZero(SalesHeaderColumn(MH::Laskutuskurssi)), 5));
    static constexpr std::array<MonthAmount, 2> kAmounts{MonthAmount{"x_sum", "LASKUSUMMA", "SUMMA4"},
                                                         MonthAmount{"x_marginsum", "SUMMA1", "SUMMA5"}};
    // Every document or a salesperson's (whose key rows have no index of
    // their own) in stored order; a customer's by its index.
    const bool storedOrder = keyColumn == nullptr || QLatin1String(keyColumn) == QLatin1String(K::MyyjaID);
    FillMonths(
        MonthsFrom(startDate, 12), 12, query.VEKQuery,
        SalesDocumentAmounts(insert, InvoicedDocuments(columns, conditions, storedOrder ? &insert.Dialect() : nullptr)),
        kAmounts);
}

void TDR3Asiakmyynti::Build(int startDate, const DO3Sidosdet& customer) {
    if (customer.RecordId == 0)
        return;
    BuildDocuments(startDate, CustomerKeyColumn(customer), customer.RecordId, false);
}

void TDR3Asiakmyynti::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPickId(criteria);
    if (criteria.DateFrom == 0 || id == 0)
        return;
    // The customer as its register holds it now: whether it is invoiced
    // through another party decides how its documents are found. It and the
    // documents are read under one read lock of the files, not one taken and
    // dropped by each statement.
    const store::SharedRead together(&Database->Connection());
    const InvoiceParty party = CustomerInvoicePartyOf(id, *Database);
    BuildDocuments(criteria.DateFrom, party.field == InvoiceParty::Field::DeliveryCustomer ? K::ToimasID : K::LaskuasID,
                   id, false);
}

void TDR3Myyjamyynti::Build(const ReportCriteria& criteria) {
    Build(criteria.DateFrom, FirstPickId(criteria));
}

void TDR3Myyjamyynti::Build(int startDate, int staffId) {
    if (staffId == 0)
        return;
    BuildDocuments(startDate, K::MyyjaID, staffId, false);
}

void TDR3Asiakmyyn12::Build(const DO3Sidosdet& customer, QDate today) {
    if (customer.RecordId == 0)
        return;
    TVEK1AFRQuery query(Older(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
    const ReportInsert insert(Database->Connection().dialect());
    query.VEKQuery.SetParam(QStringLiteral("osapuoli"), customer.RecordId);
    const QStringList conditions{MonthWindow(SalesKeyColumn(K::Laskupaiva)),
                                 SalesKeyColumn(CustomerKeyColumn(customer)) + QStringLiteral(" = :osapuoli")};
    // The sum without VAT at the rate as stored, rounded once after the
    // subtraction.
    const QString rate = ReadAsZero(SalesHeaderColumn(MH::Laskutuskurssi));
    const QString amount = insert.RoundHalfAway(QStringLiteral("(%1 * %2 - %3 * %2) * %4")
                                                    .arg(ReadAsZero(SalesHeaderColumn(MH::Tilausyht)), rate,
                                                         ReadAsZero(SalesHeaderColumn(MH::Alvosuus)),
                                                         ReportInsert::Number(FimToEurFactor())),
                                                2);
    const QString columns =
        QStringLiteral("%1 AS x_window, %1 AS x_month, %2 AS x_sum").arg(SalesKeyColumn(K::Laskupaiva), amount);
    static constexpr std::array<MonthAmount, 1> kAmounts{MonthAmount{"x_sum", "LASKUSUMMA", nullptr}};
    FillMonths(MonthsBack(13, today), 13, query.VEKQuery, InvoicedDocuments(columns, conditions), kAmounts);
    VEKTable.Last();
}

} // namespace orvel
