/*
 * Describes the payables-at-a-date report and joins it to its data module; the behaviour comes
 * from ReportAtDateWindow. The window adds only its columns, its texts and two sort orders.
 */
#include "reports/products/payables_at_date_window.h"

#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid. The period is marked single, and LASKUSUMMA is the one column with a
// total.
const ReportDeclaration& PayablesAtDate() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Ostovelkper,
        .objectName = QStringLiteral("TUIR3Ostovelkper"),
        .title = QStringLiteral("Ostovelat per "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Ostovelkaper.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Ostovelat per"),
                               .hint = QStringLiteral("Näytä asiakkaat"),
                               .menuText = QStringLiteral("&Aikaväli"),
                               .single = true},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("NIMI", "Nimi", 217),
                C::Left("LASKUNO", "Laskuno", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("TEKSTI1", "Toimittajan laskuno", 144),
                C::Right("LASKUSUMMA", "Laskusumma", 90).Fixed(2).Total().Print(),
                C::Left("VALUUTTA", "Val", 30),
            },
    };
    return declaration;
}

} // namespace

TUIR3Ostovelkper::TUIR3Ostovelkper(QWidget* owner, TVEK1Database* older) : ReportAtDateWindow(owner) {
    // The unique_ptr gives the module away to DeclareReport; TableForm is a plain pointer and must
    // not be deleted here.
    TableForm = DeclareReport(PayablesAtDate(), std::make_unique<TDR3Ostovelkper>(older));
    AddSortMenu(QStringLiteral("Lajittelu"), {"&Toimittajanimellä", "MenuLNimi"}, {"&Laskunumerolla", "MenuLNumero"});
}

} // namespace orvel
