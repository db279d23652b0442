/*
 * Sets up three report windows on the sales to one customer or customer group, two by product
 * group and one by product. Each constructor composes a ReportDeclaration from a shared period,
 * one pick and a column list, and hands it to DeclareReport with a new data module created on
 * older. The declarations are composed anew for every window, so the product column widths and
 * price decimals follow the settings at the time it opens.
 */
#include "reports/sales/product_group_sales_windows.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kPartySalesHint = QStringLiteral("Näytä asiakkaat");
// Both picks use this field name; a window declares just one of them, so neither the name nor the
// F5 shortcut collides.
const QString kPartySalesField = QStringLiteral("ViewNimi");
constexpr int kPartySalesFieldWidth = 300; // pixels: 60 characters of the 8-point font's narrow letters

// PeriodNeed::Nothing lets the report build with no dates given; afterPicks and separated put the
// period command below the party's, behind a separator.
ReportPeriod PartySalesPeriod() {
    return ReportPeriod{.label = QStringLiteral("Myynti aikavälillä"),
                        .hint = kPartySalesHint,
                        .menuText = QStringLiteral("Ai&kaväli"),
                        .afterPicks = true,
                        .separated = true,
                        .need = PeriodNeed::Nothing};
}

ReportPick PartySalesCustomer() {
    return CustomerPick({.label = QStringLiteral("Asiakas"),
                         .hint = kPartySalesHint,
                         .menuText = QStringLiteral("&Asiakas"),
                         .shortcut = QKeySequence(Qt::Key_F5),
                         .fieldName = kPartySalesField,
                         .fieldWidth = kPartySalesFieldWidth,
                         .buttonName = QStringLiteral("SBAsiakas"),
                         .commandName = QStringLiteral("MenuVAsiakas")});
}

ReportPick PartySalesGroup() {
    return CustomerGroupPick({.label = QStringLiteral("Asiakasryhmä"),
                              .hint = QStringLiteral("Asiakasryhmät"),
                              .menuText = QStringLiteral("&Asiakasryhmä"),
                              .shortcut = QKeySequence(Qt::Key_F5),
                              .fieldName = kPartySalesField,
                              .fieldWidth = kPartySalesFieldWidth,
                              .buttonName = QStringLiteral("SBAsryhma"),
                              .commandName = QStringLiteral("MenuVAsiaryhm")});
}

// LASKUSUMMA and SUMMA5 are totalled, and the footer of SUMMA6 is formed from those two fields
// rather than by adding up the row percentages: sales of 1000.00 with a margin of 250.00 give
// 25.0. The field names must match those that the data modules of both product group reports fill.
std::vector<ReportColumn> ProductGroupColumns() {
    return {
        C::Left("NIMI", "Ryhmä", 50),
        C::Left("TEKSTI1", "Ryhmänimi", 239),
        C::Right("LASKUSUMMA", "Myynti yhteensä", 90).Fixed(2).Total().Print(),
        C::Right("SUMMA5", "Katesumma", 80).Fixed(2).Total().Print(),
        C::Right("SUMMA6", "Kate %", 40).Fixed(1).FooterPercent("SUMMA5", "LASKUSUMMA", 1),
    };
}

// The customer and the customer group report differ just in these arguments. The texts are read as
// UTF-8 because the titles and file names contain ä. ReportCaption::Pick adds the chosen party to
// the title, so the titles end in a colon and a space.
ReportDeclaration ProductGroupSalesOf(int number, const char* objectName, const char* title, int help,
                                      const char* exportFile, ReportPick pick) {
    return ReportDeclaration{
        .number = number,
        .objectName = QString::fromUtf8(objectName),
        .title = QString::fromUtf8(title),
        .helpContext = help,
        .exportFile = QString::fromUtf8(exportFile),
        .width = 0,
        .period = PartySalesPeriod(),
        .customerGroups = false,
        .picks = {std::move(pick)},
        .focusGridAfterPicker = true,
        .columns = ProductGroupColumns(),
        .caption = ReportCaption::Pick,
    };
}

