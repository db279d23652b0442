#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for the list's views, its invoice-kind codes and the two key tables
// it reads.

// The views of an invoice list ("&Näytä"): every invoice, domestic charge
// invoices (every kind but cash, type domestic), domestic cash invoices,
// intra-EU and foreign invoices.
enum class InvoiceListView { All, DomesticCharge, DomesticCash, Eu, Foreign };

// The invoice kind code of column "V/H" (TEKSTI1): "VEL" for a charge invoice
// (0) and a fully credited one (4), "KÄT" cash (1), "HYV" credit note (2),
// "KOR" interest invoice (3), empty for a warranty delivery (5) or another kind.
QString InvoiceKindCode(int kind);

// The rows a view of the sales invoice list keeps, within the customer-group
// range given as groups: the text ("SUMMA5 <> 1 AND SUMMA6 = 0" after the group
// text and " AND ") and the same rows as a bound condition. All gives the
// group range alone.
ReportCondition SalesInvoiceViewCondition(InvoiceListView view, const ReportCondition& groups);

// The sales invoice list (report 24): one row per invoice whose invoice date
// lies in the period, from the open receivables (MYYNSAAT, LUKU3 1) and the
// paid invoices (MAKSETUT, LUKU3 2). LISTA the list number, NIMI, LASKUNO and
// LASKUPAIVA from the order header; LASKUSUMMA the total with VAT, ALVOSUUS the
// VAT, SUMMA1 the sales without VAT, all in euros at cents (an invoice in
// another currency with a rate converted by rate / FimPerEur), SUMMA2 the sales
// subject to VAT (LASKUSUMMA - ALVOSUUS - SUMMA1 of the rounded values);
// LASKUTUSKURSSI the rate at 5 decimals; SUMMA5 the kind, SUMMA6 the type (0
// domestic, 1 intra-EU, 2 foreign); LUKU1 the customer's group (0 without a
// customer row), LUKU2 the customer number; TEKSTI1 the kind code, TEKSTI2 "X"
// for an invoice sent to factoring. Rows in invoice-number order.
class TDR3Myynlaskluet : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynlaskluet(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it with the invoices of the period
    // (DateFrom/DateTo of criteria, both inclusive); nothing is read when
    // neither date is set. Ready := 1 after both passes, 0 when one failed
    // (the failure is logged and the rows of the failed pass are not kept).
    void Build(const ReportCriteria& criteria) override;
    // The view within the group range as the work table's filter, then the
    // LASKUSUMMA total of the rows shown. Does nothing unless Ready.
    void ShowView(InvoiceListView view, const ReportCondition& groups);

protected:
    // Sets Ready 0 on a failure, its cause in CaughtFailure. source: 1 open,
    // 2 paid.
    void AddInvoices(const QString& keyTable, int source, const ReportCriteria& criteria);

private:
    TVEK1Database* older_;
};

// The data module of the factoring data window: the sales invoice list built
// the same way, shown as its domestic charge invoices.
class TDR3Factoring : public TDR3Myynlaskluet {
public:
    using TDR3Myynlaskluet::TDR3Myynlaskluet;
};

} // namespace orvel
