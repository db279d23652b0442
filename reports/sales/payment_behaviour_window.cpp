#include "reports/sales/payment_behaviour_window.h"

#include "core/format_masks.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "parties/mailing/picked_rows.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kCustomerHint = QStringLiteral("Näytä asiakkaat");
// Pixels of the customer's name field: 60 characters of the 8-point font's narrow letters.
constexpr int kNameFieldWidth = 300;
// Pixels of a date column where the form keeps the grid's default width, that
// of a date field at the 8-point font; DateWide keeps the whole date showing
// in a wider font.
constexpr int kDateColumnWidth = 64;

// The declaration with the customer's pick: the picker is positioned on the
// customer's sort key (AAKKOSID, the pick's text), while the window shows the
// display name that read passes to named.
ReportDeclaration PaymentBehaviour(std::function<void(const QString&)> named) {
    ReportPick customer{.kind = PickerKind::Customer,
                        .label = QStringLiteral("Asiakas"),
                        .hint = kCustomerHint,
                        .menuText = QStringLiteral("&Asiakas"),
                        .shortcut = QKeySequence(Qt::Key_F5),
                        .fieldName = QStringLiteral("ViewNimi"),
                        .fieldWidth = kNameFieldWidth,
                        .buttonName = QStringLiteral("SBAsiakas"),
                        .commandName = QStringLiteral("MenuVAsiakas"),
                        .flag = 1};
    customer.read = [named = std::move(named)](QWidget* picker) {
        const PickedRow row = CurrentRowOfPicker(picker);
        const std::unique_ptr<DO3Asiakas> chosen =
            row.valid ? CDAO3Asiakas::FindById(row.Integer(QStringLiteral("SIDOSID")), 0) : nullptr;
        if (!chosen)
            return PickedParty{};
        named(FormatPartyName(chosen.get()));
        return PickedParty{chosen->RecordId, chosen->AAKKOSID, {}};
    };
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Asiakmakayt,
        .objectName = QStringLiteral("TUIR3Asiakmakayt"),
        .title = QStringLiteral("Asiakkaan maksukäyttäytyminen : "),
        .helpContext = 4910,
        .exportFile = QStringLiteral("AsiakMaksuKayt.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikaväli"),
                               .hint = kCustomerHint,
                               .menuText = QStringLiteral("Ai&kaväli"),
                               .afterPicks = true,
                               .separated = true},
        .customerGroups = false,
        .picks = {std::move(customer)},
        // Cells align as their values do; the captions as the form sets them.
        .columns =
            {
                C::Right("LASKUNO", "Laskuno", 100),
                C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2),
                C::Left("VALUUTTA", "Val.", 30).TitleOnly(),
                C::Right("SUMMA1", "Maksettu", 80).Fixed(2),
                C::Left("TEKSTI1", "Val.", 30).TitleOnly(),
                C::Left("LASKUPAIVA", "Eräpäivä", kDateColumnWidth).TitleOnly().DateWide(),
                C::Left("PAIVA1", "Maksupäivä", kDateColumnWidth).TitleOnly().DateWide(),
                C::Right("LUKU1", "+ / -", 50).FooterAverage(TotalRounding::Unrounded, 1),
            },
        .footerLabel = QStringLiteral("Keskimäärin +/- pv."),
        .subtitleLabel = QStringLiteral("Asiakas"),
    };
}

} // namespace

TUIR3Asiakmakayt::TUIR3Asiakmakayt(QWidget* owner, int full, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(PaymentBehaviour([this](const QString& name) { customerName_ = name; }),
                              std::make_unique<TDR3Asiakmakayt>(older));
    ViewNimi = PickField(0);
    ViewNimi->setMaxLength(60);
    SBAsiakas = findChild<QToolButton*>(QStringLiteral("SBAsiakas"));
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
    customerName_ = FormatPartyName(&customer);
    SetPicked(0, PickedParty{customer.RecordId, customer.AAKKOSID, {}});
    if (!shown || builds_ == before)
        MenuTMuodostaClick();
}

void TUIR3Asiakmakayt::ShowCustomer(DO3Asiakas* customer) {
    if (customer != nullptr)
        ShowForCustomer(*customer);
}

void TUIR3Asiakmakayt::ShowCriteria() {
    TVEK3Rapoform::ShowCriteria();
    ViewNimi->setText(customerName_);
}

void TUIR3Asiakmakayt::BuildReport() {
    ++builds_;
    TVEK3Rapoform::BuildReport();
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
