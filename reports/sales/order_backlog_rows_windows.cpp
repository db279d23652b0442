/*
 * Shows the order backlog by order row in three windows: by product, for one customer and for one
 * salesperson. They share one kind of data module, one column builder and the base window, which
 * holds the stage mask, the row choice and the sort item. A build asks the virtual Selection for
 * the period and the party, loads the rows and then sorts them; ShowResults afterwards fits
 * captions, widths and hidden columns to the row choice. The sort dialog either sorts the held
 * rows again or starts a new build, depending on what was changed.
 */
#include "reports/sales/order_backlog_rows_windows.h"

#include "core/format_masks.h"
#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_naming.h"
#include "data/registers/register_lookups.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_column_state.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kBacklogHint = QStringLiteral("Aikaväli");
const QString kBacklogPartyField = QStringLiteral("ViewNimi");
constexpr int kBacklogPartyFieldWidth = 400;

// The columns a summed row choice hides.
const QStringList& ItemisedOnlyFields() {
    // These belong to a single order row, such as its list number and delivery date, and have no
    // one value once several rows are summed. The names must match the fields given in
    // BacklogRowColumns.
    static const QStringList fields{QStringLiteral("TEKSTI2"), QStringLiteral("SUMMA3"), QStringLiteral("VALUUTTA"),
                                    QStringLiteral("LASKUNO"), QStringLiteral("LASKUPAIVA")};
    return fields;
}

// The columns of the three reports; 48 adds the product group first and
// totals only the net amount, the others the margin and its per cent too.
std::vector<ReportColumn> BacklogRowColumns(bool withGroup) {
    std::vector<ReportColumn> columns;
    if (withGroup)
        columns.push_back(C::Left("TEKSTI3", "Ryhmä", 50));
    // Margin and per cent start out plain, and the list below adds the totals only for the reports
    // without the group column.
    const ReportColumn margin = C::Right("SUMMA5", "Katesumma", 70).Fixed(2);
    const ReportColumn percent = C::Right("SUMMA6", "Kate %", withGroup ? 70 : 40).Fixed(1);
    // The footer per cent there comes from the two totals: a margin of 30 and 200 in SUMMA4 give
    // 15, whatever the single rows show.
    columns.insert(columns.end(), {
                                      C::Left("NIMI", "Tuotenumero", 167),
                                      C::Left("TEKSTI1", "Tuotenimi", 167),
                                      C::Right("SUMMA1", "Määrä", 70).Fixed(2),
                                      C::Right("SUMMA2", "Bruttohinta", 70).Fixed(2),
                                      C::Right("ALVOSUUS", "Alv %", 40).Fixed(1),
                                      C::Left("TEKSTI2", "Alen.", 40),
                                      C::Right("SUMMA3", "Nettohinta", 70).Fixed(2),
                                      C::Right("SUMMA4", "Yhteensä", 70).Fixed(2).Total().Print(),
                                      withGroup ? margin : margin.Total().Print(),
                                      // Without the group: the per cent of the two totals.
                                      withGroup ? percent : percent.FooterPercent("SUMMA5", "SUMMA4", 2),
                                      C::Left("VALUUTTA", "Val.", 30),
                                      C::Right("LASKUNO", "Lista", 50),
                                      C::Left("LASKUPAIVA", "Toim.päivä", 64),
                                  });
    return columns;
}

ReportPeriod BacklogPeriod(const char* label, const char* menuText, bool afterPicks) {
    // The labels hold Finnish letters as UTF-8 bytes, so they are converted with fromUtf8; a
    // Latin-1 conversion would garble them.
    return ReportPeriod{.label = QString::fromUtf8(label),
                        .hint = kBacklogHint,
                        .menuText = QString::fromUtf8(menuText),
                        .afterPicks = afterPicks};
}

