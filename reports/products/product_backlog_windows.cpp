/*
 * Two order-backlog reports, one for a product and one for a product group, share a window class
 * that holds the row choice, sort choice and stage mask. MenuLClick changes these choices and
 * either rebuilds the report or only re-sorts it. BuildReport copies the row choice and stage mask
 * to the module before the base builds, and ShowResults then fits the columns to the row choice.
 * The subclasses supply the declaration, set Backlog to their own module and, for the group
 * report, override the hooks for prompt texts, sort choice and columns.
 */
#include "reports/products/product_backlog_windows.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/products/stock_groups.h"
#include "products/stock_group_list.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

ReportPeriod ProductBacklogPeriod() {
    return ReportPeriod{.label = QStringLiteral("Tilauskanta aikav."),
                        .hint = QStringLiteral("Aikaväli"),
                        .menuText = QStringLiteral("A&ikaväli"),
                        .afterPicks = true,
                        .need = PeriodNeed::Nothing};
}

// The columns after the customer, alike in both reports but for the unit.
std::vector<ReportColumn> BacklogAmountColumns(bool withUnit) {
    // The list is started with two columns so that the unit can go directly after the quantity.
    // The result has 12 columns without the unit and 13 with it.
    std::vector<ReportColumn> columns{C::Left("NIMI", "Asiakas", 217),
                                      C::Right("SUMMA1", "Määrä", 70).Fixed(2).Total(TotalRounding::Unrounded).Print()};
    if (withUnit)
        columns.push_back(C::Left("TEKSTI1", "Yks.", 40));
    const std::vector<ReportColumn> rest{
        C::Right("SUMMA2", "Bruttohinta", 70).Fixed(2),
        C::Right("ALVOSUUS", "Alv %", 40).Fixed(1),
        C::Right("TEKSTI2", "Alen.", 40).TitleOnly(),
        C::Right("SUMMA3", "Nettohinta", 70).Fixed(2),
        C::Right("SUMMA4", "Yhteensä", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        C::Right("SUMMA5", "Katesumma", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        C::Right("SUMMA6", "Kate %", 40).Fixed(1),
        C::Left("VALUUTTA", "Val.", 30),
        C::Right("LASKUNO", "Lista", 50),
        C::Left("LASKUPAIVA", "Toim.päivä", 64),
    };
    columns.insert(columns.end(), rest.begin(), rest.end());
    return columns;
}

const ReportDeclaration& ProductBacklog() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuotetilkan,
        .objectName = QStringLiteral("TUIR3Tuotetilkan"),
        .title = QStringLiteral("Tuotteen tilauskanta "),
        .helpContext = 4330,
        .exportFile = QStringLiteral("Tuotteen_tilauskanta.xls"),
        .width = 0,
        .period = ProductBacklogPeriod(),
        .customerGroups = false,
        .picks = {ProductPick({.label = QStringLiteral("Tuote"),
                               .hint = QStringLiteral("Tuotteet"),
                               .menuText = QStringLiteral("&Tuote"),
                               .shortcut = QKeySequence(Qt::Key_F5),
                               .fieldName = QStringLiteral("ViewTuote"),
                               .fieldWidth = 400,
                               .buttonName = QStringLiteral("SBTuote"),
                               .commandName = QStringLiteral("MenuVTuote")})},
        .columns = BacklogAmountColumns(false),
        .caption = ReportCaption::Title,
        .subtitleLabel = QStringLiteral("Tuote"),
        .subtitlePeriod = true,
    };
    return declaration;
}