ReportDeclaration CustomerGroupProducts() {
    // Read once so that the gross and net price show the same number of decimals; the amounts keep
    // two whatever the setting.
    const int prices = Settings().SalesPriceDecimals;
    std::vector<ReportColumn> columns = ProductNumberAndNameColumns();
    // The sales field is SUMMA4 here, not LASKUSUMMA, so the footer percent divides SUMMA5 by
    // SUMMA4: a margin of 50.00 on 300.00 shows 16.67 in the footer and 16.7 in a row. Quantities
    // are summed unrounded.
    columns.insert(columns.end(), {
                                      C::Right("SUMMA1", "Määrä", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                                      C::Right("SUMMA2", "Bruttohinta", 70).Fixed(prices),
                                      C::Right("ALVOSUUS", "Alv %", 40),
                                      C::Right("SUMMA3", "Nettohinta", 70).Fixed(prices),
                                      C::Right("SUMMA4", "Yhteensä", 70).Fixed(2).Total().Print(),
                                      C::Right("SUMMA5", "Katesumma", 70).Fixed(2).Total().Print(),
                                      C::Right("SUMMA6", "Kate %", 40).Fixed(1).FooterPercent("SUMMA5", "SUMMA4", 2),
                                  });
    return ReportDeclaration{
        .number = ListWindowId::TUIR3AsiakryhmaT,
        .objectName = QStringLiteral("TUIR3AsiakryhmaT"),
        .title = QStringLiteral("Asiakasryhmän tuotekohtainen myynti : "),
        .helpContext = 6550,
        .exportFile = QStringLiteral("Asiakasryhmän_tuotekohtainen_myynti.xls"),
        .width = 0,
        .period = PartySalesPeriod(),
        .customerGroups = false,
        .picks = {PartySalesGroup()},
        .focusGridAfterPicker = true,
        .columns = std::move(columns),
        .caption = ReportCaption::Pick,
    };
}

} // namespace

std::vector<ReportColumn> ProductNumberAndNameColumns() {
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    // std::max keeps the name column at a positive width when a long product number uses up the
    // room: 0 or -12 becomes 1, and 180 stays 180.
    return {C::Left("NIMI", "Tuotenumero", widths.number), C::Left("TEKSTI1", "Tuotenimi", std::max(1, widths.name))};
}

TUIR3AsiakryhmaA::TUIR3AsiakryhmaA(QWidget* owner, TVEK1Database* older) : PartySalesWindow(owner) {
    // DeclareReport takes over the data module through the unique_ptr; TableForm is a plain
    // pointer to it and must not be deleted here.
    TableForm = DeclareReport(ProductGroupSalesOf(ListWindowId::TUIR3AsiakryhmaA, "TUIR3AsiakryhmaA",
                                                  "Asiakkaan tuoteryhmäkohtainen myynti : ", 4920,
                                                  "Asiakkaan_tuoteryhmäkohtainen_myynti.xls", PartySalesCustomer()),
                              std::make_unique<TDR3AsiakryhmaA>(older));
}

TUIR3AsiakryhmaR::TUIR3AsiakryhmaR(QWidget* owner, TVEK1Database* older) : PartySalesWindow(owner) {
    TableForm = DeclareReport(ProductGroupSalesOf(ListWindowId::TUIR3AsiakryhmaR, "TUIR3AsiakryhmaR",
                                                  "Asiakasryhmän tuoteryhmäkohtainen myynti : ", 4930,
                                                  "Asiakasryhmän_tuoteryhmäkohtainen_myynti.xls", PartySalesGroup()),
                              std::make_unique<TDR3AsiakryhmaR>(older));
}

TUIR3AsiakryhmaT::TUIR3AsiakryhmaT(QWidget* owner, TVEK1Database* older) : PartySalesWindow(owner) {
    TableForm = DeclareReport(CustomerGroupProducts(), std::make_unique<TDR3AsiakryhmaT>(older));
}

} // namespace orvel
