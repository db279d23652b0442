#pragma once

#include "data/reports/sales_report.h"
#include "reports/framework/report_window.h"

#include <memory>

namespace orvel {

class TVEK1Database;

// The sales report (report 46, "Myyntiraportti : "): the sales documents of
// a period with their sum without VAT, margin and margin per cent, narrowed
// to a range of customer groups; totals of the sum and the margin in the
// footer, printed under columns 6 and 7 and exported as "Myyntiraportti.xls".
// The rows come from TDR3Myynmyynti; this window only shows them.
class TUIR3Myynmyynti : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Myynmyynti(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Myynmyynti() override;

    // Caption: the title, one space and the period; the date fields.
    void ShowCriteria() override;
    void ShowResults() override;

    std::unique_ptr<TDR3Myynmyynti> TableForm;
    QAction* MenuTLaaja;

protected:
    void BuildReport() override;
    ReportCondition RowFilter() const override { return FormatNumberRangeSql(GroupFrom(), GroupTo()); }
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override;
    // "&Laaja myyntiraportti": the sales rows of the documents shown, as CSV.
    void MenuTLaajaClick();
};

} // namespace orvel
