/*
 * Declares the list of receivables open at a chosen day and the window that shows it. The
 * constructor hands the declaration and a new data module to DeclareReport, then adds the menu
 * that sorts by customer name or invoice number.
 */
#include "reports/sales/sales_receivables_at_date_window.h"

#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

// The period is marked single, so the criterion is one day and not a range, which is what "per" in
// the title refers to. The declaration is made on the first call and shared by later windows.
const ReportDeclaration& SalesReceivablesAtDate() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynsaatper,
        .objectName = QStringLiteral("TUIR3Myynsaatper"),
        .title = QStringLiteral("Myyntisaatavat per "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Myynsaatper.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Myyntisaatavat per"),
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
                // Cents as every amount of the lists shows them: without a
                // format the grid would show the stored double's own text.
                C::Right("LASKUSUMMA", "Laskusumma", 90).Fixed(2).Total().Print(),
                C::Left("VALUUTTA", "Val", 30),
            },
    };
    return declaration;
}

} // namespace

TUIR3Myynsaatper::TUIR3Myynsaatper(QWidget* owner, TVEK1Database* older) : ReportAtDateWindow(owner) {
    TableForm = DeclareReport(SalesReceivablesAtDate(), std::make_unique<TDR3Myynsaatper>(older));
    AddSortMenu(QStringLiteral("&Lajittelu"), {"&Asiakasnimellä", "MenuLNimi"}, {"&Laskunumerolla", "MenuLNumero"});
}

} // namespace orvel
