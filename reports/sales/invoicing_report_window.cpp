/*
 * Shows the invoices of a period with the sales report's columns plus the freight, and offers an
 * extra export of their sales rows. Loading, grid and printing come from the base, driven by the
 * declaration; only the export command is added here.
 */
#include "reports/sales/invoicing_report_window.h"

#include "reports/framework/extended_sales_command.h"
#include "reports/framework/sales_rows_csv_export.h"
#include "reports/sales/sales_report_window.h"
#include "shell/menus/window_ids.h"

#include <QAction>

namespace orvel {

namespace {

using C = ReportColumn;

// The sales report's columns by invoice, and the freight, whose total shows
// in the footer only.
std::vector<ReportColumn> InvoicingColumns() {
    std::vector<ReportColumn> columns = SalesDocumentColumns(C::Right("LASKUNO", "Laskuno", 50), "Laskupäivä");
    columns.push_back(C::Right("SUMMA3", "Rahti", 50).Fixed(2).Total());
    return columns;
}

const ReportDeclaration& InvoicingReport() {
    // Built once at the first window and shared by later ones, so nothing that belongs to a single
    // window may be put in it.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynlaskutus,
        .objectName = QStringLiteral("TUIR3Myynlaskutus"),
        .title = QStringLiteral("Laskutusraportti : "),
        .helpContext = 4260,
        .exportFile = QStringLiteral("Laskutusraportti.xls"),
        .width = 780,
        .period = ReportPeriod{.label = QStringLiteral("Laskutus aikavälillä"), .hint = QStringLiteral("Aikaväli")},
        .customerGroups = true,
        .picks = {},
        .columns = InvoicingColumns(),
    };
    return declaration;
}

} // namespace

TUIR3Myynlaskutus::TUIR3Myynlaskutus(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(InvoicingReport(), std::make_unique<TDR3Myynlaskutus>(older));
    MenuTLaaja = AddExtendedSalesCommand(*this, [this] { MenuTLaajaClick(); });
}

void TUIR3Myynlaskutus::MenuTLaajaClick() {
    // The exporter is a temporary that lives only for this call and takes its invoices from
    // TableForm, that is, from the last build.
    RunExtendedSalesExport(*this, [this] { TFR3KavrinExcel(this).ExportInvoicingReport(*TableForm); });
}

} // namespace orvel