const ReportDeclaration& BacklogByProduct() {
    // The only one of the three declarations without a pick, so its window keeps the base
    // Selection with no party.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyntlktuote,
        .objectName = QStringLiteral("TUIR3Myyntlktuote"),
        .title = QStringLiteral("Tilauskanta tuotteittain : "),
        .helpContext = 4290,
        .exportFile = QStringLiteral("Tilauskanta_tuotteittain.xls"),
        .width = 0,
        .period = BacklogPeriod("Tilauskanta aikavälillä", "A&ikaväli", false),
        .customerGroups = false,
        .picks = {},
        .columns = BacklogRowColumns(true),
    };
    return declaration;
}

const ReportDeclaration& CustomerBacklog() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiaktilkan,
        .objectName = QStringLiteral("TUIR3Asiaktilkan"),
        .title = QStringLiteral("Asiakkaan tilauskanta : "),
        .helpContext = 4440,
        .exportFile = QStringLiteral("Asiakkaan_tilauskanta.xls"),
        .width = 0,
        .period = BacklogPeriod("Tilauskanta aikav.", "Ai&kaväli", true),
        .customerGroups = false,
        .picks = {ReportPick{.kind = PickerKind::Customer,
                             .label = QStringLiteral("Asiakas"),
                             .hint = kBacklogHint,
                             .menuText = QStringLiteral("&Asiakas"),
                             .shortcut = QKeySequence(Qt::Key_F5),
                             .fieldName = kBacklogPartyField,
                             .fieldWidth = kBacklogPartyFieldWidth,
                             // The list is positioned on the customer's sort key.
                             .idField = QStringLiteral("SIDOSID"),
                             .textField = QStringLiteral("AAKKOSID"),
                             .buttonName = QStringLiteral("SBAsiakas"),
                             .commandName = QStringLiteral("MenuVAsiakas"),
                             .flag = 1}},
        .focusGridAfterPicker = true,
        .columns = BacklogRowColumns(false),
        .subtitleLabel = QStringLiteral("Asiakas"),
    };
    return declaration;
}

const ReportDeclaration& SalespersonBacklog() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyjatilkan,
        .objectName = QStringLiteral("TUIR3Myyjatilkan"),
        .title = QStringLiteral("Myyjän tilauskanta : "),
        .helpContext = 4530,
        .exportFile = QStringLiteral("Myyjän_tilauskanta.xls"),
        .width = 0,
        .period = BacklogPeriod("Tilauskanta aikav.", "&Aikaväli", true),
        .customerGroups = false,
        .picks = {ReportPick{.kind = PickerKind::Staff,
                             .label = QStringLiteral("Myyjä"),
                             .hint = kBacklogHint,
                             .menuText = QStringLiteral("&Myyjä"),
                             .shortcut = QKeySequence(Qt::Key_F5),
                             .fieldName = kBacklogPartyField,
                             .fieldWidth = kBacklogPartyFieldWidth,
                             // The list is positioned on the salesperson's code.
                             .idField = QStringLiteral("HENKKUNTAID"),
                             .textField = QStringLiteral("TUNNUS"),
                             .buttonName = QStringLiteral("SBMyyja"),
                             .commandName = QStringLiteral("MenuVMyyja")}},
        .focusGridAfterPicker = true,
        .columns = BacklogRowColumns(false),
        .subtitleLabel = QStringLiteral("Myyjä"),
    };
    return declaration;
}

} // namespace

void OrderBacklogRowsWindow::AddSortCommand(const char* name, bool inChooseMenu) {
    // The action belongs to the window, so it is deleted with it whichever menu shows it.
    MenuLajit = new QAction(QStringLiteral("&Lajittelu"), this);
    MenuLajit->setObjectName(QString::fromLatin1(name));
    if (inChooseMenu) {
        MenuValitse->addAction(MenuLajit);
    } else {
        const QList<QAction*> bar = menuBar()->actions();
        const qsizetype at = bar.indexOf(MenuValitse->menuAction());
        // Inserts the command right after the choose menu: with that menu at index 1 of three, it
        // goes before the action at index 2. When the menu is last or is not found, the null
        // position makes Qt append the command at the end of the bar.
        menuBar()->insertAction(at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr, MenuLajit);
    }
    connect(MenuLajit, &QAction::triggered, this, [this] { MenuLajitClick(); });
}

