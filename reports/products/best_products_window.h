#pragma once

#include "data/reports/best_products.h"
#include "reports/framework/report_window.h"

class QAction;

namespace orvel {

class TVEK1Database;

// The best products (report 51, "Paras tuote "): the products sold in a
// period by the rows' own dates on invoiced lists, ranked by sales, margin,
// margin % or quantity, or listed by product group. The caption never
// changes; the period shows in the date fields and the print subtitle.
class TUIR3Tuoteparas : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuoteparas(QWidget* owner, TVEK1Database* older = nullptr);

    int SortCode() const override { return BestProductsSortCode(Ranking, Direction); }

    // The data module, owned by the base.
    TDR3Tuoteparas* TableForm;
    // 0 sales, 1 margin, 2 margin %, 3 quantity, 4 product group; 0
    // ascending, 1 descending.
    int Ranking = 0;
    int Direction = 1;

    QAction* MenuL;

protected:
    void MenuLClick();
};

} // namespace orvel
