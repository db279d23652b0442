#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <cstdint>
#include <vector>

namespace orvel {

class TVEK1Database;

// The ReportSort code of a ranking key (0 sales LASKUSUMMA, 1 margin SUMMA1,
// 2 margin per cent SUMMA2) and a direction (0 ascending, 1 descending);
// ReportSort::ByKey for any other key.
int BestCustomersSortCode(int ranking, int direction);

// The best customers (report 61): one line per invoicing customer party
// (LaskuasID of the open and the paid invoices' key rows) whose invoice date
// lies in the period; no date reads every invoice. LISTA the party id, LUKU2
// the customer number and NIMI the invoicing name of the customer's first
// invoice met (the open invoices first, each table in its key order),
// VALUUTTA "EUR"; LASKUSUMMA (without VAT) and SUMMA1 (margin) the sums of
// the invoices' euro amounts as DO3Raportti::FillFromSalesDocument gives
// them, LASKUTUSKURSSI and ALVOSUUS those of the first invoice. SUMMA2 the
// margin per cent of |LASKUSUMMA|, not rounded; when the sales net to zero
// at cents it keeps the per cent of the last invoice after which they did
// not (0 when they never did).
//
// With a customer-group range (GroupFrom, GroupTo of the criteria; 0 leaves
// an end open) only invoices of a customer whose row (by party id) has its
// group in the range are read; an invoice of a party no customer row has is
// then left out.
class TDR3Asiakparas : public TDR3Raportti, public ChosenReportSort {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Asiakparas(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table, fills it and sorts it with SortCode; Ready := 1
    // when the build succeeded. Engine errors pass out with Ready 0 and the
    // table empty.
    void Build(const ReportCriteria& criteria) override;

    // The customer numbers of the lines, in the order shown.
    std::vector<std::int32_t> ListedCustomerNumbers();

private:
    TVEK1Database* older_;
};

} // namespace orvel