// The group's code (Ryhma) as the pick's key: the rows are matched by it.
ReportPick GroupCodePick() {
    ReportPick pick = ProductGroupPick({.label = QStringLiteral("Tuoteryhma"),
                                        .hint = QStringLiteral("Tuotteet"),
                                        .menuText = QStringLiteral("&Tuoteryhma"),
                                        .shortcut = QKeySequence(Qt::Key_F5),
                                        .fieldName = QStringLiteral("ViewRyhma"),
                                        .fieldWidth = 400,
                                        .buttonName = QStringLiteral("SBTuote"),
                                        .commandName = QStringLiteral("MenuVTuoteryhma")});
    // This replaces the reader that ProductGroupPick set up, so that the third member, the key, is
    // the code Ryhma. A picker of another type, or one with no selection, gives an empty
    // PickedParty.
    pick.read = [](QWidget* picker) {
        auto* list = dynamic_cast<TUIL1Tuoteryhma*>(picker);
        const std::unique_ptr<COB1Tuoteryhma> group = list != nullptr ? list->GetSelectedGroup() : nullptr;
        if (!group)
            return PickedParty{};
        return PickedParty{group->RyhmaID, group->Ryhma + QLatin1Char(' ') + group->Ryhmanimi, group->Ryhma};
    };
    return pick;
}

const ReportDeclaration& GroupBacklog() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuoteryhtilkan,
        .objectName = QStringLiteral("TUIR3Tuoteryhtilkan"),
        .title = QStringLiteral("Tuoteryhmän tilauskanta "),
        .helpContext = 4330,
        .exportFile = QStringLiteral("Tuoteryhman_tilauskanta.xls"),
        .width = 0,
        .period = ProductBacklogPeriod(),
        .customerGroups = false,
        .picks = {GroupCodePick()},
        .columns =
            [] {
                // The two product columns come before the shared 13, which makes 15 in this
                // report.
                std::vector<ReportColumn> columns{C::Left("TEKSTI3", "Tuotenumero", 167),
                                                  C::Left("TEKSTI4", "Tuotenimi", 167)};
                const std::vector<ReportColumn> rest = BacklogAmountColumns(true);
                columns.insert(columns.end(), rest.begin(), rest.end());
                return columns;
            }(),
        .caption = ReportCaption::Title,
        .subtitleLabel = QStringLiteral("Tuoteryhma"),
        .subtitlePeriod = true,
    };
    return declaration;
}

} // namespace

ProductBacklogWindow::ProductBacklogWindow(QWidget* owner, BacklogSortList sortList)
    : TVEK3Rapoform(owner), sortList_(sortList) {
    MenuL = AddSortAction("MenuL", [this] { MenuLClick(); });
}

int ProductBacklogWindow::SortCode() const {
    // sortList_ is fixed by the subclass at construction, so the same SortChoice number can stand
    // for a different order in each report.
    return BacklogSortCode(sortList_, SortChoice);
}

void ProductBacklogWindow::BuildReport() {
    // The module must have both choices before the base call, or it would build with those of the
    // previous run.
    Backlog->RowChoice = ProductRowChoiceOf(RowChoice);
    Backlog->StageMask = StageMask;
    TVEK3Rapoform::BuildReport();
    // Sorting waits until the module reports Ready; First then puts the cursor on the first line
    // of the new order.
    if (Backlog->Ready) {
        Backlog->SortBy(SortCode());
        Backlog->VEKTable.First();
    }
}

void ProductBacklogWindow::ShowResults() {
    TVEK3Rapoform::ShowResults();
    if (!Backlog->Ready)
        return;
    const bool summed = RowChoice == 1;
    std::vector<ReportColumnState> states{
        {.field = QStringLiteral("SUMMA2"),
         .caption = summed ? QStringLiteral("Keskihinta") : QStringLiteral("Bruttohinta")},
    };
    // A state is added for these five columns in both modes. With RowChoice 0 they get hidden =
    // false, which brings them back after a summed report had hidden them.
    for (const char* field : {"TEKSTI2", "SUMMA3", "VALUUTTA", "LASKUNO", "LASKUPAIVA"})
        states.push_back({.field = QString::fromLatin1(field), .hidden = summed});
    // The subclass hook runs last and appends to the same vector, so all states are applied in one
    // call.
    AddColumnStates(states, summed);
    ApplyReportColumnStates(*this, states);
}

