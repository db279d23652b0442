#include "reports/sales/payment_behaviour_window.h"

#include "core/format_masks.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kCustomerHint = QStringLiteral("Näytä asiakkaat");
// Pixels of the customer's name field: 60 characters of the 8-point font's narrow letters.
constexpr int kNameFieldWidth = 300;
// Pixels of a date column where the form keeps the grid's default width.
constexpr int kDateColumnWidth = 64;

const ReportDeclaration& PaymentBehaviour() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiakmakayt,
        .objectName = QStringLiteral("TUIR3Asiakmakayt"),
        .title = QStringLiteral("Asiakkaan maksukäyttäytyminen : "),
        .helpContext = 4910,
        .exportFile = QStringLiteral("AsiakMaksuKayt.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikaväli"),
                               .hint = kCustomerHint,
                               .menuText = QStringLiteral("Ai&kaväli"),
                               .afterPicks = true},
        .customerGroups = false,
        .picks = {CustomerPick(ReportPick{.label = QStringLiteral("Asiakas"),
                                          .hint = kCustomerHint,
                                          .menuText = QStringLiteral("&Asiakas"),
                                          .shortcut = QKeySequence(Qt::Key_F5),
                                          .fieldName = QStringLiteral("ViewNimi"),
                                          .fieldWidth = kNameFieldWidth,
                                          .buttonName = QStringLiteral("SBAsiakas"),
                                          .commandName = QStringLiteral("MenuVAsiakas")})},
        // Cells align as their values do; the captions as the form sets them.
        .columns =
            {
                C::Right("LASKUNO", "Laskuno", 100),
                C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2),
                C::Left("VALUUTTA", "Val.", 30).TitleOnly(),
                C::Right("SUMMA1", "Maksettu", 80).Fixed(2),
                C::Left("TEKSTI1", "Val.", 30).TitleOnly(),
                C::Left("LASKUPAIVA", "Eräpäivä", kDateColumnWidth).TitleOnly(),
                C::Left("PAIVA1", "Maksupäivä", kDateColumnWidth).TitleOnly(),
                C::Right("LUKU1", "+ / -", 50),
            },
    };
    return declaration;
}

} // namespace

TUIR3Asiakmakayt::TUIR3Asiakmakayt(QWidget* owner, int full, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(PaymentBehaviour(), std::make_unique<TDR3Asiakmakayt>(older));
    ViewNimi = PickField(0);
    ViewNimi->setMaxLength(60);
    SBAsiakas = findChild<QToolButton*>(QStringLiteral("SBAsiakas"));
    // "&Asiakas" (F5), a separator, then the period (Shift+F5).
    auto* separator = new QAction(MenuValitse);
    separator->setSeparator(true);
    MenuValitse->insertAction(MenuVAikavali, separator);
    if (full == 0) {
        // Opened for another window's customer: only the period can change.
        MenuTMuodosta->setEnabled(false);
        MenuTMuodosta->setVisible(false);
        MenuTN2->setVisible(false);
        MenuValitse->setEnabled(false);
        MenuValitse->menuAction()->setVisible(false);
        if (SBAsiakas != nullptr)
            SBAsiakas->setVisible(false);
    }
}

void TUIR3Asiakmakayt::ShowForCustomer(const DO3Sidosdet& customer) {
    const bool shown = GridForm->isVisible();
    const std::int64_t before = builds_;
    SetPicked(0, PickedParty{customer.RecordId, FormatPartyName(&customer), {}});
    if (!shown || builds_ == before)
        MenuTMuodostaClick();
}

void TUIR3Asiakmakayt::ShowCustomer(DO3Asiakas* customer) {
    if (customer != nullptr)
        ShowForCustomer(*customer);
}

void TUIR3Asiakmakayt::BuildReport() {
    ++builds_;
    TVEK3Rapoform::BuildReport();
}

QString TUIR3Asiakmakayt::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Keskimäärin +/- pv.");
    if (field == QLatin1String("LUKU1"))
        return FormatDecimals(TableForm->AverageDays, 1);
    return {};
}

QString TUIR3Asiakmakayt::PrintSubtitle() const {
    return QStringLiteral("Asiakas : ") + ViewNimi->text();
}

void TUIR3Asiakmakayt::PickAccepted(int code) {
    const std::int64_t before = builds_;
    TVEK3Rapoform::PickAccepted(code);
    if (builds_ == before)
        MenuTMuodostaClick();
}

void TUIR3Asiakmakayt::ChildClosed(int code) {
    TVEK3Rapoform::ChildClosed(code);
    GridForm->setFocus();
}

} // namespace orvel
