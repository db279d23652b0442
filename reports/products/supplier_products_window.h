#pragma once

#include "data/reports/supplier_products.h"
#include "reports/framework/report_window.h"

class QAction;
class QToolButton;

namespace orvel {

// Larger than the example report (sales_report_window.h) for a stock-group pick that can be cleared and the row and
// sort prompt.

class TVEK1Database;

// The products bought from a supplier (report 102, "Toimittajan tuotteet : "):
// the supplier's purchase invoice rows of a period of invoice dates, row by
// row or summed per product, optionally of one stock group. The caption
// carries the supplier; "&Lajittelu" chooses the rows and the order.
class TUIR3Toimtuote : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Toimtuote(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TDR3Toimtuote* TableForm;
    // SupplierProductRows and the sort choice (0 product number, 1 name).
    int RowChoice = 0;
    int SortChoice = 0;

    int SortCode() const override { return SupplierProductsSortCode(SortChoice); }
    // "Tuoteryhmä : " + code + " " + name + " " while a group is chosen, else empty.
    QString GroupSubtitle() const;

    QAction* MenuLajittelu;
    QToolButton* SBTuoteryhmaPois;

protected:
    // A supplier is enough; the group and the dates are optional.
    bool CanBuild() override;
    void BuildReport() override;
    QString PrintSubtitle() const override;

    // "Varastoryhmä pois": every group again.
    void SBTuoteryhmaPoisClick();
    void MenuLajitteluClick();
};

} // namespace orvel
