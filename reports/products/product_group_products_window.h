#pragma once

#include "data/reports/product_group_products.h"
#include "reports/framework/report_window.h"

#include <vector>

class QAction;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the factory-price choice and the print of every group.

class TVEK1Database;

// The sales of one product group per product (report 58, "Tuoteryhmän myynti
// tuotteittain "): quantity, sales and margin of each product on the
// invoices of a period, the margin per cent computed from the line's sums,
// and with "&Tehdashinta raporttiin" the product's factory price. The
// caption never changes; the group and the period show in the criteria
// panel and the print subtitle. Its build: data/reports/product_group_products.h.
class TUIR3Tuoteryhtuo : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuoteryhtuo(QWidget* owner, TVEK1Database* older = nullptr);

    // The columns are made once, at the first build, with the factory price
    // when it is checked then; from then on the choice cannot change.
    void ShowResults() override;

    // "Tulosta &kaikista ryhmistä": every product group in Ryhmaindex order
    // built and printed straight to the printer, an empty list for a group
    // without sales (every_product_group.h). Nothing is printed without a
    // from date. The window then shows the last group.
    void MenuTTulostaKaikistaClick();

    // The data module, owned by the base.
    TDR3Tuoteryhtuo* TableForm;
    QAction* MenuVTehdashinta;
    QAction* MenuTTulostaKaikista;

protected:
    void BuildReport() override;
    // "Tuoteryhmä : " and the group, six blanks and the period with its label.
    QString PrintSubtitle() const override;

private:
    TVEK1Database* older_;
};

// The report's columns; withFactoryPrice adds "Tehdashinta" last.
std::vector<ReportColumn> ProductGroupProductColumns(bool withFactoryPrice);

} // namespace orvel