void ProductBacklogWindow::MenuLClick() {
    auto prompt = std::make_unique<TUIP3TilkanTuoLaj>(this);
    // The hook sets its texts before the current choices are selected in the dialog.
    PreparePrompt(*prompt);
    prompt->SetProductRowItem(RowChoice);
    prompt->SetSortItem(SortChoice);
    prompt->SetStageMask(StageMask);
    if (prompt->exec() != QDialog::Accepted)
        return;
    // A negative item number is raised to 0, the first choice.
    const int rowChoice = std::max(0, prompt->ProductRowItem());
    // The sort choice is adjusted before it is compared with the current one. In the group report,
    // row choice 1 with sort 2 becomes 0, so a window already at sort 0 sees no sort change.
    const int sortChoice = AcceptedSortChoice(rowChoice, std::max(0, prompt->SortItem()));
    const OrderStageMask mask = prompt->StageMask();
    prompt.reset();
    // Both comparisons need the old field values, so they come before the assignments.
    const bool rebuild = mask != StageMask || rowChoice != RowChoice;
    const bool resort = sortChoice != SortChoice;
    RowChoice = rowChoice;
    SortChoice = sortChoice;
    StageMask = mask;
    // A rebuild takes precedence over a re-sort, as BuildReport applies the new sort code itself.
    if (rebuild) {
        MenuTMuodostaClick();
    } else if (resort && Backlog->Ready) {
        // Without a rebuild the existing lines are put in the new order, then the group filter and
        // the column states are applied again. If the report is not ready, the choice is just kept
        // for the next build.
        Backlog->SortBy(SortCode());
        ApplyGroupFilter();
        ShowResults();
    }
}

TUIR3Tuotetilkan::TUIR3Tuotetilkan(QWidget* owner, TVEK1Database* older)
    : ProductBacklogWindow(owner, BacklogSortList::ProductCustomers) {
    TableForm = DeclareReport(ProductBacklog(), std::make_unique<TDR3Tuotetilkan>(older));
    // Backlog is the base class's view of the same module. It is null until this line, and
    // BuildReport and ShowResults use it without a null check.
    Backlog = TableForm;
}

TUIR3Tuoteryhtilkan::TUIR3Tuoteryhtilkan(QWidget* owner, TVEK1Database* older)
    : ProductBacklogWindow(owner, BacklogSortList::ProductGroupRows) {
    TableForm = DeclareReport(GroupBacklog(), std::make_unique<TDR3Tuoteryhtilkan>(older));
    Backlog = TableForm;
}

void TUIR3Tuoteryhtilkan::PreparePrompt(TUIP3OrderBacklogPrompt& prompt) {
    prompt.SetProductRowItemText(0, QStringLiteral("Tuotteet eriteltynä"));
    prompt.SetProductRowItemText(1, QStringLiteral("Tuotteet yhteenlaskettuna"));
    prompt.SetSortItemText(0, QStringLiteral("Tuotenumeron mukaan"));
}

int TUIR3Tuoteryhtilkan::AcceptedSortChoice(int rowChoice, int sortChoice) const {
    // Summed lines carry no delivery date or list: they sort by product number.
    return rowChoice == 1 ? 0 : sortChoice;
}

void TUIR3Tuoteryhtilkan::AddColumnStates(std::vector<ReportColumnState>& states, bool summed) const {
    // A summed line stands for a product and not for one customer's row, so the customer column is
    // hidden.
    states.push_back({.field = QStringLiteral("NIMI"), .hidden = summed});
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    states.push_back({.field = QStringLiteral("TEKSTI3"), .pixels = widths.number});
    // The width is kept at 1 pixel or more even when the column is hidden: a name width of 0 gives
    // 1 pixel and hidden = true, while 167 gives 167 and a visible column.
    states.push_back(
        {.field = QStringLiteral("TEKSTI4"), .pixels = std::max(1, widths.name), .hidden = widths.name <= 0});
}

} // namespace orvel
