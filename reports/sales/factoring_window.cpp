/*
 * Lists invoices for a factoring transfer, lets the user mark rows and creates the transfer from
 * the marked ones. Marking is possible only while a finished list is on screen, which ListShown
 * and EnableSelection guard between them. The number returned by a transfer is kept in
 * transferNumber_, and printing and the electronic output are refused while it is 0. The order of
 * work is therefore build, mark, create the transfer, and then print.
 */
#include "reports/sales/factoring_window.h"

#include "core/format_masks.h"
#include "core/message_catalogue.h"
#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "platform/ui/form_building.h"
#include "reports/sales/sales_invoice_list_window.h"
#include "sales/factoring/factoring_transfer.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <vector>

namespace orvel {

namespace {

using C = ReportColumn;

constexpr int kRunNumberWidth = 60; // pixels at the 8-point font

// The columns come from the function the sales invoice list also offers, with currency and the FE
// mark added, so a change to the shared columns shows here too.
const ReportDeclaration& FactoringList() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Factoring,
        .objectName = QStringLiteral("TUIR3Factoring"),
        .title = QStringLiteral("Factoring aineisto "),
        .helpContext = 6540,
        .exportFile = QStringLiteral("Factoringaineisto.xls"),
        .width = 720,
        .period =
            ReportPeriod{.label = QStringLiteral("Laskutus aikavälillä"), .hint = QStringLiteral("Näytä asiakkaat")},
        .customerGroups = false,
        .picks = {},
        .columns = SalesInvoiceColumns({C::Left("VALUUTTA", "VAL", 40), C::Left("TEKSTI2", "FE", 20)}),
    };
    return declaration;
}

} // namespace

// The module pointer is kept in older_ as well as passed to the data module, because each transfer
// command later creates its own CBUS3Factoring with it.
TUIR3Factoring::TUIR3Factoring(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner), older_(older) {
    TableForm = DeclareReport(FactoringList(), std::make_unique<TDR3Factoring>(older));
    GridForm->EnableMultiSelect();
    // The grid starts hidden, and ListShown counts a hidden grid as no list, so the commands that
    // need rows do nothing yet.
    GridForm->setVisible(false);
    auto* runLabel = new QLabel(QStringLiteral("Siirtoluettelo"), PanelRapo);
    ViewSiirtoluettelo = new QLineEdit(PanelRapo);
    ViewSiirtoluettelo->setObjectName(QStringLiteral("ViewSiirtoluettelo"));
    ViewSiirtoluettelo->setReadOnly(true);
    ViewSiirtoluettelo->setAlignment(Qt::AlignRight);
    // The larger of two widths wins: if six digits take 40 pixels, 40 + 16 = 56 gives way to 60;
    // if they take 54, the field becomes 70.
    ViewSiirtoluettelo->setFixedWidth(
        std::max(kRunNumberWidth, ViewSiirtoluettelo->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16));
    // Before the panel's closing stretch, after the period.
    const int at = std::max(0, PanelRapoLayout->count() - 1);
    // With five items in the layout, at is 4: the gap goes to 4, the label to 5 and the field to
    // 6, and the stretch is pushed to the end at 7.
    PanelRapoLayout->insertSpacing(at, 18);
    PanelRapoLayout->insertWidget(at + 1, runLabel);
    PanelRapoLayout->insertWidget(at + 2, ViewSiirtoluettelo);

    MenuTKrfl = new QAction(QStringLiteral("Muodosta &KRFL aineisto"), MenuTiedosto);
    MenuTKrfl->setObjectName(QStringLiteral("MenuTKrfl"));
    MenuTiedosto->insertAction(MenuTN2, MenuTKrfl);
    connect(MenuTKrfl, &QAction::triggered, this, [this] { MenuTKrflClick(); });

    MenuMuokkaa = new QMenu(QStringLiteral("&Muokkaa"), this);
    MenuMuokkaa->setObjectName(QStringLiteral("MenuMuokkaa"));
    menuBar()->insertMenu(MenuValitse->menuAction(), MenuMuokkaa);
    MenuMPoistaFE = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoistaFE"), QStringLiteral("&Poista FE merkintä"));
    connect(MenuMPoistaFE, &QAction::triggered, this, [this] { MenuMPoistaFEClick(); });

    MenuValitse->addSeparator();
    MenuVValinta = AddMenuItem(MenuValitse, QStringLiteral("MenuVValinta"), QStringLiteral("&Valitse"));
    MenuVValkaikki = AddMenuItem(MenuValitse, QStringLiteral("MenuVValkaikki"), QStringLiteral("V&alitse kaikki"));
    MenuVValpois = AddMenuItem(MenuValitse, QStringLiteral("MenuVValpois"), QStringLiteral("&Poista valinta"));
    MenuVPoiskaikki =
        AddMenuItem(MenuValitse, QStringLiteral("MenuVPoiskaikki"), QStringLiteral("P&oista kaikki valinnat"));
    TBCustom2->setText(QStringLiteral("Valitse"));
    TBCustom2->setToolTip(QStringLiteral("Valitse"));
    TBCustom2->setVisible(true);
    TBHyvaksy->setToolTip(QStringLiteral("Valitse kaikki"));
    TBHyvaksy->setVisible(true);
    // One lambda serves both the menu item and the toolbar button, so the two cannot drift apart.
    const auto selectCurrent = [this] { GridForm->SelectRow(); };
    const auto selectAll = [this] { GridForm->SelectAll(); };
    connect(MenuVValinta, &QAction::triggered, this, selectCurrent);
    connect(TBCustom2, &QAction::triggered, this, selectCurrent);
    connect(MenuVValkaikki, &QAction::triggered, this, selectAll);
    connect(TBHyvaksy, &QAction::triggered, this, selectAll);
    connect(MenuVValpois, &QAction::triggered, this, [this] { GridForm->UnselectRow(); });
    connect(MenuVPoiskaikki, &QAction::triggered, this, [this] { GridForm->UnselectAll(); });
    // Must stay after the creation of the menu items, since EnableSelection uses all the action
    // pointers. ShowResults turns them on later.
    EnableSelection(false);
}

