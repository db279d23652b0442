#pragma once

#include "data/reports/product_purchase_history.h"
#include "reports/framework/report_window.h"

class QButtonGroup;
class QGroupBox;

namespace orvel {

class TVEK1Database;

// The purchase history of a product (report 55, "Tuotteen ostohistoria "):
// the product's purchase rows of a period taken by arrival date or by
// invoice date (RGHaku "Haetaan"), with the total quantity under the grid.
// The caption never changes; the product and the period show in the
// criteria and in the print subtitle.
class TUIR3Tuoteostohis : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuoteostohis(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TDR3Tuoteostohis* TableForm;
    QGroupBox* RGHaku;
    QButtonGroup* HakuItems;

    // PurchaseHistorySearch of the checked item.
    int Search() const;

protected:
    // A product is enough; the dates are optional.
    bool CanBuild() override;
    void BuildReport() override;
    // Under SUMMA1 the quantity of every row of the build, listed or not.
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override;
};

} // namespace orvel
