/*
 * Sets up the twelve-month sales windows of a product and of a product group. Each constructor
 * fills in the subtitle, then hands a shared declaration and its own new data module to the base,
 * which does the running. The two declarations use the same field names for the same figures, so
 * the group report is the product report without quantities and with one more change column. The
 * group window also keeps its database pointer for printing every group.
 */
#include "reports/products/product_months_windows.h"

#include "reports/framework/report_picks.h"
#include "reports/products/every_product_group.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

using C = ReportColumn;

// An amount totalled as the rows added it.
ReportColumn Amount(const char* field, const char* caption, int width) {
    // Leaves Print() to the caller, so a column can be totalled without it.
    return C::Right(field, caption, width).Fixed(2).Total(TotalRounding::Unrounded);
}

// Made at the first call and then shared by every window of this report. That works because
// nothing in it comes from the settings; a width or decimal count read from them would stay as it
// was at the first opening.
const ReportDeclaration& ProductSales() {
    // The field numbers do not follow the column order: SUMMA1 to SUMMA3 are this year's quantity,
    // sales and margin, while last year's are SUMMA4, SUMMA5 and SUMMA6, with the quantity shown
    // last. The two percentage columns name the fields they are worked out from, so renumbering a
    // sum means changing them too. The change column takes this year's field first and last year's
    // second.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuotemyynti,
        .objectName = QStringLiteral("TUIR3Tuotemyynti"),
        .title = QStringLiteral("Tuotteen myynti 12 kk alv 0 % alkaen päivästä "),
        .helpContext = 4310,
        .exportFile = QStringLiteral("Tuotemyynti.xls"),
        .width = 0,
        .period = StartDate("Alkaen päivästä", "Alkupäivä", "&Alkaen päivästä", true),
        .customerGroups = false,
        .picks = {ProductPick({.label = QStringLiteral("Tuote"),
                               .hint = QStringLiteral("Tuotteet"),
                               .menuText = QStringLiteral("&Tuote"),
                               .shortcut = QKeySequence(Qt::Key_F5),
                               .fieldName = QStringLiteral("ViewTuote"),
                               .fieldWidth = 300,
                               .buttonName = QStringLiteral("SBTuote"),
                               .commandName = QStringLiteral("MenuVTuote")})},
        .columns =
            {
                C::Left("LISTA", "Vuosi", 50),
                C::Left("RIVI", "Kk.", 20),
                Amount("SUMMA1", "Määrä", 80).Print(),
                Amount("SUMMA2", "Myynti Eur", 80).Print(),
                Amount("SUMMA3", "Kate Eur", 80).Print(),
                MarginPercentColumn("KATEPROS", "Kate %", 50, "SUMMA3", "SUMMA2", 1),
                Amount("SUMMA5", "Ed. vuod. myyn.", 85).Print(),
                ChangePercentColumn("MUUTOSPROS", "Muutos %", 55, "SUMMA2", "SUMMA5", 1),
                Amount("SUMMA6", "Ed.vuod. kate", 80).Print(),
                Amount("SUMMA4", "Ed. vuod. määrä", 85).Print(),
            },
    };
    return declaration;
}

const ReportDeclaration& GroupSales() {
    // SUMMA1 and SUMMA4, the quantities of the product report, are not shown here. Two columns
    // share the heading "Muutos %": MUUTOSPROS compares sales, SUMMA2 with SUMMA5, and KATEMUUTOS
    // compares margins, SUMMA3 with SUMMA6. Only the field name tells them apart.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuoteryhmyy,
        .objectName = QStringLiteral("TUIR3Tuoteryhmyy"),
        .title = QStringLiteral("Tuoteryhmän vuosimyynti alv 0 % "),
        .helpContext = 4370,
        .exportFile = QStringLiteral("Tuoteryhmän_myynti.xls"),
        .width = 0,
        .period = StartDate("Alkaen päivästä", "Alkupäivä", "&Alkaen päivästä", true),
        .customerGroups = false,
        .picks = {ProductGroupPick({.label = QStringLiteral("Tuoteryhmä"),
                                    .hint = QStringLiteral("Varastoryhmät"),
                                    .menuText = QStringLiteral("&Tuoteryhmä"),
                                    .shortcut = QKeySequence(Qt::Key_F5),
                                    .fieldName = QStringLiteral("ViewRyhma"),
                                    .fieldWidth = 300,
                                    .buttonName = QStringLiteral("SBRyhma"),
                                    .commandName = QStringLiteral("MenuVVarryhma")})},
        .columns =
            {
                C::Left("LISTA", "Vuosi", 50),
                C::Left("RIVI", "Kk", 25),
                Amount("SUMMA2", "Myynti", 70).Print(),
                Amount("SUMMA3", "Kate", 70).Print(),
                MarginPercentColumn("KATEPROS", "Kate %", 55, "SUMMA3", "SUMMA2", 1),
                Amount("SUMMA5", "Ed. v. myynti", 70).Print(),
                ChangePercentColumn("MUUTOSPROS", "Muutos %", 70, "SUMMA2", "SUMMA5", 1),
                Amount("SUMMA6", "Ed. v. kate", 70).Print(),
                ChangePercentColumn("KATEMUUTOS", "Muutos %", 55, "SUMMA3", "SUMMA6", 1),
            },
    };
    return declaration;
}

} // namespace

TUIR3Tuotemyynti::TUIR3Tuotemyynti(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner) {
    // The subtitle parts are set on the window because the declaration leaves them out.
    SubtitleLabel = QStringLiteral("Tuote");
    SubtitlePeriod = true;
    // Ownership of the module passes to the base through the unique_ptr. TableForm is a plain
    // pointer to the same object and must not be deleted here.
    TableForm = DeclareReport(ProductSales(), std::make_unique<TDR3Tuotemyynti>(older));
}

TUIR3Tuoteryhmyy::TUIR3Tuoteryhmyy(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner), older_(older) {
    SubtitleLabel = QStringLiteral("Tuoteryhmä");
    SubtitlePeriod = true;
    // The module gets the same database pointer that older_ keeps, so single reports and the run
    // over all groups are given the same one.
    TableForm = DeclareReport(GroupSales(), std::make_unique<TDR3Tuoteryhmyy>(older));

    // The command exists only once this call returns it, so the click is connected afterwards.
    MenuTTulKaik = AddPrintEveryGroupCommand(*this, QStringLiteral("MenuTTulKaik"));
    connect(MenuTTulKaik, &QAction::triggered, this, [this] { MenuTTulKaikClick(); });
}

void TUIR3Tuoteryhmyy::MenuTTulKaikClick() {
    // This window itself is passed as the report to run, so the run changes its picked group.
    PrintEveryProductGroup(*this, older_, GridPrintMode::Direct);
}

} // namespace orvel