void OrderBacklogRowsWindow::MenuLajitClick() {
    auto prompt = std::make_unique<TUIP3TilkanLaj>(this);
    // The dialog is preset from the window's current values, so accepting it untouched compares as
    // unchanged below.
    prompt->SetStageMask(StageMask);
    prompt->SetRowChoice(RowChoice);
    prompt->SetSortItem(SortItem);
    int result = 0;
    {
        // The inner block ends the scope as soon as the dialog closes, before any sorting or
        // building.
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    // Leaving the dialog in any other way keeps the stages, the row choice and the sort item as
    // they were.
    if (result != kModalResultOk)
        return;
    const OrderStageMask stages = prompt->StageMask();
    const ProductRowChoice rows = prompt->RowChoice();
    // The sort item is stored before the comparison because both ways on need it: the sort at
    // once, and the new build through BuildReport.
    SortItem = prompt->SortItem();
    prompt.reset();
    // Stages and row choice decide which rows the data module holds, so only when both are
    // unchanged is sorting the present rows enough.
    if (stages == StageMask && rows == RowChoice) {
        ApplySortChoice();
        GridForm->Reload();
        RepaintGrid();
        return;
    }
    // Both values have to be in place before the build, which reads them from these fields.
    StageMask = stages;
    RowChoice = rows;
    MenuTMuodostaClick();
}

void OrderBacklogRowsWindow::ApplySortChoice() {
    // An item outside the sort list is skipped and the rows keep the order they have; with a list
    // of four codes, items 0 to 3 are accepted.
    if (SortItem < 0 || SortItem >= static_cast<int>(BacklogSortCodes(BacklogSortList::ProductRows).size()))
        return;
    TableForm->SortBy(BacklogSortCode(BacklogSortList::ProductRows, SortItem));
}

void OrderBacklogRowsWindow::BuildReport() {
    // Selection is virtual, so this one build serves the three windows, each with its own party.
    // StageMask and RowChoice come from the dialog or still have their initial values.
    TableForm->Build(Selection(), StageMask, RowChoice);
    // A new build does not keep the earlier order, so the chosen sort is applied again, but only
    // to a result that is ready.
    if (TableForm->Ready)
        ApplySortChoice();
}

BacklogSelection OrderBacklogRowsWindow::Selection() const {
    // Party stays empty here, which means the backlog is not limited to a customer or salesperson;
    // the two party windows fill it in.
    return BacklogSelection{.DateFrom = DateFrom, .DateTo = DateTo, .Party = std::nullopt};
}

void OrderBacklogRowsWindow::ShowResults() {
    // The base goes first, so that the column states below are applied to the grid it has set up
    // and are not overwritten by it.
    TVEK3Rapoform::ShowResults();
    const bool summed = SumsRows(RowChoice);
    // The widths of the number and name columns follow the product number length in the settings,
    // not the 167 pixels declared.
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    // Both cases are spelled out, so an itemised build after a summed one gets its caption and
    // columns back. A name width of 0 or less hides the column and passes 1 as its width, so that
    // no zero or negative width reaches the grid; a width of 120 is used as it is.
    std::vector<ReportColumnState> states{
        {.field = QStringLiteral("SUMMA2"),
         .caption = summed ? QStringLiteral("Keskihinta") : QStringLiteral("Bruttohinta")},
        {.field = QStringLiteral("NIMI"), .pixels = widths.number},
        {.field = QStringLiteral("TEKSTI1"), .pixels = std::max(1, widths.name), .hidden = widths.name <= 0},
    };
    // The same flag is set for each of these fields in both cases: true hides them for summed
    // rows, false shows them again.
    for (const QString& field : ItemisedOnlyFields())
        states.push_back({.field = field, .hidden = summed});
    ApplyReportColumnStates(*this, states);
}

TUIR3Myyntlktuote::TUIR3Myyntlktuote(QWidget* owner, TVEK1Database* older) : OrderBacklogRowsWindow(owner) {
    // The base owns the module and returns a plain pointer; BuildReport and ApplySortChoice use it
    // unchecked, so it must be set here.
    TableForm = DeclareReport(BacklogByProduct(), std::make_unique<TDR3Myyntlktuote>(older));
    AddSortCommand("MenuLajit", false);
}

TUIR3Asiaktilkan::TUIR3Asiaktilkan(QWidget* owner, TVEK1Database* older) : OrderBacklogRowsWindow(owner) {
    TableForm = DeclareReport(CustomerBacklog(), std::make_unique<TDR3Myyntlktuote>(older));
    // This window has its sort command inside the choose menu, under another object name; the
    // other two put it on the menu bar.
    AddSortCommand("MenuVLajit", true);
}

void TUIR3Asiaktilkan::ShowCriteria() {
    OrderBacklogRowsWindow::ShowCriteria();
    // The name is looked up by id because the pick's own text is AAKKOSID, the key that positions
    // the list. Id 0 or a customer that is not found leaves the field empty.
    const std::int32_t id = Picked(0).id;
    const std::unique_ptr<DO3Asiakas> customer = id != 0 ? CDAO3Asiakas::FindById(id, 0) : nullptr;
    PickField(0)->setText(customer ? FormatPartyName(customer.get()) : QString());
}

BacklogSelection TUIR3Asiaktilkan::Selection() const {
    BacklogSelection selection = OrderBacklogRowsWindow::Selection();
    const std::int32_t id = Picked(0).id;
    // Used as it stands when the customer cannot be loaded or the id is 0: the rows are then
    // matched on the invoiced customer with that id. A loaded customer replaces it with the party
    // derived from its record.
    InvoiceParty party{InvoiceParty::Field::InvoicedCustomer, id};
    if (id != 0) {
        if (const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0))
            party = CustomerInvoiceParty(*customer);
    }
    // Party is set even without a pick, so this window does not fall back to the unlimited backlog
    // of the product report.
    selection.Party = party;
    return selection;
}

