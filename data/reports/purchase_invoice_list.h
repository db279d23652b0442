#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/sales_invoice_list.h"

#include <QString>

namespace orvel {

class TVEK1Database;

// The kind-and-type code of the purchase invoice list's "V/H" (TEKSTI2): the
// kind code of InvoiceKindCode, "HYV" whatever the kind when the total is below
// zero, then "/KO" (type 0), "/EU" (1) or "/UL" (2).
QString PurchaseInvoiceCode(int kind, int type, double total);

// The rows a view of the purchase invoice list keeps: "(Summa6 = 0) AND
// (Summa5 <> 1)" for the domestic charge invoices and so on, with the same
// rows as a bound condition; All keeps every row.
ReportCondition PurchaseInvoiceViewCondition(InvoiceListView view);

// The purchase invoice list (report 88): one row per purchase invoice whose
// invoice date lies in the period, from the open payables (OSTOVELK) and the
// paid purchase invoices (OSTOMAKS). LISTA the list number, NIMI the
// supplier's name, LASKUNO the own invoice number, LASKUPAIVA the header's
// invoice date; LASKUSUMMA, ALVOSUUS, SUMMA1 and SUMMA2 in euros as in the
// sales invoice list; LASKUTUSKURSSI the rate at 5 decimals, KERROIN 1.0;
// SUMMA5 the stored kind, SUMMA6 the type; LUKU1 the supplier number, LUKU2
// the supplier's id; TEKSTI1 the supplier's invoice number, TEKSTI2 the
// kind-and-type code. Rows in invoice-date order.
class TDR3Ostolaskluet : public TDR3Raportti {
public:
    // older: the module of the purchase tables (null: module 3 of the session).
    explicit TDR3Ostolaskluet(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it with the invoices of the period;
    // nothing is read when neither date is set. Ready := 1 after both passes,
    // 0 when one failed (logged, its cause in CaughtFailure; the second pass
    // is then not run).
    void Build(const ReportCriteria& criteria) override;

    // The views: the filter of the view, then the LASKUSUMMA total of the
    // rows shown. Nothing unless Ready.
    void FilterAll() { Filter(InvoiceListView::All); }
    void FilterDomesticCharge() { Filter(InvoiceListView::DomesticCharge); }
    void FilterDomesticCash() { Filter(InvoiceListView::DomesticCash); }
    void FilterEu() { Filter(InvoiceListView::Eu); }
    void FilterForeign() { Filter(InvoiceListView::Foreign); }
    void Filter(InvoiceListView view);

private:
    void AddInvoices(const QString& keyTable, const ReportCriteria& criteria);
    TVEK1Database* older_;
};

} // namespace orvel
