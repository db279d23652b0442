#pragma once

#include "data/reports/best_customers.h"
#include "reports/framework/report_window.h"

#include <cstdint>

class QAction;
class QMenu;

namespace orvel {

// Larger than the example report (sales_report_window.h) for the ranking prompt and the command that marks the listed
// customers active.

class TVEK1Database;

// The best customers (report 61, "Paras asiakas : "): the invoicing
// customers ranked by sales, margin or margin %, optionally of a range of
// customer groups; "&Päivitä aktiivinen" marks exactly the listed customers
// (and the customers invoiced through them) active and every other not
// active.
class TUIR3Asiakparas : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Asiakparas(QWidget* owner, TVEK1Database* older = nullptr);

    // The ReportSort code of the ranking key and direction.
    int SortCode() const override { return BestCustomersSortCode(Ranking, Direction); }
    // "Asiakasryhmästä <from>", a blank when both are set, "Asiakasryhmään
    // <to>"; each part only for a bound that is not 0.
    QString GroupRangeText() const;

    // The data module, owned by the base.
    TDR3Asiakparas* TableForm;
    // 0 sales, 1 margin, 2 margin %; 0 ascending, 1 descending.
    int Ranking = 0;
    int Direction = 1;

    QAction* MenuLajittelu;
    QMenu* MenuPaivitys;
    QAction* MenuPAktiivi;

protected:
    // Builds with no criterion set too: every invoice is read.
    bool CanBuild() override;
    // The group range chooses the invoices in the build: none kept here.
    ReportCondition RowFilter() const override { return {}; }
    // A new range rebuilds.
    void GroupRangeChanged() override { MenuTMuodostaClick(); }
    QString PrintSubtitle() const override { return GroupRangeText(); }

    void MenuLajitteluClick();
    void MenuPAktiiviClick();
};

} // namespace orvel
