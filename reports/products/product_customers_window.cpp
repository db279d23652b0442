/*
 * Runs the product's customer report around two choices, RowChoice and SortChoice. The constructor
 * hands the declaration and a new data module to the base window and adds the sort command.
 * MenuLClick is where the choices change; BuildReport then passes the row choice to the module
 * ahead of the base build, and ShowResults fits the grid's columns to it ahead of the base
 * display. Both overrides must set their part first and call the base last.
 */
#include "reports/products/product_customers_window.h"

#include "data/reports/order_backlog_choices.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

// The columns start as the itemised set, in step with RowChoice starting at 0.
ReportDeclaration ProductCustomersDeclaration() {
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Tuoteasiakas,
        .objectName = QStringLiteral("TUIR3Tuoteasiakas"),
        .title = QStringLiteral("Tuotteen asiakkaat "),
        .helpContext = 4360,
        .exportFile = QStringLiteral("Tuotteen_asiakkaat.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikavälillä"),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("Ai&kaväli"),
                               .afterPicks = true,
                               .separated = true,
                               .need = PeriodNeed::Nothing},
        .customerGroups = false,
        .picks = {ProductPick({.label = QStringLiteral("Tuote"),
                               .hint = QStringLiteral("Tuotteet"),
                               .menuText = QStringLiteral("&Tuote"),
                               .shortcut = QKeySequence(Qt::Key_F5),
                               .fieldName = QStringLiteral("ViewTuote"),
                               .fieldWidth = 300,
                               .buttonName = QStringLiteral("SBTuote"),
                               .commandName = QStringLiteral("MenuVTuote")})},
        .columns = ProductCustomerColumns(false),
        .caption = ReportCaption::Title,
        .subtitleLabel = QStringLiteral("Tuote"),
        .subtitlePeriod = true,
    };
}

// An amount as the build added it.
ReportColumn CustomerAmount(const char* field, const char* caption) {
    return C::Right(field, caption, 70).Fixed(2).Total(TotalRounding::Unrounded).Print();
}

} // namespace

// Push order is column order, so the columns of the itemised lines are added in two places: two
// before the totals and three at the end. Itemised gives 4 + 2 + 3 + 3 = 12 columns, summed 4 + 3
// = 7. Both kinds read the same fields; SUMMA2 only changes its heading.
std::vector<ReportColumn> ProductCustomerColumns(bool summed) {
    std::vector<ReportColumn> columns{
        C::Left("NIMI", "Asiakas", 217),
        CustomerAmount("SUMMA1", "Määrä"),
        C::Right("SUMMA2", summed ? "Keskihinta" : "Bruttohinta", 70).Fixed(2),
        C::Right("ALVOSUUS", "Alv %", 40).Fixed(1),
    };
    if (!summed) {
        columns.push_back(C::Left("TEKSTI2", "Alen.", 40));
        columns.push_back(C::Right("SUMMA3", "Nettohinta", 70).Fixed(2));
    }
    columns.push_back(CustomerAmount("SUMMA4", "Yhteensä"));
    columns.push_back(CustomerAmount("SUMMA5", "Katesumma"));
    columns.push_back(C::Right("SUMMA6", "Kate %", 40).Fixed(1));
    if (!summed) {
        columns.push_back(C::Left("VALUUTTA", "Val.", 30));
        columns.push_back(C::Right("LASKUNO", "Laskuno", 50));
        columns.push_back(C::Left("LASKUPAIVA", "Laskupäivä", 64));
    }
    return columns;
}

TUIR3Tuoteasiakas::TUIR3Tuoteasiakas(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(ProductCustomersDeclaration(), std::make_unique<TDR3Tuoteasiakas>(older));
    MenuL = AddSortAction("MenuL", [this] { MenuLClick(); });
}

int TUIR3Tuoteasiakas::SortCode() const {
    return BacklogSortCode(BacklogSortList::ProductCustomers, SortChoice);
}

void TUIR3Tuoteasiakas::ShowResults() {
    // The first ready result sets the columns even for choice 0, since columnsFor_ starts at -1.
    // Later calls with the same choice leave the grid's columns alone. Until the data is ready
    // nothing is recorded, so the change is still made at a later call.
    if (TableForm->Ready && columnsFor_ != RowChoice) {
        SetColumns(ProductCustomerColumns(RowChoice == 1));
        columnsFor_ = RowChoice;
    }
    TVEK3Rapoform::ShowResults();
}

void TUIR3Tuoteasiakas::BuildReport() {
    TableForm->Summed = RowChoice == 1;
    TVEK3Rapoform::BuildReport();
}

void TUIR3Tuoteasiakas::MenuLClick() {
    // The prompt opens with the current choices, so accepting it untouched changes nothing.
    auto prompt = std::make_unique<TUIP3TilkanTuoLaj>(this);
    prompt->HideStageBox();
    prompt->SetProductRowItem(RowChoice);
    prompt->SetSortItem(SortChoice);
    prompt->SetSortItemText(1, QStringLiteral("Laskutuspäivän mukaan"));
    prompt->SetSortItemText(2, QStringLiteral("Laskunumeron mukaan"));
    int result = 0;
    {
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    if (result != QDialog::Accepted)
        return;
    // A row item other than 1 counts as itemised, and a negative sort item becomes 0, the order by
    // customer. Both are read before the prompt is destroyed.
    const int rowChoice = prompt->ProductRowItem() == 1 ? 1 : 0;
    const int sortChoice = std::max(0, prompt->SortItem());
    prompt.reset();
    // Compared before the members are overwritten; afterwards the old and new values would be
    // equal.
    const bool rowsChanged = rowChoice != RowChoice;
    const bool orderChanged = sortChoice != SortChoice;
    RowChoice = rowChoice;
    SortChoice = sortChoice;
    // Must follow the assignment, as SortCode() reads SortChoice, and come before a build that
    // needs the new order.
    PassSortCode();
    // When both change, one build covers both: going from 0/0 to 1/2 never reaches the re-sort. A
    // new order chosen before any data is ready is only kept for later.
    if (rowsChanged) {
        MenuTMuodostaClick();
    } else if (orderChanged && TableForm->Ready) {
        // The lines there are sorted again; the tables are not read.
        ResortRows(SortCode());
    }
}

} // namespace orvel
