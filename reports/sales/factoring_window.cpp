#include "reports/sales/factoring_window.h"

#include "core/format_masks.h"
#include "core/message_catalogue.h"
#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "platform/ui/form_building.h"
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

constexpr int kFactoringHelp = 6540;
constexpr int kFactoringListWidth = 720; // pixels
constexpr int kRunNumberWidth = 60;      // pixels at the 8-point font

} // namespace

TUIR3Factoring::TUIR3Factoring(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Factoring>(older)), older_(older) {
    setObjectName(QStringLiteral("TUIR3Factoring"));
    TableForm->PrepareWorkTable(ClaimWorkTableName(ListWindowId::TUIR3Factoring), 1);
    ReportTitle = QStringLiteral("Factoring aineisto ");
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    GridForm->EnableMultiSelect();
    GridForm->setVisible(false);
    TotalFlags = TotalLaskusumma;
    PrintTotals = {5, 0, 0, 0, 0, 0};
    ExportFileName = QStringLiteral("Factoringaineisto.xls");
    HelpContext = kFactoringHelp;

    AddPeriodCriteria(QStringLiteral("Laskutus aikavälillä"), QStringLiteral("Näytä asiakkaat"),
                      QStringLiteral("&Aikavälillä"));
    auto* runLabel = new QLabel(QStringLiteral("Siirtoluettelo"), PanelRapo);
    ViewSiirtoluettelo = new QLineEdit(PanelRapo);
    ViewSiirtoluettelo->setObjectName(QStringLiteral("ViewSiirtoluettelo"));
    ViewSiirtoluettelo->setReadOnly(true);
    ViewSiirtoluettelo->setAlignment(Qt::AlignRight);
    ViewSiirtoluettelo->setFixedWidth(
        std::max(kRunNumberWidth, ViewSiirtoluettelo->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16));
    // Before the panel's closing stretch, after the period.
    const int at = std::max(0, PanelRapoLayout->count() - 1);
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
    const auto selectCurrent = [this] { GridForm->SelectRow(); };
    const auto selectAll = [this] { GridForm->SelectAll(); };
    connect(MenuVValinta, &QAction::triggered, this, selectCurrent);
    connect(TBCustom2, &QAction::triggered, this, selectCurrent);
    connect(MenuVValkaikki, &QAction::triggered, this, selectAll);
    connect(TBHyvaksy, &QAction::triggered, this, selectAll);
    connect(MenuVValpois, &QAction::triggered, this, [this] { GridForm->UnselectRow(); });
    connect(MenuVPoiskaikki, &QAction::triggered, this, [this] { GridForm->UnselectAll(); });
    EnableSelection(false);

    WindowId = ListWindowId::TUIR3Factoring;
    InitWindow();
    resize(kFactoringListWidth, height());
}

TUIR3Factoring::~TUIR3Factoring() {
    BindWorkTable(nullptr);
}

bool TUIR3Factoring::ListShown() const {
    return TableForm->Ready == 1 && GridForm->isVisible();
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

void TUIR3Factoring::ShowCriteria() {
    setWindowTitle(ReportTitle + QLatin1Char(' ') + FormatDateRange(false));
    ShowPeriodFields();
}

void TUIR3Factoring::ShowResults() {
    GridForm->setVisible(TableForm->Ready == 1);
    if (ColumnsBuilt == 0) {
        AddGridColumn(QStringLiteral("LASKUNO"), 0, QStringLiteral("Laskuno"), 50);
        AddGridColumn(QStringLiteral("LASKUPAIVA"), 1, QStringLiteral("Laskupäivä"), 64);
        AddGridColumn(QStringLiteral("LUKU2"), 0, QStringLiteral("Asiakasno"), 60);
        AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Laskutusnimi"), 217);
        AddGridColumn(QStringLiteral("LASKUSUMMA"), 0, QStringLiteral("Laskusumma"), 80, ColumnFormat::Fixed(2));
        AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("V/H"), 30);
        AddGridColumn(QStringLiteral("VALUUTTA"), 1, QStringLiteral("VAL"), 40);
        AddGridColumn(QStringLiteral("TEKSTI2"), 1, QStringLiteral("FE"), 20);
    }
    EnableSelection(TableForm->Ready == 1);
    if (TableForm->Ready == 1)
        GridForm->DBGrid->setFocus();
}

void TUIR3Factoring::MenuTMuodostaClick() {
    if (CanBuild())
        GridForm->UnselectAll();
    TVEK3Rapoform::MenuTMuodostaClick();
}

ReportCondition TUIR3Factoring::RowFilter() const {
    // Cash invoices and those not domestic are never handed over.
    return SalesInvoiceViewCondition(InvoiceListView::DomesticCharge, {});
}

QString TUIR3Factoring::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Yhteensä");
    if (field == QLatin1String("LASKUSUMMA"))
        return FormatDecimals(TableForm->TotalLaskusummaValue(), 2);
    return {};
}

QString TUIR3Factoring::PrintSubtitle() const {
    return QStringLiteral("Siirtoluettelonumero : ") + QString::number(transferNumber_);
}

void TUIR3Factoring::MenuTTulostaClick(QAction* sender) {
    if (transferNumber_ == 0) {
        ShowErrorMessage(kErrorTransferFileFirst);
        return;
    }
    TVEK3Rapoform::MenuTTulostaClick(sender);
}

void TUIR3Factoring::MenuTSahkoinenClick() {
    if (transferNumber_ == 0) {
        ShowErrorMessage(kErrorTransferFileFirst);
        return;
    }
    TVEK3Rapoform::MenuTSahkoinenClick();
}

bool TUIR3Factoring::FormKeyDown(QKeyEvent* key) {
    if (ListShown() && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        GridForm->ToggleRowSelection();
        return true;
    }
    return TVEK3Rapoform::FormKeyDown(key);
}

void TUIR3Factoring::MenuTKrflClick() {
    if (!ListShown())
        return;
    CBUS3Factoring factoring(TableForm.get(), older_);
    CVEK3Oblist* selected = GridForm->CollectSelected(factoring.GetDao());
    std::vector<const DO3Raportti*> rows;
    for (int i = 0; i < selected->Count(); ++i)
        if (const DO3Raportti* row = selected->ItemAs<DO3Raportti>(i))
            rows.push_back(row);
    // The list shows its rows by invoice number; the file takes them so too.
    std::stable_sort(rows.begin(), rows.end(), [](const DO3Raportti* a, const DO3Raportti* b) {
        return a->LASKUNO != b->LASKUNO ? a->LASKUNO < b->LASKUNO : a->LISTA < b->LISTA;
    });
    std::int32_t number = 0;
    {
        OwnWindowScope scope(this);
        number = factoring.CreateTransfer(rows);
    }
    selected->Clear();
    if (number != 0) {
        GridForm->UnselectAll();
        TableForm->SumTotals(TotalLaskusumma);
        GridForm->Reload();
        RepaintGrid();
        EnablePrint(!IsEmpty());
    }
    SetTransferNumber(number);
}

void TUIR3Factoring::MenuMPoistaFEClick() {
    if (!ListShown())
        return;
    CBUS3Factoring factoring(TableForm.get(), older_);
    factoring.RemoveFactoringMarks();
    GridForm->Reload();
    RepaintGrid();
}

} // namespace orvel