void TUIR3Asiaktilkan::PickAccepted(int code) {
    // A pick builds the report also before the first build.
    const bool shown = GridForm->isVisible();
    // The visibility was noted before this call because handling the pick may itself show the
    // grid. With a grid already shown the base deals with the new pick, and building here as well
    // would do the work twice.
    OrderBacklogRowsWindow::PickAccepted(code);
    if (!shown)
        MenuTMuodostaClick();
}

TUIR3Myyjatilkan::TUIR3Myyjatilkan(QWidget* owner, TVEK1Database* older) : OrderBacklogRowsWindow(owner) {
    // Same data module as in the product and customer windows; only the declaration and the party
    // in Selection make the difference.
    TableForm = DeclareReport(SalespersonBacklog(), std::make_unique<TDR3Myyntlktuote>(older));
    AddSortCommand("MenuLajit", false);
}

void TUIR3Myyjatilkan::ShowCriteria() {
    OrderBacklogRowsWindow::ShowCriteria();
    // Set after the base so that the full name is what stays in the field, while the pick keeps
    // TUNNUS for positioning the staff list.
    PickField(0)->setText(StaffFullName(Picked(0).id));
}

BacklogSelection TUIR3Myyjatilkan::Selection() const {
    BacklogSelection selection = OrderBacklogRowsWindow::Selection();
    // The id is enough here, so unlike for a customer no record is loaded first.
    selection.Party = SalespersonInvoiceParty(Picked(0).id);
    return selection;
}

} // namespace orvel
