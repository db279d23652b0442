#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

namespace orvel {

class OlderQuery;
class ReportInsert;
class TVEK1Database;

// What the sales report and its twin, the invoicing report, write alike for
// a sales document header under the alias h.
// The select's columns: x_list (Myyntilista), x_date (the header's dateColumn),
// x_customer (Laskuasnum), x_name (Laskunimi), x_seller (Myyja), x_group (the
// customer's group: the expression group when given, else
// CustomerGroupOfNumber) and the euro amounts of SalesDocumentEuroColumns. A
// select of them is fenced, so that each amount is computed once per
// document, and SalesDocumentSum adds x_sum over it.
QString SalesReportColumns(const ReportInsert& insert, const char* dateColumn, const QString& group = {});
// The work-table columns from them, under the alias o and with x_sum:
// LISTA, LASKUPAIVA, VALUUTTA "EUR" (bound to query), LUKU2, NIMI, TEKSTI1,
// LUKU1, LASKUTUSKURSSI, ALVOSUUS, LASKUSUMMA and SUMMA1.
void SetSalesReportColumns(ReportInsert& insert, OlderQuery& query);

// The sales report (report 46): one row per sales document whose order date
// lies in the period and that is not processed (state 100). LISTA the list
// number, LASKUPAIVA the order date, VALUUTTA "EUR", LUKU2 the invoicing
// customer number, NIMI the invoicing name, TEKSTI1 the salesperson; as
// DO3Raportti::FillFromSalesDocument gives them LASKUTUSKURSSI, ALVOSUUS,
// LASKUSUMMA (without VAT, euros) and SUMMA1 (margin, euros); SUMMA2 the
// margin per cent of |LASKUSUMMA| (0 when the sum is 0 at cents, not
// rounded); LUKU1 the group of the customer with that number (0 without one).
// Rows in list-number order.
class TDR3Myynmyynti : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynmyynti(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; nothing is read when neither date
    // is set. Ready := 1 when the build succeeded. Engine errors pass out
    // with Ready 0 and the table empty.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
