#pragma once

#include "data/reports/delivery_weights.h"
#include "reports/framework/report_window.h"

namespace orvel {

class TVEK1Database;

// Report 117, "Myyntitilausten toimituspainot": the sales orders invoiced in
// a period, each with its number of rows and its weight in kg, totalled in
// the footer and printed under columns 5 and 6, with "Tilauksia" and the
// number of orders under the customer's name. It builds only once a start
// date is chosen. Its build: data/reports/delivery_weights.h.
class TUIR3Tilauspainot : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Tilauspainot(QWidget* owner, TVEK1Database* older = nullptr);

    // "Tilauksia " and the number of orders; withPeriod 1 and a date set:
    // " aikavälillä : ", the start date, " - " and the end date when set.
    QString FormatSubtitle(int withPeriod) const;

    TDR3Tilauspainot* TableForm;

protected:
    bool CanBuild() override;
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override;
    QString PrintSubtitle() const override { return FormatSubtitle(1); }
};

} // namespace orvel
