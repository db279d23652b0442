#include "reports/products/purchase_invoice_list_window.h"

#include "core/format_masks.h"
#include "reports/ledger/invoice_list_bookkeeping.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

constexpr int kPurchaseInvoiceListWidth = 820; // pixels
constexpr int kSortByDate = 170;
constexpr int kSortByNumber = 180;

const std::array<const char*, 5> kPurchaseViewCaptions = {"Kaikki", "Veloitus", "Käteinen", "EU yhteisö", "Ulkomaat"};

} // namespace

TUIR3Ostolaskluet::TUIR3Ostolaskluet(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Ostolaskluet>(older)) {
    setObjectName(QStringLiteral("TUIR3Ostolaskluet"));
    TableForm->PrepareWorkTable(ClaimWorkTableName(ListWindowId::TUIR3Ostolaskluet), 1);
    ReportTitle = QStringLiteral("Ostolaskuluettelo ");
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    GridForm->setVisible(TableForm->Ready == 1);
    // The whole list is shown after a build, so this is the fill's own total.
    TotalFlags = TotalLaskusumma;
    PrintTotals = {5, 7, 8, 9, 0, 0};
    ExportFileName = QStringLiteral("Ostolaskuluettelo.xls");

    AddPeriodCriteria(QStringLiteral("Ostolaskut aikavälillä"), QStringLiteral("Näytä asiakkaat"),
                      QStringLiteral("&Aikaväli"));
    Menus = AddInvoiceListMenus(*this, {"&Kaikki", "K&otimaa veloitus", "Koti&maa käteinen", "&EU-Yhteisö", "&Ulkomaa"},
                                {"MenuNKaikki", "MenuNKotvel", "MenuNKotkat", "MenuNEUYht", "MenuUlkomaa"},
                                QStringLiteral("&Laskuluettelo alverittelyllä"));
    // There is no VAT breakdown of purchase invoices.
    Menus.MenuKAlv->setVisible(false);
    Menus.MenuKN1->setVisible(false);
    for (std::size_t i = 0; i < Menus.Views.size(); ++i) {
        const auto view = static_cast<InvoiceListView>(i);
        connect(Menus.Views[i], &QAction::triggered, this, [this, view] { ShowView(view); });
    }
    MenuLajittelu = new QMenu(QStringLiteral("Lajittelu"), this);
    MenuLajittelu->setObjectName(QStringLiteral("MenuLajittelu"));
    MenuLLaskupaiva = MenuLajittelu->addAction(QStringLiteral("&Laskupäivällä"));
    MenuLLaskupaiva->setObjectName(QStringLiteral("MenuLLaskupaiva"));
    MenuLajittelu->addSeparator();
    MenuLLaskuno = MenuLajittelu->addAction(QStringLiteral("L&askunumerolla"));
    MenuLLaskuno->setObjectName(QStringLiteral("MenuLLaskuno"));
    for (QAction* action : {MenuLLaskupaiva, MenuLLaskuno})
        action->setCheckable(true);
    MenuLLaskupaiva->setChecked(true);
    menuBar()->insertMenu(Menus.MenuKirjanpito->menuAction(), MenuLajittelu);
    connect(MenuLLaskupaiva, &QAction::triggered, this, [this] { SortList(kSortByDate); });
    connect(MenuLLaskuno, &QAction::triggered, this, [this] { SortList(kSortByNumber); });

    Bookkeeping = new InvoiceListBookkeeping(*this, Menus, InvoicePostingSide::Purchases, older,
                                             [this] { return FormatPeriodText(); });

    WindowId = ListWindowId::TUIR3Ostolaskluet;
    InitWindow();
    resize(kPurchaseInvoiceListWidth, height());
}

TUIR3Ostolaskluet::~TUIR3Ostolaskluet() {
    BindWorkTable(nullptr);
}

void TUIR3Ostolaskluet::ShowCriteria() {
    setWindowTitle(ReportTitle);
    ShowPeriodFields();
}

void TUIR3Ostolaskluet::ShowResults() {
    GridForm->setVisible(TableForm->Ready == 1);
    if (ColumnsBuilt == 0) {
        const ColumnFormat twoDecimals = ColumnFormat::Fixed(2);
        AddGridColumn(QStringLiteral("LASKUNO"), 1, QStringLiteral("Lasku"), 50);
        AddGridColumn(QStringLiteral("LASKUPAIVA"), 1, QStringLiteral("Laskupäivä"), 64);
        AddGridColumn(QStringLiteral("LUKU1"), 1, QStringLiteral("Toimno"), 50);
        AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Toimittaja"), 197);
        AddGridColumn(QStringLiteral("LASKUSUMMA"), 0, QStringLiteral("Laskusumma"), 70, twoDecimals);
        AddGridColumn(QStringLiteral("TEKSTI2"), 1, QStringLiteral("V/H"), 45);
        AddGridColumn(QStringLiteral("ALVOSUUS"), 0, QStringLiteral("Alv"), 70, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA2"), 0, QStringLiteral("Ostot alv"), 70, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Ostot ei alv"), 70, twoDecimals);
        AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("Toim. laskuno"), 87);
    }
    if (TableForm->Ready == 1)
        GridForm->DBGrid->setFocus();
}

void TUIR3Ostolaskluet::ShowAll() {
    Menus.Check(InvoiceListView::All);
    setWindowTitle(ReportTitle + QString::fromUtf8(kPurchaseViewCaptions[0]));
}

void TUIR3Ostolaskluet::ShowView(InvoiceListView view) {
    if (TableForm->Ready != 1) {
        Menus.Check(Menus.Current);
        return;
    }
    Menus.Check(view);
    const QString caption = QString::fromUtf8(kPurchaseViewCaptions[static_cast<std::size_t>(view)]);
    setWindowTitle(view == InvoiceListView::All ? ReportTitle + caption
                                                : ReportTitle + QStringLiteral(" - ") + caption);
    TableForm->Filter(view);
    GridForm->Reload();
    RepaintGrid();
    EnablePrint(!IsEmpty());
}

QString TUIR3Ostolaskluet::FormatPeriodText() const {
    if (HasDateRange() == 0)
        return {};
    QString text = QStringLiteral("Aikavälillä : ") + FormatShortDate(DateFrom) + QStringLiteral(" - ");
    if (DateTo != 0)
        text += FormatShortDate(DateTo);
    return text;
}

void TUIR3Ostolaskluet::MenuTMuodostaClick() {
    if (CanBuild()) {
        ShowAll();
        SortCode = kSortByDate;
        MenuLLaskupaiva->setChecked(true);
        MenuLLaskuno->setChecked(false);
    }
    TVEK3Rapoform::MenuTMuodostaClick();
}

void TUIR3Ostolaskluet::SortList(int code) {
    if (TableForm->Ready == 1) {
        SortCode = code;
        TableForm->SortBy(code);
        GridForm->Reload();
        RepaintGrid();
    }
    // Without rows the check marks stay as they were.
    MenuLLaskupaiva->setChecked(SortCode == kSortByDate);
    MenuLLaskuno->setChecked(SortCode == kSortByNumber);
}

QString TUIR3Ostolaskluet::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Yhteensä");
    if (field == QLatin1String("LASKUSUMMA"))
        return FormatDecimals(TableForm->TotalLaskusummaValue(), 2);
    return {};
}

void TUIR3Ostolaskluet::ChildClosed(int windowId) {
    Bookkeeping->ChildClosed(windowId);
}

void TUIR3Ostolaskluet::RowChanged() {
    Bookkeeping->RowChanged();
}

} // namespace orvel