// Both conditions are needed: a build may be ready while the grid is hidden, and a visible grid
// may hold an unfinished result.
bool TUIR3Factoring::ListShown() const {
    return TableForm->Ready && GridForm->isVisible();
}

void TUIR3Factoring::EnableSelection(bool on) {
    for (QAction* action : {MenuVValinta, MenuVValkaikki, MenuVValpois, MenuVPoiskaikki, TBCustom2, TBHyvaksy})
        action->setEnabled(on);
}

void TUIR3Factoring::SetTransferNumber(std::int32_t number) {
    transferNumber_ = number;
    // Picture "iiiiii": a 0 shows as an empty field.
    ViewSiirtoluettelo->setText(number != 0 ? QString::number(number) : QString());
}

// The base runs first, and the selection commands then follow the Ready state it leaves behind, so
// they go off again after a build that did not finish.
void TUIR3Factoring::ShowResults() {
    TVEK3Rapoform::ShowResults();
    EnableSelection(TableForm->Ready);
}

void TUIR3Factoring::MenuTMuodostaClick() {
    // The marks belong to the rows about to be replaced, so they are dropped before the base
    // builds. If the criteria do not allow a build, the list stays and so do its marks.
    if (CanBuild())
        GridForm->UnselectAll();
    TVEK3Rapoform::MenuTMuodostaClick();
}

ReportCondition TUIR3Factoring::RowFilter() const {
    // Cash invoices and those not domestic are never handed over.
    return SalesInvoiceViewCondition(InvoiceListView::DomesticCharge, {});
}

QString TUIR3Factoring::PrintSubtitle() const {
    return QStringLiteral("Siirtoluettelonumero : ") + QString::number(transferNumber_);
}

// The printed subtitle carries the transfer number, so nothing is printed before there is one. The
// electronic output below has the same guard.
void TUIR3Factoring::PrintReport(GridPrintMode mode) {
    if (transferNumber_ == 0) {
        ShowErrorMessage(kErrorTransferFileFirst);
        return;
    }
    TVEK3Rapoform::PrintReport(mode);
}

void TUIR3Factoring::MenuTSahkoinenClick() {
    if (transferNumber_ == 0) {
        ShowErrorMessage(kErrorTransferFileFirst);
        return;
    }
    TVEK3Rapoform::MenuTSahkoinenClick();
}

bool TUIR3Factoring::FormKeyDown(QKeyEvent* key) {
    // Only a bare space toggles the row; with a modifier, or with no list shown, the key goes on
    // to the base. The disabled menu actions do not cover this key, hence the separate ListShown
    // test.
    if (ListShown() && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        GridForm->ToggleRowSelection();
        return true;
    }
    return TVEK3Rapoform::FormKeyDown(key);
}

void TUIR3Factoring::MenuTKrflClick() {
    if (!ListShown())
        return;
    CBUS3Factoring factoring(TableForm, older_);
    CVEK3Oblist* selected = GridForm->CollectSelected(factoring.GetDao());
    std::vector<const DO3Raportti*> rows;
    // The vector only borrows pointers from the collected list, and items that are not report rows
    // are left out.
    for (int i = 0; i < selected->Count(); ++i)
        if (const DO3Raportti* row = selected->ItemAs<DO3Raportti>(i))
            rows.push_back(row);
    // The list shows its rows by invoice number; the file takes them so too.
    std::stable_sort(rows.begin(), rows.end(), [](const DO3Raportti* a, const DO3Raportti* b) {
        // Invoices 1002, 1001 become 1001, 1002; equal numbers are ordered by LISTA. Rows alike in
        // both keep the order in which they were collected.
        return a->LASKUNO != b->LASKUNO ? a->LASKUNO < b->LASKUNO : a->LISTA < b->LISTA;
    });
    std::int32_t number = 0;
    {
        OwnWindowScope scope(this);
        number = factoring.CreateTransfer(rows);
    }
    // Clearing has to wait until CreateTransfer has returned, because rows points at the items of
    // this list. After this line the vector must not be used.
    selected->Clear();
    // A number other than 0 means the transfer was made: the marks are removed, and totals and
    // grid are brought up to date. With 0 the marks stay, so the user can try again without
    // choosing the rows anew.
    if (number != 0) {
        GridForm->UnselectAll();
        TableForm->SumTotals(TotalLaskusumma);
        GridForm->Reload();
        RepaintGrid();
        EnablePrint(!IsEmpty());
    }
    // Runs for 0 too, which empties the field and closes printing until a later transfer gives a
    // number.
    SetTransferNumber(number);
}

void TUIR3Factoring::MenuMPoistaFEClick() {
    if (!ListShown())
        return;
    // No selection is passed: the call works from the TableForm given to the constructor. The grid
    // is reloaded afterwards to show the rows as they now stand; the transfer number is left
    // alone.
    CBUS3Factoring factoring(TableForm, older_);
    factoring.RemoveFactoringMarks();
    GridForm->Reload();
    RepaintGrid();
}

} // namespace orvel
