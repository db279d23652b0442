/*
 * Sets up the list of payments made on purchase invoices and switches its account views and row
 * orders. Both choice menus call back with the position of the chosen item, and that position is
 * the common key: it picks the caption, the sort code and, through RowFilter, the account
 * condition. Views and orders act on a finished build, and each marks its menu before refiltering,
 * because the filter is read from the marked view. A new build starts again from the first item of
 * both menus.
 */
#include "reports/products/purchase_payment_list_window.h"

#include "data/reports/payment_list_rows.h"
#include "data/reports/report_sort.h"
#include "shell/menus/window_ids.h"

#include <array>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& PurchasePaymentList() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Ostosuorluet,
        .objectName = QStringLiteral("TUIR3Ostosuorluet"),
        .title = QStringLiteral("Ostolaskujen suoritusluettelo "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Ostosuoritusluettelo.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Ostolaskujen suoritukset aikav."),
                               .hint = QStringLiteral("Näytä asiakkaat"),
                               .menuText = QStringLiteral("&Aikaväli"),
                               .need = PeriodNeed::StartDate},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("LISTA", "Tosite", 50),
                C::Left("LASKUNO", "Lasku", 50),
                C::Left("NIMI", "Toimittaja", 217),
                // The payment date, under the caption the list always had.
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Right("SUMMA1", "Maksettu", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA2", "Kassa-alen", 80).Fixed(2).Total().Print(),
                C::Left("TEKSTI1", "Tililtä", 140),
            },
        .caption = ReportCaption::Title,
    };
    return declaration;
}

// The captions after the title of the views.
constexpr std::array<const char*, 7> kViewCaptions = {"Kaikki",   "Pankki 1", "Pankki 2",      "Pankki 3",
                                                      "Pankki 4", "Kassa",    "Muu kredittili"};
// The orders: by voucher (the work table's key), by own invoice number.
constexpr std::array<int, 2> kPaymentSortCodes = {ReportSort::ByKey, ReportSort::ByInvoiceNumber};

} // namespace

TUIR3Ostosuorluet::TUIR3Ostosuorluet(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(PurchasePaymentList(), std::make_unique<TDR3Ostosuorluet>(older));
    // The position of an item is the number ShowAccount receives, so this list, kViewCaptions and
    // the account codes in RowFilter must keep one order. "K&assatili" is item 5: it gets the
    // caption "Kassa" and account code 4.
    MenuNayta = std::make_unique<ReportChoiceMenu>(*this, QStringLiteral("&Näytä"), "MenuNayta",
                                                   std::vector<ReportChoice>{{"&Kaikki", "MenuNKaikki"},
                                                                             {"Pankkitili &1", "MenuNPankki1", true},
                                                                             {"Pankkitili &2", "MenuNPankki2"},
                                                                             {"Pankkitili &3", "MenuNPankki3"},
                                                                             {"Pankkitili &4", "MenuNPankki4"},
                                                                             {"K&assatili", "MenuNKassa", true},
                                                                             {"&Muu kredittili", "MenuNMuu"}},
                                                   [this](int view) { ShowAccount(view); });
    // Created after MenuNayta because it is handed that menu.
    MenuLajittelu = std::make_unique<ReportChoiceMenu>(
        *this, QStringLiteral("&Lajittelu"), "MenuLajittelu",
        std::vector<ReportChoice>{{"&Tositenumerolla", "MenuLTosite"}, {"&Laskunumerolla", "MenuLLaskuno", true}},
        [this](int order) { SortList(order); }, MenuNayta->Menu());
}

TUIR3Ostosuorluet::~TUIR3Ostosuorluet() = default;

void TUIR3Ostosuorluet::ShowAccount(int view) {
    if (!TableForm->Ready)
        return;
    MenuNayta->Check(view);
    // at() throws for a view outside 0 to 6, so an item added to the menu needs its caption in
    // kViewCaptions too.
    const QString caption = QString::fromUtf8(kViewCaptions.at(static_cast<std::size_t>(view)));
    setWindowTitle(view == 0 ? ReportTitle + caption : ReportTitle + QStringLiteral(" - ") + caption);
    // RowFilter takes the view from MenuNayta, so the mark has to be set before this call.
    // Printing then follows the rows left: an account without payments turns it off.
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

void TUIR3Ostosuorluet::SortList(int order) {
    if (!TableForm->Ready)
        return;
    MenuLajittelu->Check(order);
    // Order 0 becomes ReportSort::ByKey and order 1 ReportSort::ByInvoiceNumber; a new item in the
    // menu needs its code in kPaymentSortCodes.
    TableForm->SortBy(kPaymentSortCodes.at(static_cast<std::size_t>(order)));
    // The view stays as it was in the new order.
    ApplyGroupFilter();
}

// Both menus go back to item 0 before the base command runs, so RowFilter does not carry the last
// chosen account over to the new rows. If the window cannot build, the marks and the caption stay
// as they are.
void TUIR3Ostosuorluet::MenuTMuodostaClick() {
    if (CanBuild()) {
        MenuNayta->Check(0);
        MenuLajittelu->Check(0);
        setWindowTitle(ReportTitle + QString::fromUtf8(kViewCaptions[0]));
    }
    TVEK3Rapoform::MenuTMuodostaClick();
}

// The null test covers the time before the constructor has made the menu; the condition is then
// empty. View 0 gives -1, which stands for every payment, view 1 gives code 0 and view 6 gives
// code 5.
ReportCondition TUIR3Ostosuorluet::RowFilter() const {
    // The views are the account codes 0 to 5 in their order.
    return MenuNayta != nullptr ? PaymentAccountCondition(MenuNayta->Current() - 1) : ReportCondition{};
}

} // namespace orvel
