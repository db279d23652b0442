/*
 * Runs the sales invoice list: a build fills the work table, and the views then filter its rows by
 * invoice kind and customer-group range. Menus.Current holds the active view; ShowView and
 * GroupRangeChanged set it before they call ApplyGroupFilter, since RowFilter reads it.
 * Bookkeeping handles the posting commands and is told of row changes and closed windows.
 */
#include "reports/sales/sales_invoice_list_window.h"

#include "reports/ledger/invoice_list_bookkeeping.h"
#include "shell/menus/window_ids.h"

#include <QAction>

namespace orvel {

namespace {

using C = ReportColumn;

// Indexed by the value of InvoiceListView, so the order must follow the enum, with All at 0.
const std::array<const char*, 5> kSalesViewCaptions = {"Kaikki", "Veloituslaskut kotimaa", "Käteislaskut kotimaa",
                                                       "Veloituslaskut EU-yhteisö", "Veloituslaskut ulkomaat"};

const ReportDeclaration& SalesInvoiceList() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynlaskluet,
        .objectName = QStringLiteral("TUIR3Myynlaskluet"),
        .title = QStringLiteral("Myyntilaskuluettelo : "),
        .helpContext = 3210,
        .exportFile = QStringLiteral("Myyntilaskuluettelo.xls"),
        .width = 800,
        .period =
            ReportPeriod{.label = QStringLiteral("Laskutus aikavälillä"), .hint = QStringLiteral("Näytä asiakkaat")},
        .customerGroups = true,
        .picks = {},
        .columns = SalesInvoiceColumns({
            C::Right("ALVOSUUS", "Alv", 80).Fixed(2).Print(),
            C::Right("SUMMA2", "Myynti alv", 80).Fixed(2).Print(),
            C::Right("SUMMA1", "Myynti ei alv", 80).Fixed(2).Print(),
        }),
        .caption = ReportCaption::Title,
    };
    return declaration;
}

} // namespace

// The six shared columns come first and after follows in its given order: the three VAT columns of
// the sales invoice list make nine.
std::vector<ReportColumn> SalesInvoiceColumns(const std::vector<ReportColumn>& after) {
    std::vector<ReportColumn> columns{
        C::Right("LASKUNO", "Laskuno", 50),
        C::Left("LASKUPAIVA", "Laskupäivä", 64),
        C::Right("LUKU2", "Asiakasno", 60),
        C::Left("NIMI", "Laskutusnimi", 217),
        C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
        C::Left("TEKSTI1", "V/H", 30),
    };
    columns.insert(columns.end(), after.begin(), after.end());
    return columns;
}

TUIR3Myynlaskluet::TUIR3Myynlaskluet(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SalesInvoiceList(), std::make_unique<TDR3Myynlaskluet>(older));
    Menus = AddInvoiceListMenus(*this,
                                {"&Kaikki", "&Veloituslaskut kotimaa", "&Käteislaskut kotimaa",
                                 "Veloituslaskut &EU-yhteisö", "Veloituslaskut &ulkomaa"},
                                {"MenuNKaikki", "MenuNVelkot", "MenuNKateis", "MenuNEU", "MenuNUlko"},
                                QStringLiteral("&Laskuluettelo alv-erittelyllä"));
    // The position in Menus.Views is cast to the view, so the menu texts and names above must keep
    // the order of the enum. view is captured by value because the loop is over when the action
    // fires.
    for (std::size_t i = 0; i < Menus.Views.size(); ++i) {
        const auto view = static_cast<InvoiceListView>(i);
        connect(Menus.Views[i], &QAction::triggered, this, [this, view] { ShowView(view); });
    }

    // Created after the menus because it works on them. The lambda formats the dates when it is
    // called, so it gives the period of that moment and not that of the constructor.
    Bookkeeping = new InvoiceListBookkeeping(*this, Menus, InvoicePostingSide::Sales, older,
                                             [this] { return FormatDateRange(true); });
}

void TUIR3Myynlaskluet::ShowAll() {
    Menus.Check(InvoiceListView::All);
    setWindowTitle(ReportTitle + QString::fromUtf8(kSalesViewCaptions[0]));
}

void TUIR3Myynlaskluet::ShowView(InvoiceListView view) {
    if (!TableForm->Ready) {
        // The check mark stays where it was.
        Menus.Check(Menus.Current);
        return;
    }
    Menus.Check(view);
    setWindowTitle(ReportTitle + QString::fromUtf8(kSalesViewCaptions[static_cast<std::size_t>(view)]));
    switch (view) {
    case InvoiceListView::All:
        // Choosing All also drops the customer-group range; the other views keep the range in
        // force.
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
    // The filter comes first so that IsEmpty judges the rows of the new view.
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

void TUIR3Myynlaskluet::MenuTMuodostaClick() {
    // The view is reset just when a build can follow; otherwise the caption and the check mark
    // stay as they are.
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

ReportCondition TUIR3Myynlaskluet::RowFilter() const {
    return SalesInvoiceViewCondition(Menus.Current, FormatNumberRangeSql(GroupFrom(), GroupTo()));
}

void TUIR3Myynlaskluet::GroupRangeChanged() {
    // ShowAll is used rather than ShowView, which for All would set the new range back to 0, 0.
    // With the EU view checked, a new range of 10 to 20 thus lists all kinds within 10 to 20.
    ShowAll();
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

} // namespace orvel
