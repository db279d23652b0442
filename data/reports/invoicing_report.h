#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

namespace orvel {

class TVEK1Database;

// The invoicing report (report 45): one row per invoice of the open
// receivables and the paid invoices whose key row's invoice date lies in the
// period. LISTA the list number; LASKUNO, LASKUPAIVA, LUKU2 (invoicing
// customer number), NIMI (invoicing name) and TEKSTI1 (salesperson) from the
// document header; VALUUTTA "EUR"; LASKUTUSKURSSI, ALVOSUUS, LASKUSUMMA (sum
// without VAT) and SUMMA1 (margin) as DO3Raportti::FillFromSalesDocument
// gives them, in euros; SUMMA3 the freight without VAT: Toimkulut × 100 /
// (100 + Alvpros), taken as stored (no rate, no markka conversion, not
// rounded); SUMMA2 the margin per cent of |LASKUSUMMA − SUMMA3| (0 when
// LASKUSUMMA or that base is 0 at cents); LUKU1 the group of the customer with
// the invoicing number (0 without one). Rows in invoice-number order.
class TDR3Myynlaskutus : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynlaskutus(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it from both key tables; nothing is
    // read when neither date is set. Ready := 1 and the rows sorted when the
    // build succeeded; engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;
    // The rows of both key tables within the period, the open invoices
    // first. A list number that has a row already is not added again and is
    // shown as the work table's duplicate key; the rest are added.
    void AddInvoices(const ReportCriteria& criteria);

private:
    TVEK1Database* older_;
};

} // namespace orvel
