/*
 * Sets up the purchase invoice list and runs its view, order and bookkeeping commands over the
 * rows of its data module. The constructor ties the declaration to the module, then adds the
 * menus, then the bookkeeping helper, which needs those menus. A view command marks the view first
 * and refilters after, because the row filter is derived from the marked view. The order is kept
 * apart from the view, in ShownSort, and a new build puts both back to their start.
 */
#include "reports/products/purchase_invoice_list_window.h"

#include "core/format_masks.h"
#include "data/reports/report_sort.h"
#include "reports/ledger/invoice_list_bookkeeping.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

using C = ReportColumn;

// Indexed by the value of InvoiceListView, so the order here must follow that enum: entry 0 is the
// caption of InvoiceListView::All.
const std::array<const char*, 5> kPurchaseViewCaptions = {"Kaikki", "Veloitus", "Käteinen", "EU yhteisö", "Ulkomaat"};

const ReportDeclaration& PurchaseInvoiceList() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Ostolaskluet,
        .objectName = QStringLiteral("TUIR3Ostolaskluet"),
        .title = QStringLiteral("Ostolaskuluettelo "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Ostolaskuluettelo.xls"),
        .width = 820,
        .period = ReportPeriod{.label = QStringLiteral("Ostolaskut aikavälillä"),
                               .hint = QStringLiteral("Näytä asiakkaat"),
                               .menuText = QStringLiteral("&Aikaväli"),
                               .need = PeriodNeed::StartDate},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("LASKUNO", "Lasku", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("LUKU1", "Toimno", 50),
                C::Left("NIMI", "Toimittaja", 197),
                C::Right("LASKUSUMMA", "Laskusumma", 70).Fixed(2).Total().Print(),
                C::Left("TEKSTI2", "V/H", 45),
                C::Right("ALVOSUUS", "Alv", 70).Fixed(2).Print(),
                C::Right("SUMMA2", "Ostot alv", 70).Fixed(2).Print(),
                C::Right("SUMMA1", "Ostot ei alv", 70).Fixed(2).Print(),
                C::Left("TEKSTI1", "Toim. laskuno", 87),
            },
        .caption = ReportCaption::Title,
    };
    return declaration;
}

} // namespace

TUIR3Ostolaskluet::TUIR3Ostolaskluet(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(PurchaseInvoiceList(), std::make_unique<TDR3Ostolaskluet>(older));
    // The captions and the object names run in parallel ("K&otimaa veloitus" is "MenuNKotvel"), in
    // the order of InvoiceListView, because the loop below turns a position into a view.
    Menus = AddInvoiceListMenus(*this, {"&Kaikki", "K&otimaa veloitus", "Koti&maa käteinen", "&EU-Yhteisö", "&Ulkomaa"},
                                {"MenuNKaikki", "MenuNKotvel", "MenuNKotkat", "MenuNEUYht", "MenuUlkomaa"},
                                QStringLiteral("&Laskuluettelo alverittelyllä"));
    // There is no VAT breakdown of purchase invoices.
    Menus.MenuKAlv->setVisible(false);
    Menus.MenuKN1->setVisible(false);
    for (std::size_t i = 0; i < Menus.Views.size(); ++i) {
        const auto view = static_cast<InvoiceListView>(i);
        // The view is captured by value: the lambda runs long after the loop variable is gone.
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
    // Matches the initial ShownSort. The two actions share no action group, so whoever changes the
    // order must set both marks.
    MenuLLaskupaiva->setChecked(true);
    // insertMenu places the new menu before the given action, so the order menu stands just ahead
    // of the bookkeeping menu.
    menuBar()->insertMenu(Menus.MenuKirjanpito->menuAction(), MenuLajittelu);
    connect(MenuLLaskupaiva, &QAction::triggered, this, [this] { SortList(ReportSort::ByDate); });
    connect(MenuLLaskuno, &QAction::triggered, this, [this] { SortList(ReportSort::ByInvoiceNumber); });

    // The period is passed as a callback, so the helper gets the dates as they are when it asks,
    // not those at construction.
    Bookkeeping = new InvoiceListBookkeeping(*this, Menus, InvoicePostingSide::Purchases, older,
                                             [this] { return FormatPeriodText(); });
}

void TUIR3Ostolaskluet::ShowAll() {
    Menus.Check(InvoiceListView::All);
    setWindowTitle(ReportTitle + QString::fromUtf8(kPurchaseViewCaptions[0]));
}

void TUIR3Ostolaskluet::ShowView(InvoiceListView view) {
    if (!TableForm->Ready) {
        // A click toggles a checkable action before this runs, so the mark is put back on the view
        // still in force.
        Menus.Check(Menus.Current);
        return;
    }
    Menus.Check(view);
    const QString caption = QString::fromUtf8(kPurchaseViewCaptions[static_cast<std::size_t>(view)]);
    setWindowTitle(view == InvoiceListView::All ? ReportTitle + caption
                                                : ReportTitle + QStringLiteral(" - ") + caption);
    // Must come after Menus.Check, since RowFilter reads Menus.Current. Printing is decided last,
    // from the rows the new view leaves: a view without rows turns it off even though the build
    // found invoices.
    ApplyGroupFilter();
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

// The view and order are reset before the base command runs, so the new rows do not meet the
// filter of the previous view. When the window cannot build, caption and marks stay with the rows
// already there.
void TUIR3Ostolaskluet::MenuTMuodostaClick() {
    if (CanBuild()) {
        ShowAll();
        ShownSort = ReportSort::ByDate;
        MenuLLaskupaiva->setChecked(true);
        MenuLLaskuno->setChecked(false);
    }
    TVEK3Rapoform::MenuTMuodostaClick();
}

void TUIR3Ostolaskluet::SortList(int code) {
    if (TableForm->Ready) {
        // ShownSort changes only on a ready table. The marks are set from it afterwards, so a
        // refused click is undone: with ByDate in force, a click on the invoice number leaves the
        // date marked.
        ShownSort = code;
        TableForm->SortBy(code);
        GridForm->Reload();
        RepaintGrid();
    }
    // Without rows the check marks stay as they were.
    MenuLLaskupaiva->setChecked(ShownSort == ReportSort::ByDate);
    MenuLLaskuno->setChecked(ShownSort == ReportSort::ByInvoiceNumber);
}

ReportCondition TUIR3Ostolaskluet::RowFilter() const {
    return PurchaseInvoiceViewCondition(Menus.Current);
}

void TUIR3Ostolaskluet::ChildClosed(int windowId) {
    Bookkeeping->ChildClosed(windowId);
}

void TUIR3Ostolaskluet::RowChanged() {
    Bookkeeping->RowChanged();
}

} // namespace orvel
