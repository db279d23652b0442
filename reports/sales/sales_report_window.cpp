#include "reports/sales/sales_report_window.h"

#include "reports/framework/sales_rows_csv_export.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& SalesReport() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynmyynti,
        .objectName = QStringLiteral("TUIR3Myynmyynti"),
        .title = QStringLiteral("Myyntiraportti : "),
        .helpContext = 4270,
        .exportFile = QStringLiteral("Myyntiraportti.xls"),
        .width = 740,
        .period =
            ReportPeriod{.label = QStringLiteral("Myynti aikavälillä"), .hint = QStringLiteral("Näytä asiakkaat")},
        .customerGroups = true,
        .picks = {},
        .columns =
            {
                C::Right("LISTA", "Lista", 50),
                C::Left("LASKUPAIVA", "Tilauspäivä", 64),
                C::Left("TEKSTI1", "Myyjä", 80),
                C::Right("LUKU2", "Asiak.no", 50),
                C::Left("NIMI", "Asiakas", 217),
                C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA2", "Kate %", 40).Fixed(1),
                C::Left("VALUUTTA", "Val.", 30),
            },
    };
    return declaration;
}

} // namespace

TUIR3Myynmyynti::TUIR3Myynmyynti(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SalesReport(), std::make_unique<TDR3Myynmyynti>(older));

    MenuTLaaja = new QAction(QStringLiteral("&Laaja myyntiraportti"), MenuTiedosto);
    MenuTLaaja->setObjectName(QStringLiteral("MenuTLaaja"));
    auto* separator = new QAction(MenuTiedosto);
    separator->setSeparator(true);
    MenuTiedosto->insertActions(MenuTiedosto->actions().constFirst(), {MenuTLaaja, separator});
    connect(MenuTLaaja, &QAction::triggered, this, [this] { MenuTLaajaClick(); });
}

void TUIR3Myynmyynti::MenuTLaajaClick() {
    if (TableForm->Ready != 1 || IsEmpty())
        return;
    TFR3KavrinExcel exporter(this);
    exporter.ExportSalesReport(*TableForm);
}

} // namespace orvel
