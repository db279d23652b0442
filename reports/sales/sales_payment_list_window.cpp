/*
 * Shows the payments received in a period and lets the user narrow them to one payment account
 * without building again. The checked item of the "&Näytä" menu is the one record of the view:
 * ShowAccount checks it and has the filter applied, and RowFilter turns it back into a condition
 * on the account. A new build first returns to the view of every payment.
 */
#include "reports/sales/sales_payment_list_window.h"

#include "core/bank_accounts.h"
#include "data/reports/payment_list_rows.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& SalesPaymentList() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynsuorluet,
        .objectName = QStringLiteral("TUIR3Myynsuorluet"),
        .title = QStringLiteral("Myyntilaskujen suoritusluettelo : "),
        .helpContext = 3240,
        .exportFile = QStringLiteral("Myyntisuoritusluettelo.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Suoritukset aikavälillä"), .hint = QStringLiteral("Aikaväli")},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("LISTA", "Tositeno", 64),
                C::Right("LASKUNO", "Laskuno", 64),
                C::Left("NIMI", "Laskutusnimi", 197),
                C::Left("LASKUPAIVA", "Kirjauspäivä", 64),
                C::Right("SUMMA1", "Maksettu", 70).Fixed(2).Total().Print(),
                C::Right("SUMMA2", "Kassa-alen.", 65).Fixed(2).Total().Print(),
                C::Right("SUMMA3", "Korko", 65).Fixed(2).Total().Print(),
                C::Right("SUMMA5", "Per.kulu", 65).Fixed(2).Total().Print(),
                C::Right("SUMMA6", "Kurssiero", 65).Fixed(2).Total().Print(),
                C::Right("SUMMA4", "Muusumma", 65).Fixed(2).Total().Print(),
                C::Right("LUKU1", "Muutili", 50).ZeroBlank(0),
                C::Left("TEKSTI1", "Pankkitili", 110),
            },
        .caption = ReportCaption::Title,
    };
    return declaration;
}

// The view's payment-account code; -1 for every payment.
int AccountOfView(int view) {
    // View 0 gives -1, view 1 gives code 0 and view 7 gives code 6.
    return view - 1;
}

} // namespace

TUIR3Myynsuorluet::TUIR3Myynsuorluet(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SalesPaymentList(), std::make_unique<TDR3Myynsuorluet>(older));
    // An item's place in this list is its view number, and through AccountOfView its account code,
    // so the order must follow the codes: a new item in the middle would shift the account of each
    // item after it.
    MenuNayta = std::make_unique<ReportChoiceMenu>(*this, QStringLiteral("&Näytä"), "MenuNayta",
                                                   std::vector<ReportChoice>{{"&Kaikki", "MenuNKaikki"},
                                                                             {"Pankkitili &1", "MenuNPankki1", true},
                                                                             {"Pankkitili &2", "MenuNPankki2"},
                                                                             {"Pankkitili &3", "MenuNPankki3"},
                                                                             {"Pankkitili &4", "MenuNPankki4"},
                                                                             {"K&assatili", "MenuNKassa", true},
                                                                             {"&Luottotappiot", "MenuNLuotto"},
                                                                             {"&Muu debet tili", "MenuNMuu"}},
                                                   [this](int view) { ShowAccount(view); });
}

TUIR3Myynsuorluet::~TUIR3Myynsuorluet() = default;

// Changes the checked view and the title only; it does not apply the filter to rows already in the
// table.
void TUIR3Myynsuorluet::ShowAll() {
    MenuNayta->Check(0);
    setWindowTitle(ReportTitle + QStringLiteral("Kaikki"));
}

void TUIR3Myynsuorluet::ShowAccount(int view) {
    // The views filter whatever the table holds, a finished build or not.
    MenuNayta->Check(view);
    // The item is checked before the filter is applied because RowFilter reads the checked view.
    // View 3 gives code 2 and the caption "Pankkitili " with the account's name; view 5 gives code
    // 4, past the four bank accounts, and the name stands alone.
    const int code = AccountOfView(view);
    QString caption;
    if (code < 0)
        caption = QStringLiteral("Kaikki");
    else if (code <= 3)
        caption = QStringLiteral("Pankkitili ") + GetPaymentAccountName(code, 0);
    else
        caption = GetPaymentAccountName(code, 0);
    setWindowTitle(ReportTitle + caption);
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

// The view goes back to every payment only when a build can start, so a refused one leaves the
// user's view and title alone. The base is called in both cases and must come last, after the view
// is reset.
void TUIR3Myynsuorluet::MenuTMuodostaClick() {
    if (CanBuild())
        ShowAll();
    TVEK3Rapoform::MenuTMuodostaClick();
}

ReportCondition TUIR3Myynsuorluet::RowFilter() const {
    // The menu is still null while the constructor is inside DeclareReport; a filter asked for
    // then is an empty condition.
    return MenuNayta != nullptr ? PaymentAccountCondition(AccountOfView(MenuNayta->Current())) : ReportCondition{};
}

} // namespace orvel
