#pragma once

#include "data/reports/customer_group_products.h"
#include "data/reports/product_group_sales.h"
#include "reports/framework/report_window.h"

#include <optional>

namespace orvel {

class TVEK1Database;

// What the sales of one customer or customer group by product group or by
// product share: the party picked from its list (shown in ViewNimi, its
// command first in "&Valitse" with F5, a separator, then the period with
// Shift+F5), the caption of the title and the party, and a build as soon as
// the party is chosen (no period: every open and paid invoice).
class PartySalesWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    using TVEK3Rapoform::TVEK3Rapoform;

    // The caption is the title and the text of ViewNimi.
    void ShowCriteria() override;

protected:
    // After DeclareReport: the separator between the party and the period.
    void SeparatePeriodCommand();
    bool CanBuild() override;
    // The picker closed: the grid gets the focus when it is shown.
    void ChildClosed(int) override;
    // Under SUMMA6 the margin per cent of the module's running totals, where
    // the report keeps one.
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override;
    virtual std::optional<double> MarginPercentTotal() const { return std::nullopt; }
    // Decimals of that footer cell.
    int MarginPercentDecimals = 1;
};

// A customer's sales by product group (report 65).
class TUIR3AsiakryhmaA : public PartySalesWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3AsiakryhmaA(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaA* TableForm;

protected:
    std::optional<double> MarginPercentTotal() const override { return TableForm->MarginPercentTotal(); }
};

// A customer group's sales by product group (report 66).
class TUIR3AsiakryhmaR : public PartySalesWindow {
    Q_OBJECT
public:
    explicit TUIR3AsiakryhmaR(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaR* TableForm;

protected:
    std::optional<double> MarginPercentTotal() const override { return TableForm->MarginPercentTotal(); }
};

// A customer group's sales by product (report 111); the footer shows the
// margin per cent with two decimals, the column one.
class TUIR3AsiakryhmaT : public PartySalesWindow {
    Q_OBJECT
public:
    explicit TUIR3AsiakryhmaT(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaT* TableForm;

protected:
    std::optional<double> MarginPercentTotal() const override { return TableForm->MarginPercentTotal(); }
};

// The product number and name columns of the product reports, as wide as
// ProductNumberLength says (a name column left without width is one pixel).
std::vector<ReportColumn> ProductNumberAndNameColumns();

} // namespace orvel
