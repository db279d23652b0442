#pragma once

#include "data/reports/open_order_rows.h"
#include "data/reports/order_backlog_choices.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <cstdint>

namespace orvel {

class TVEK1Database;

// The open sales order rows of one product (report 53) or of one product
// group (report 116): every row with a quantity (not zero at QuantityDecimals)
// of the orders whose key rows stand in the counted stages (LAHELUPA,
// JALKTOIM, LASKLUPA, LASKUTUS, bits 1, 2, 4, 8 of the stage mask), without
// comparing delivered and ordered quantities. The period, when set, chooses
// the key rows by their Tilapaiva (the order's delivery date).
//
// A line is one row (itemised: LISTA the line key, RIVI the line counter) or
// the sum of the rows of one line key (summed: RIVI 0). The line key is the
// key row's delivery customer ToimasID in report 53 and the row's product id
// in report 116. NIMI the header's delivery name, TEKSTI1 the unit, TEKSTI2
// the discount text, TEKSTI3 and TEKSTI4 the product number and name, LASKUNO
// the list number, LASKUPAIVA the row's delivery date or else the header's,
// VALUUTTA the header's currency, ALVOSUUS the row's VAT per cent (Maksalvpros
// / 10), SUMMA1..SUMMA6 of DO3Raportti::FillFromSalesRow with the header's
// euro purchase-price flag. A summed line keeps the texts of its first row,
// sums SUMMA1, SUMMA4 and SUMMA5, gives SUMMA2 = SUMMA3 = SUMMA4 / SUMMA1 (the
// average net unit price) and SUMMA6 = SUMMA5 / SUMMA4 x 100, each only when
// its divisor is not zero at cents.
class ProductBacklogReport : public TDR3Raportti {
public:
    // The choices of the next build through Build(criteria).
    ProductRowChoice RowChoice = ProductRowChoice::StockItemised;
    OrderStageMask StageMask = kStageLahelupa | kStageJalktoim | kStageLasklupa;

    // The totals of the last build: quantity, net and margin.
    double QuantityTotal = 0;
    double NetTotal = 0;
    double MarginTotal = 0;

protected:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit ProductBacklogReport(TVEK1Database* older, TVEK3Database* database);

    // Empties the work table and fills it with the rows that belong to the
    // report; stageCondition chooses the key rows. Ready := 1 when every stage
    // was read. Engine errors pass out with Ready 0; the lines written before
    // stay.
    void BuildLines(const store::FilterExpr& stageCondition, ProductRowChoice rowChoice, OrderStageMask mask);

    // The rows the stage tables are asked for; Belongs still decides.
    virtual OpenSalesRowsOf RowsOfReport() const = 0;
    // Whether the row belongs to the report.
    virtual bool Belongs(const COB1Myynrivi& row) const = 0;
    // The line key of a counted row.
    virtual std::int32_t LineKey(const COB1Myynkeyt& key, const COB1Myynrivi& row) const = 0;

private:
    TVEK1Database* older_;
};

// Report 53: the rows of one product, a line per delivery customer when summed.
class TDR3Tuotetilkan : public ProductBacklogReport {
public:
    explicit TDR3Tuotetilkan(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The product of the first pick (id), the period and the choices set.
    void Build(const ReportCriteria& criteria) override;
    // Nothing is built for product id 0.
    void Build(const store::FilterExpr& stageCondition, std::int32_t productId, ProductRowChoice rowChoice,
               OrderStageMask mask);

protected:
    OpenSalesRowsOf RowsOfReport() const override;
    bool Belongs(const COB1Myynrivi& row) const override;
    std::int32_t LineKey(const COB1Myynkeyt& key, const COB1Myynrivi& row) const override;

private:
    std::int32_t productId_ = 0;
};

// Report 116: the rows of one product group, a line per product when summed.
// A row belongs when its group code equals the chosen code exactly, letter
// case included; the rows without a product id share line key 0.
class TDR3Tuoteryhtilkan : public ProductBacklogReport {
public:
    explicit TDR3Tuoteryhtilkan(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The group code (Ryhma) of the first pick's key, the period and the choices set.
    void Build(const ReportCriteria& criteria) override;
    // Nothing is built for an empty code.
    void Build(const store::FilterExpr& stageCondition, const QString& groupCode, ProductRowChoice rowChoice,
               OrderStageMask mask);

protected:
    OpenSalesRowsOf RowsOfReport() const override;
    bool Belongs(const COB1Myynrivi& row) const override;
    std::int32_t LineKey(const COB1Myynkeyt& key, const COB1Myynrivi& row) const override;

private:
    QString groupCode_;
};

} // namespace orvel
