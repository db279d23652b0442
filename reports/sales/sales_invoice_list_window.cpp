#include "reports/sales/sales_invoice_list_window.h"

#include "core/format_masks.h"
#include "reports/ledger/invoice_list_bookkeeping.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

constexpr int kSalesInvoiceListHelp = 3210;
constexpr int kSalesInvoiceListWidth = 800; // pixels

const std::array<const char*, 5> kSalesViewCaptions = {"Kaikki", "Veloituslaskut kotimaa", "Käteislaskut kotimaa",
                                                       "Veloituslaskut EU-yhteisö", "Veloituslaskut ulkomaat"};

QAction* BookkeepingAction(QMenu* menu, const QString& text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

void InvoiceListMenus::Check(InvoiceListView view) {
    for (QAction* action : Views)
        action->setChecked(false);
    Views[static_cast<std::size_t>(view)]->setChecked(true);
    Current = view;
}

InvoiceListMenus AddInvoiceListMenus(TVEK3Rapoform& window, const std::array<const char*, 5>& captions,
                                     const std::array<const char*, 5>& names, const QString& vatCaption) {
    InvoiceListMenus menus;
    menus.MenuNayta = new QMenu(QStringLiteral("&Näytä"), &window);
    menus.MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (i == 1 || i == 3)
            menus.MenuNayta->addSeparator();
        QAction* action = menus.MenuNayta->addAction(QString::fromUtf8(captions[i]));
        action->setObjectName(QString::fromLatin1(names[i]));
        action->setCheckable(true);
        menus.Views[i] = action;
    }
    menus.Views[0]->setChecked(true);
    menus.MenuKirjanpito = new QMenu(QStringLiteral("&Kirjanpito"), &window);
    menus.MenuKirjanpito->setObjectName(QStringLiteral("MenuKirjanpito"));
    menus.MenuKAlv = BookkeepingAction(menus.MenuKirjanpito, vatCaption, "MenuKAlv");
    menus.MenuKN1 = menus.MenuKirjanpito->addSeparator();
    menus.MenuKTiliointi = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Tiliöinti"), "MenuKTiliointi");
    menus.MenuKirjanpito->addSeparator();
    menus.MenuKPaivakirja = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Päiväkirja"), "MenuKPaivakirja");
    menus.MenuKPaakirja = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("Pää&kirja"), "MenuKPaakirja");
    menus.MenuKTosite = BookkeepingAction(menus.MenuKirjanpito, QStringLiteral("&Yhteenvetotosite"), "MenuKTosite");
    QAction* before = window.MenuValitse->menuAction();
    const QList<QAction*> bar = window.menuBar()->actions();
    const qsizetype at = bar.indexOf(before);
    QAction* next = at >= 0 && at + 1 < bar.size() ? bar[at + 1] : nullptr;
    window.menuBar()->insertMenu(next, menus.MenuNayta);
    window.menuBar()->insertMenu(next, menus.MenuKirjanpito);
    return menus;
}

TUIR3Myynlaskluet::TUIR3Myynlaskluet(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Myynlaskluet>(older)) {
    setObjectName(QStringLiteral("TUIR3Myynlaskluet"));
    TableForm->PrepareWorkTable(ClaimWorkTableName(ListWindowId::TUIR3Myynlaskluet), 1);
    ReportTitle = QStringLiteral("Myyntilaskuluettelo : ");
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    GridForm->setVisible(TableForm->Ready == 1);
    TotalFlags = TotalLaskusumma;
    PrintTotals = {5, 7, 8, 9, 0, 0};
    ExportFileName = QStringLiteral("Myyntilaskuluettelo.xls");
    HelpContext = kSalesInvoiceListHelp;

    AddPeriodCriteria(QStringLiteral("Laskutus aikavälillä"), QStringLiteral("Näytä asiakkaat"),
                      QStringLiteral("&Aikavälillä"));
    AddGroupCriteria();
    Menus = AddInvoiceListMenus(*this,
                                {"&Kaikki", "&Veloituslaskut kotimaa", "&Käteislaskut kotimaa",
                                 "Veloituslaskut &EU-yhteisö", "Veloituslaskut &ulkomaa"},
                                {"MenuNKaikki", "MenuNVelkot", "MenuNKateis", "MenuNEU", "MenuNUlko"},
                                QStringLiteral("&Laskuluettelo alv-erittelyllä"));
    for (std::size_t i = 0; i < Menus.Views.size(); ++i) {
        const auto view = static_cast<InvoiceListView>(i);
        connect(Menus.Views[i], &QAction::triggered, this, [this, view] { ShowView(view); });
    }

    Bookkeeping = new InvoiceListBookkeeping(*this, Menus, InvoicePostingSide::Sales, older,
                                             [this] { return FormatDateRange(true); });

    WindowId = ListWindowId::TUIR3Myynlaskluet;
    InitWindow();
    resize(kSalesInvoiceListWidth, height());
}

