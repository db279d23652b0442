/*
 * Lists the products of one customer or one salesperson for a period. In the customer window the
 * row choice decides both the rows and the columns: MenuLClick stores it, BuildReport passes it to
 * the data module, and ShowResults exchanges the columns when they no longer match. A change of
 * sort alone reorders the rows already read. The salesperson window has fixed columns, with an
 * average price computed for each row from its quantity and sales.
 */
#include "reports/sales/party_products_windows.h"

#include "core/settings_values.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kProductsHint = QStringLiteral("Näytä asiakkaat");
const QString kProductsParty = QStringLiteral("ViewNimi");
constexpr int kProductsPartyWidth = 300; // pixels: 60 characters of the 8-point font's narrow letters

// Returned by value, not kept in a static: ColumnsFor reads the price decimals from the settings,
// so a new window gets the value in force when it is made.
ReportDeclaration CustomerProducts() {
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Asiaktuote,
        .objectName = QStringLiteral("TUIR3Asiaktuote"),
        .title = QStringLiteral("Asiakkaan tuotteet : "),
        .helpContext = 4450,
        .exportFile = QStringLiteral("Asiakkaan_tuotteet.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Tuotteet aikavälillä"),
                               .hint = kProductsHint,
                               .menuText = QStringLiteral("Ai&kaväli"),
                               .afterPicks = true,
                               .separated = true,
                               .need = PeriodNeed::Nothing},
        .customerGroups = false,
        .picks = {CustomerPick({.label = QStringLiteral("Asiakas"),
                                .hint = kProductsHint,
                                .menuText = QStringLiteral("&Asiakas"),
                                .shortcut = QKeySequence(Qt::Key_F5),
                                .fieldName = kProductsParty,
                                .fieldWidth = kProductsPartyWidth,
                                .buttonName = QStringLiteral("SBAsiakas"),
                                .commandName = QStringLiteral("MenuVAsiakas")})},
        .focusGridAfterPicker = true,
        .columns = TUIR3Asiaktuote::ColumnsFor(ProductRowChoice::StockItemised),
        .caption = ReportCaption::Pick,
    };
}

ReportDeclaration SalespersonProducts() {
    std::vector<ReportColumn> columns = ProductNumberAndNameColumns();
    columns.insert(columns.end(), {
                                      C::Right("SUMMA1", "Määrä", 80),
                                      C::Right("SUMMA4", "Myynti yht.", 80).Total().Print(),
                                      C::Right("KESKIHINTA", "Keskihinta", 80)
                                          .Fixed(2)
                                          .Computed(
                                              [](const GridRowValues& row) {
                                                  // The field names listed after the lambda are the
                                                  // ones it reads. A further field read here belongs
                                                  // in that list too.
                                                  const std::optional<double> average = SalespersonAveragePrice(
                                                      row.Field(QStringLiteral("SUMMA1")).ToDouble(),
                                                      row.Field(QStringLiteral("SUMMA4")).ToDouble());
                                                  // When no average comes back the cell gets an empty
                                                  // value, not a price of 0.
                                                  return average ? store::Value(*average) : store::Value();
                                              },
                                              {QStringLiteral("SUMMA1"), QStringLiteral("SUMMA4")}),
                                  });
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Myyjatuote,
        .objectName = QStringLiteral("TUIR3Myyjatuote"),
        .title = QStringLiteral("Myyjän tuotteet alv 0 % "),
        .helpContext = 4540,
        .exportFile = QStringLiteral("Myyjän_tuotteet.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Tuotteet aikav."),
                               .hint = kProductsHint,
                               .menuText = QStringLiteral("&Aikaväli"),
                               .afterPicks = true,
                               .separated = true},
        .customerGroups = false,
        // The staff list is positioned on the salesperson's code; ViewNimi
        // shows the name (ShowCriteria).
        .picks = {ReportPick{.kind = PickerKind::Staff,
                             .label = QStringLiteral("Myyjä"),
                             .hint = kProductsHint,
                             .menuText = QStringLiteral("&Myyjä"),
                             .shortcut = QKeySequence(Qt::Key_F5),
                             .fieldName = kProductsParty,
                             .fieldWidth = kProductsPartyWidth,
                             .idField = QStringLiteral("HENKKUNTAID"),
                             .textField = QStringLiteral("TUNNUS"),
                             .buttonName = QStringLiteral("SBMyyja"),
                             .commandName = QStringLiteral("MenuVMyyja")}},
        .columns = std::move(columns),
        .caption = ReportCaption::ForDates,
        .subtitleLabel = QStringLiteral("Myyjä"),
    };
}

} // namespace

