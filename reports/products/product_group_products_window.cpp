/*
 * Runs the product group report with an optional factory price column and a command that prints
 * every group. The checkable menu item is the only store of the factory price choice: BuildReport
 * copies it to the data module, and ShowResults turns it into columns and then locks it. Module
 * and grid thus agree for as long as the window lives. The pointer given to the constructor goes
 * both to the module and to the later printing of all groups.
 */
#include "reports/products/product_group_products_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "reports/framework/month_report_window.h"
#include "reports/framework/report_picks.h"
#include "reports/products/every_product_group.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

using C = ReportColumn;

// Returned by value, so each window takes its column widths from the settings as they are when it
// opens. The declared columns lack the factory price; ShowResults replaces them if it is wanted.
// The period needs a start date.
ReportDeclaration GroupProductsDeclaration() {
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Tuoteryhtuo,
        .objectName = QStringLiteral("TUIR3Tuoteryhtuo"),
        .title = QStringLiteral("Tuoteryhmän myynti tuotteittain "),
        .helpContext = 4380,
        .exportFile = QStringLiteral("TuoteryhmaTuotteittain.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikavälillä"),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("Ai&kaväli"),
                               .afterPicks = true,
                               .separated = true,
                               .need = PeriodNeed::StartDate},
        .customerGroups = false,
        .picks = {ProductGroupPick({.label = QStringLiteral("Tuoteryhmä"),
                                    .hint = QStringLiteral("Varastoryhmät"),
                                    .menuText = QStringLiteral("&Tuoteryhmä"),
                                    .shortcut = QKeySequence(Qt::Key_F5),
                                    .fieldName = QStringLiteral("ViewRyhma"),
                                    .fieldWidth = 300,
                                    .buttonName = QStringLiteral("SBRyhma"),
                                    .commandName = QStringLiteral("MenuVVarryhma")})},
        .columns = ProductGroupProductColumns(false),
        .caption = ReportCaption::Title,
    };
}

} // namespace

std::vector<ReportColumn> ProductGroupProductColumns(bool withFactoryPrice) {
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    // Only the sales and margin sums carry totals; quantity has none. The percentage column is
    // given its margin field first and its sales field second, and swapping them would turn the
    // ratio round.
    std::vector<ReportColumn> columns{
        C::Left("NIMI", "Tuotenumero", widths.number),
        C::Left("TEKSTI1", "Tuotenimi", widths.name),
        C::Right("SUMMA1", "Määrä", 80).Fixed(2),
        C::Right("SUMMA4", "Summa", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        C::Right("SUMMA5", "Katesumma", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        MarginPercentColumn("CALC_KATEPROS", "Kate %", 50, "SUMMA5", "SUMMA4", 1),
        C::Left("VALUUTTA", "Val.", 30),
    };
    // Added last, so the seven columns before it keep their places. Its decimals follow the
    // purchase price setting, not the fixed two of the other amounts.
    if (withFactoryPrice)
        columns.push_back(C::Right("SUMMA6", "Tehdashinta", 80).ZeroBlank(Settings().PurchasePriceDecimals));
    return columns;
}

TUIR3Tuoteryhtuo::TUIR3Tuoteryhtuo(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner), older_(older) {
    TableForm = DeclareReport(GroupProductsDeclaration(), std::make_unique<TDR3Tuoteryhtuo>(older));

    MenuValitse->addSeparator();
    MenuVTehdashinta = MenuValitse->addAction(QStringLiteral("&Tehdashinta raporttiin"));
    MenuVTehdashinta->setObjectName(QStringLiteral("MenuVTehdashinta"));
    MenuVTehdashinta->setCheckable(true);

    // Connected with this window as context, so Qt drops the connection when the window is
    // destroyed.
    MenuTTulostaKaikista = AddPrintEveryGroupCommand(*this, QStringLiteral("MenuTTulostaKaikista"));
    connect(MenuTTulostaKaikista, &QAction::triggered, this, [this] { MenuTTulostaKaikistaClick(); });
}

void TUIR3Tuoteryhtuo::ShowResults() {
    // Only while no columns have been built can the declared set be replaced. A checked item gives
    // eight columns; an unchecked one keeps the declared seven.
    if (ColumnsBuilt == 0) {
        if (MenuVTehdashinta->isChecked())
            SetColumns(ProductGroupProductColumns(true));
        // Disabled whichever way it was set. Were it still open to change, a later build could
        // fetch factory prices for a grid without that column, or leave the column without its
        // data.
        MenuVTehdashinta->setEnabled(false);
    }
    TVEK3Rapoform::ShowResults();
}

void TUIR3Tuoteryhtuo::BuildReport() {
    // Read at every build, but after the first display the item is locked and gives the same
    // answer.
    TableForm->FactoryPrices = MenuVTehdashinta->isChecked();
    TVEK3Rapoform::BuildReport();
}

QString TUIR3Tuoteryhtuo::PrintSubtitle() const {
    return QStringLiteral("Tuoteryhmä : ") + Picked(0).text + QStringLiteral("      ") + FormatDateRange(true);
}

void TUIR3Tuoteryhtuo::MenuTTulostaKaikistaClick() {
    PrintEveryProductGroup(*this, older_, GridPrintMode::Direct);
}

} // namespace orvel