TUIR3Myynlaskluet::~TUIR3Myynlaskluet() {
    BindWorkTable(nullptr);
}

void TUIR3Myynlaskluet::ShowCriteria() {
    setWindowTitle(ReportTitle);
    ShowPeriodFields();
}

void TUIR3Myynlaskluet::ShowResults() {
    GridForm->setVisible(TableForm->Ready == 1);
    if (ColumnsBuilt == 0) {
        const ColumnFormat twoDecimals = ColumnFormat::Fixed(2);
        AddGridColumn(QStringLiteral("LASKUNO"), 0, QStringLiteral("Laskuno"), 50);
        AddGridColumn(QStringLiteral("LASKUPAIVA"), 1, QStringLiteral("Laskupäivä"), 64);
        AddGridColumn(QStringLiteral("LUKU2"), 0, QStringLiteral("Asiakasno"), 60);
        AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Laskutusnimi"), 217);
        AddGridColumn(QStringLiteral("LASKUSUMMA"), 0, QStringLiteral("Laskusumma"), 80, twoDecimals);
        AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("V/H"), 30);
        AddGridColumn(QStringLiteral("ALVOSUUS"), 0, QStringLiteral("Alv"), 80, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA2"), 0, QStringLiteral("Myynti alv"), 80, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Myynti ei alv"), 80, twoDecimals);
    }
    if (TableForm->Ready == 1)
        GridForm->DBGrid->setFocus();
}

void TUIR3Myynlaskluet::ShowAll() {
    Menus.Check(InvoiceListView::All);
    setWindowTitle(ReportTitle + QString::fromUtf8(kSalesViewCaptions[0]));
}

void TUIR3Myynlaskluet::ShowView(InvoiceListView view) {
    if (TableForm->Ready != 1) {
        // The check mark stays where it was.
        Menus.Check(Menus.Current);
        return;
    }
    Menus.Check(view);
    setWindowTitle(ReportTitle + QString::fromUtf8(kSalesViewCaptions[static_cast<std::size_t>(view)]));
    switch (view) {
    case InvoiceListView::All:
        SetGroupRange(0, 0);
        VatOption = 0;
        break;
    case InvoiceListView::DomesticCharge:
        VatOption = 0;
        break;
    case InvoiceListView::DomesticCash:
        break;
    case InvoiceListView::Eu:
    case InvoiceListView::Foreign:
        VatOption = 1;
        break;
    }
    TableForm->ShowView(view, FormatNumberRangeSql(GroupFrom(), GroupTo()));
    GridForm->Reload();
    RepaintGrid();
    EnablePrint(!IsEmpty());
}

void TUIR3Myynlaskluet::MenuTMuodostaClick() {
    if (CanBuild())
        ShowAll();
    TVEK3Rapoform::MenuTMuodostaClick();
}

void TUIR3Myynlaskluet::ChildClosed(int windowId) {
    Bookkeeping->ChildClosed(windowId);
}

void TUIR3Myynlaskluet::RowChanged() {
    Bookkeeping->RowChanged();
}

void TUIR3Myynlaskluet::GroupRangeChanged() {
    ShowAll();
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

QString TUIR3Myynlaskluet::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Yhteensä");
    if (field == QLatin1String("LASKUSUMMA"))
        return FormatDecimals(TableForm->TotalLaskusummaValue(), 2);
    return {};
}

} // namespace orvel
