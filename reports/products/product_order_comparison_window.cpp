/*
 * Shows a product's sales and purchase order rows by date with the stock after each. The
 * declaration describes the grid, the data module makes the rows, and the only behaviour added
 * here is the row filter. The period acts through that filter on finished rows, which is why no
 * date is required.
 */
#include "reports/products/product_order_comparison_window.h"

#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QLineEdit>

#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& OrderComparison() {
    // The footer is off and no column asks for a total. The stock column is a running balance, so
    // adding it up would mean nothing: from a stock of 10, a sale of 4 and an order of 5 give 6
    // and then 11, not 17.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuotetilver,
        .objectName = QStringLiteral("TUIR3Tuotetilver"),
        .title = QStringLiteral("Tuotteen tilausvertailu "),
        .helpContext = 4340,
        .exportFile = QStringLiteral("Tuote_tilausvertailu.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Tilausvert. aikav."),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("A&ikaväli"),
                               .afterPicks = true,
                               .need = PeriodNeed::Nothing},
        .customerGroups = false,
        .picks = {ProductPick({.label = QStringLiteral("Tuote"),
                               .hint = QStringLiteral("Tuotteet"),
                               .menuText = QStringLiteral("&Tuote"),
                               .shortcut = QKeySequence(Qt::Key_F5),
                               .fieldName = QStringLiteral("ViewTuote"),
                               .fieldWidth = 400,
                               .buttonName = QStringLiteral("SBTuote"),
                               .commandName = QStringLiteral("MenuVTuote")})},
        .columns =
            {
                C::Left("LASKUPAIVA", "Toim.päivä", 64),
                C::Right("SUMMA1", "Myytynä", 80).Fixed(2),
                C::Right("SUMMA2", "Tilattuna", 80).Fixed(2),
                C::Right("SUMMA3", "Varasto", 80).Fixed(2),
                C::Right("LUKU1", "Lista", 50),
                C::Left("NIMI", "Asiakas / Toimittaja", 217),
                C::Left("TEKSTI1", "Tila", 50),
            },
        .caption = ReportCaption::Title,
        .footer = false,
        .subtitleLabel = QStringLiteral("Tuote"),
        .subtitlePeriod = true,
    };
    return declaration;
}

} // namespace

TUIR3Tuotetilver::TUIR3Tuotetilver(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(OrderComparison(), std::make_unique<TDR3Tuotetilver>(older));
}

// Pairs the period as text with the condition that does the filtering; both come from the same
// dates. LASKUPAIVA holds the delivery date here, as its heading "Toim.päivä" shows. Hiding a row
// does not alter the balances: with 10 in stock and a sale of 4 before the period, the first row
// shown still counts on from 6.
ReportCondition TUIR3Tuotetilver::RowFilter() const {
    return ReportCondition{FormatDateRange(false), DateRangeCondition(QStringLiteral("LASKUPAIVA"))};
}

} // namespace orvel