// Needs no window object, so CustomerProducts can call it before one exists. Itemised rows get
// four columns more than summed ones: discount, net price, invoice number and invoice date. Since
// these stand in the middle, the positions of the columns after them depend on the choice, and
// fixed column indexes would not hold.
std::vector<ReportColumn> TUIR3Asiaktuote::ColumnsFor(ProductRowChoice choice) {
    const int prices = Settings().SalesPriceDecimals;
    const bool summed = SumsRows(choice);
    std::vector<ReportColumn> columns{C::Left("TEKSTI4", "Ryhmä", 50)};
    for (const ReportColumn& column : ProductNumberAndNameColumns())
        columns.push_back(column);
    columns.push_back(C::Right("SUMMA1", "Määrä", 70).Fixed(2).Total(TotalRounding::Unrounded).Print());
    // Both titles show the same field, SUMMA2. The title is right only if the rows were built with
    // the same choice, which BuildReport and ShowResults see to together.
    columns.push_back(C::Right("SUMMA2", summed ? "Keskihinta" : "Bruttohinta", 70).Fixed(prices));
    columns.push_back(C::Right("ALVOSUUS", "Alv %", 40));
    // A summed row can stand for several sales, so no single discount or net price would describe
    // it; the invoice number and date below are left out likewise.
    if (!summed) {
        columns.push_back(C::Left("TEKSTI2", "Alen.", 40));
        columns.push_back(C::Right("SUMMA3", "Nettohinta", 70).Fixed(prices));
    }
    columns.push_back(C::Right("SUMMA4", "Yhteensä", 70).Fixed(2).Total().Print());
    // Totalled without Print(), unlike the quantity and the sum before it.
    columns.push_back(C::Right("SUMMA5", "Katesumma", 70).Fixed(2).Total());
    columns.push_back(C::Right("SUMMA6", "Kate %", 40).Fixed(1));
    if (!summed) {
        columns.push_back(C::Right("LASKUNO", "Laskuno", 50));
        columns.push_back(C::Left("LASKUPAIVA", "Laskupäivä", 64));
    }
    columns.push_back(C::Left("TEKSTI3", "Viivakoodi", 167));
    return columns;
}

TUIR3Asiaktuote::TUIR3Asiaktuote(QWidget* owner, TVEK1Database* older) : PartySalesWindow(owner) {
    TableForm = DeclareReport(CustomerProducts(), std::make_unique<TDR3Asiaktuote>(older));
    MenuL = AddSortAction("MenuL", [this] { MenuLClick(); });
}

void TUIR3Asiaktuote::BuildReport() {
    // Must come before the base builds; otherwise the rows would follow the previous choice under
    // the columns of the new one.
    TableForm->RowChoice = RowChoice;
    PartySalesWindow::BuildReport();
}

void TUIR3Asiaktuote::ShowResults() {
    // shownChoice_ is the choice the present columns were made for, while RowChoice may already be
    // newer after the dialog. Columns are set the first time and when the two differ, so a rebuild
    // with the same choice leaves them as they are.
    if (ColumnsBuilt == 0 || shownChoice_ != RowChoice) {
        shownChoice_ = RowChoice;
        SetColumns(ColumnsFor(RowChoice));
    }
    PartySalesWindow::ShowResults();
}

// The dialog is shared with the order backlog reports, so its stage box is hidden and two of its
// sort texts are replaced. Anything but OK leaves both choices untouched.
void TUIR3Asiaktuote::MenuLClick() {
    auto prompt = std::make_unique<TUIP3TilkanLaj>(this);
    prompt->HideStageBox();
    prompt->SetRowChoice(RowChoice);
    prompt->SetSortItem(SortChoice);
    prompt->SetSortItemText(2, QStringLiteral("Laskutuspäivän mukaan"));
    prompt->SetSortItemText(3, QStringLiteral("Laskunumeron mukaan"));
    if (prompt->exec() != kModalResultOk)
        return;
    // Both answers are copied out before the reset, which destroys the dialog, so it is gone
    // before a build or a sort starts.
    const ProductRowChoice rows = prompt->RowChoice();
    const int sort = prompt->SortItem();
    prompt.reset();
    // Compared before the members are overwritten; afterwards the old values are lost.
    const bool rowsChanged = rows != RowChoice;
    const bool sortChanged = sort != SortChoice;
    RowChoice = rows;
    SortChoice = sort;
    // With no grid on show there is nothing to refresh; the choices are kept for the next build.
    if (!GridForm->isVisible())
        return;
    // A new row choice needs other rows, so it goes through the build command, and a sort changed
    // at the same time is not handled separately. Going from itemised rows with sort 0 to summed
    // rows with sort 2 runs one build and no ResortRows.
    if (rowsChanged) {
        MenuTMuodostaClick();
    } else if (sortChanged) {
        ResortRows(SortCode());
    }
}

TUIR3Myyjatuote::TUIR3Myyjatuote(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SalespersonProducts(), std::make_unique<TDR3Myyjatuote>(older));
    // The period shows its two dates without the dash between them.
    if (DateLoppu != nullptr) {
        // The dash is taken to be the item just before the end date. With the date at position 5,
        // item 4 is hidden. The test at > 0 covers both -1, when the date is not in this layout,
        // and 0, when nothing precedes it. An item without a widget, such as a spacer, is left
        // alone.
        const int at = PanelRapoLayout->indexOf(DateLoppu);
        if (QLayoutItem* dash = at > 0 ? PanelRapoLayout->itemAt(at - 1) : nullptr; dash && dash->widget())
            dash->widget()->setVisible(false);
    }
}

void TUIR3Myyjatuote::ShowCriteria() {
    setWindowTitle(DeclaredCaption());
    ShowPeriodFields();
    // Looked up from the picked id at every call, replacing the code that the staff list may have
    // left in the field.
    PickField(0)->setText(StaffFullName(Picked(0).id));
}

// Only the salesperson is required here; id 0 means none is picked, and the dates are not looked
// at.
bool TUIR3Myyjatuote::CanBuild() {
    return Picked(0).id != 0;
}

void TUIR3Myyjatuote::BuildReport() {
    // Brings the caption, dates and name up to date with the criteria before the rows are read.
    ShowCriteria();
    TVEK3Rapoform::BuildReport();
}

void TUIR3Myyjatuote::ChildClosed(int code) {
    TVEK3Rapoform::ChildClosed(code);
    // Checked after the base has dealt with the closed window, so the focus goes to the grid only
    // if the rows are ready by then.
    if (TableForm->Ready)
        GridForm->setFocus();
}

} // namespace orvel
