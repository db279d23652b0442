#include "reports/products/product_group_products_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/products/stock_groups.h"
#include "data/session.h"
#include "reports/framework/month_report_window.h"
#include "reports/framework/report_picks.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

using C = ReportColumn;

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
    std::vector<ReportColumn> columns{
        C::Left("NIMI", "Tuotenumero", widths.number),
        C::Left("TEKSTI1", "Tuotenimi", widths.name),
        C::Right("SUMMA1", "Määrä", 80).Fixed(2),
        C::Right("SUMMA4", "Summa", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        C::Right("SUMMA5", "Katesumma", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        MarginPercentColumn("CALC_KATEPROS", "Kate %", 50, "SUMMA5", "SUMMA4", 1),
        C::Left("VALUUTTA", "Val.", 30),
    };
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

    MenuTTulostaKaikista = new QAction(QStringLiteral("Tulosta &kaikista ryhmistä"), MenuTiedosto);
    MenuTTulostaKaikista->setObjectName(QStringLiteral("MenuTTulostaKaikista"));
    MenuTiedosto->insertAction(MenuTN2, MenuTTulostaKaikista);
    connect(MenuTTulostaKaikista, &QAction::triggered, this, [this] { MenuTTulostaKaikistaClick(); });
}

void TUIR3Tuoteryhtuo::ShowResults() {
    if (ColumnsBuilt == 0) {
        if (MenuVTehdashinta->isChecked())
            SetColumns(ProductGroupProductColumns(true));
        MenuVTehdashinta->setEnabled(false);
    }
    TVEK3Rapoform::ShowResults();
}

void TUIR3Tuoteryhtuo::BuildReport() {
    TableForm->FactoryPrices = MenuVTehdashinta->isChecked();
    TVEK3Rapoform::BuildReport();
}

QString TUIR3Tuoteryhtuo::PrintSubtitle() const {
    return QStringLiteral("Tuoteryhmä : ") + Picked(0).text + QStringLiteral("      ") + FormatDateRange(true);
}

void TUIR3Tuoteryhtuo::MenuTTulostaKaikistaClick() {
    if (DateFrom == 0)
        return;
    TDB1ATuoteryhma groups(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), false);
    if (groups.CreateTableIfMissing() != 0)
        return;
    groups.OpenTable();
    COB1Tuoteryhma group;
    for (groups.VEKTable->First(); !groups.VEKTable->Eof(); groups.VEKTable->Next()) {
        if (groups.ReadInto(&group) != 0 || group.Ryhma.isEmpty())
            break;
        SetPicked(0, PickedParty{group.RyhmaID, group.Ryhma + QLatin1Char(' ') + group.Ryhmanimi, group.Ryhmaindex});
        // A shown grid is rebuilt by the pick itself.
        if (!GridForm->isVisible())
            MenuTMuodostaClick();
        if (!TableForm->Ready)
            break;
        PrintGroupDirectly();
    }
}

void TUIR3Tuoteryhtuo::PrintGroupDirectly() {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr)
        return;
    GridPrintRequest request;
    request.owner = this;
    request.mode = GridPrintMode::Direct;
    request.grid = GridForm->DBGrid;
    request.model = GridForm->source();
    request.dataSet = &TableForm->VEKTable;
    request.title = windowTitle();
    request.subtitle = PrintSubtitle();
    request.totals = PrintTotalColumns();
    OwnWindowScope scope(this);
    factory->PrintGridListWithTotals(request);
}

} // namespace orvel
