/*
 * Declares the best-products report and keeps its order in two fields, Ranking and Direction. The
 * constructor hands the declaration and a new data module to the base, then adds the sort command.
 * MenuLClick edits both fields through a modal prompt and re-sorts the lines already in the table.
 * SortCode in the header is computed from the same fields, so the order has no second copy to keep
 * in step.
 */
#include "reports/products/best_products_window.h"

#include "reports/framework/best_sort_prompts.h"
#include "reports/framework/report_grid_footer.h"
#include "shell/menus/window_ids.h"

#include <QAction>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& BestProducts() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuoteparas,
        .objectName = QStringLiteral("TUIR3Tuoteparas"),
        .title = QStringLiteral("Paras tuote "),
        .helpContext = 4320,
        .exportFile = QStringLiteral("Tuoteparas.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikavälillä"),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("A&ikaväli"),
                               .need = PeriodNeed::StartDate},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("TEKSTI3", "Ryhmä", 50),
                C::Left("NIMI", "Tuotenumero", 170),
                C::Left("TEKSTI1", "Tuotenimi", 170),
                C::Right("SUMMA1", "Määrä", 80).Fixed(2),
                C::Right("SUMMA4", "Myynti summa", 80).Fixed(2),
                C::Right("SUMMA5", "Kate summa", 80).Fixed(2),
                C::Right("SUMMA6", "Kate %", 50).Fixed(1),
            },
        .caption = ReportCaption::Title,
        .footer = false,
    };
    return declaration;
}

} // namespace

TUIR3Tuoteparas::TUIR3Tuoteparas(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(BestProducts(), std::make_unique<TDR3Tuoteparas>(older));
    MenuL = AddSortAction("MenuL", [this] { MenuLClick(); });
}

void TUIR3Tuoteparas::MenuLClick() {
    auto prompt = std::make_unique<TUIP3TuparasLaj>(this);
    prompt->SetRanking(Ranking);
    prompt->SetDirection(Direction);
    // Cancelling leaves both fields as they were, because they are written only after acceptance.
    if (prompt->exec() != QDialog::Accepted)
        return;
    // Both fields must be set before ResortRows below, since SortCode reads them at the moment it
    // is called.
    Ranking = prompt->Ranking();
    Direction = prompt->Direction();
    PassSortCode();
    // The lines there are sorted again, whether or not a report was built.
    if (TableForm->VEKTable.Active()) {
        ResortRows(SortCode());
    }
}

} // namespace orvel
