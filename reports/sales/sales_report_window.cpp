/*
 * Declares the sales report, gives its column table to other reports that list sales documents,
 * and adds one command of its own to the window. That command exports the sales rows of the report
 * through the data module in TableForm.
 */
#include "reports/sales/sales_report_window.h"

#include "reports/framework/extended_sales_command.h"
#include "reports/framework/sales_rows_csv_export.h"
#include "shell/menus/window_ids.h"

#include <QAction>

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
        .columns = SalesDocumentColumns(C::Right("LISTA", "Lista", 50), "Tilauspäivä"),
    };
    return declaration;
}

} // namespace

// The sum and the margin stand sixth and seventh, counted from one, so a column added before them
// moves their printed totals. The per cent has no total because per cents do not add up: 10 % of
// 100 and 30 % of 300 make 100 of 400, which is 25 % and not 40 %.
std::vector<ReportColumn> SalesDocumentColumns(const ReportColumn& number, const char* dateCaption) {
    return {
        number,
        C::Left("LASKUPAIVA", dateCaption, 64),
        C::Left("TEKSTI1", "Myyjä", 80),
        C::Right("LUKU2", "Asiak.no", 50),
        C::Left("NIMI", "Asiakas", 217),
        C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
        C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total().Print(),
        C::Right("SUMMA2", "Kate %", 40).Fixed(1),
        C::Left("VALUUTTA", "Val.", 30),
    };
}

TUIR3Myynmyynti::TUIR3Myynmyynti(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SalesReport(), std::make_unique<TDR3Myynmyynti>(older));

    MenuTLaaja = AddExtendedSalesCommand(*this, [this] { MenuTLaajaClick(); });
}

void TUIR3Myynmyynti::MenuTLaajaClick() {
    // The exporter is a temporary that lives only for this one call.
    RunExtendedSalesExport(*this, [this] { TFR3KavrinExcel(this).ExportSalesReport(*TableForm); });
}

} // namespace orvel
