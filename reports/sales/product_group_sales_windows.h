#pragma once

#include "data/reports/customer_group_products.h"
#include "data/reports/product_group_sales.h"
#include "reports/framework/report_window.h"

namespace orvel {

// Larger than the example report (sales_report_window.h) for three reports (65, 66 and 111) and the party picks and
// product columns they share.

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
};

// A customer's sales by product group (report 65).
class TUIR3AsiakryhmaA : public PartySalesWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3AsiakryhmaA(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaA* TableForm;
};

// A customer group's sales by product group (report 66).
class TUIR3AsiakryhmaR : public PartySalesWindow {
    Q_OBJECT
public:
    explicit TUIR3AsiakryhmaR(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaR* TableForm;
};

// A customer group's sales by product (report 111); the footer shows the
// margin per cent with two decimals, the column one.
class TUIR3AsiakryhmaT : public PartySalesWindow {
    Q_OBJECT
public:
    explicit TUIR3AsiakryhmaT(QWidget* owner, TVEK1Database* older = nullptr);
    TDR3AsiakryhmaT* TableForm;
};

// The product number and name columns of the product reports, as wide as
// ProductNumberLength says (a name column left without width is one pixel).
std::vector<ReportColumn> ProductNumberAndNameColumns();

} // namespace orvel
