/*
 * Declares the monthly purchases from one supplier beside those of the previous year, and ties the
 * report to its data module. The month report base carries the behaviour; this code supplies the
 * columns, the start date, the supplier pick and a few base settings.
 */
#include "reports/products/supplier_months_window.h"

#include "data/reports/month_rows.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

// The change column names the two amount fields for its footer instead of asking for a total,
// because monthly percentages do not add up: 100 to 150 is 50 % and 300 to 300 is 0 %, yet
// together 400 to 450 is 12.5 %.
const ReportDeclaration& SupplierPurchases() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Toimosto,
        .objectName = QStringLiteral("TUIR3Toimosto"),
        .title = QStringLiteral("Ostot toimittajalta alkaen "),
        .helpContext = 5680,
        .exportFile = QStringLiteral("Toimittajalta_ostot.xls"),
        .width = 0,
        .period = StartDate("Alkaen päivästä", "Alkupäivä", "&Alkupäivä", true),
        .customerGroups = false,
        .picks = {SupplierPick({.label = QStringLiteral("Toimittaja"),
                                .hint = QStringLiteral("Näytä toimittajat"),
                                .menuText = QStringLiteral("&Toimittaja"),
                                .shortcut = QKeySequence(Qt::Key_F5),
                                .fieldName = QStringLiteral("ViewNimi"),
                                .fieldWidth = 300,
                                .buttonName = QStringLiteral("SBToimittaja"),
                                .commandName = QStringLiteral("MenuVToimitta")})},
        .columns =
            {
                C::Left("LISTA", "Vuosi", 60),
                C::Left("RIVI", "Kk", 20),
                C::Right("LASKUSUMMA", "Ostot", 90).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Left("VALUUTTA", "Val.", 30),
                C::Right("SUMMA4", "Ed. vuoden ostot", 90).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                ChangePercentColumn("CALC_MUUTOS", "Muutos %", 55, "LASKUSUMMA", "SUMMA4", 2)
                    .FooterChange("LASKUSUMMA", "SUMMA4", 2),
                C::Left("TEKSTI1", "", 150),
            },
    };
    return declaration;
}

} // namespace

TUIR3Toimosto::TUIR3Toimosto(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner) {
    // These assignments run after the base constructor and so replace the values it left in the
    // two fields.
    CaptionDate = QString();
    SubtitleLabel = QStringLiteral("Toimittaja");
    TableForm = DeclareReport(SupplierPurchases(), std::make_unique<TDR3Toimosto>(older));
}

} // namespace orvel
