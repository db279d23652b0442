/*
 * Shows one customer's monthly sales and is driven from outside, not by criteria of its own. A
 * caller hands over a customer; the window keeps only the two record ids and starts the build
 * itself. The building_ flag is true just for that call, which is why the ordinary build command
 * has no effect at other times. After the build the cursor is moved to the last row.
 */
#include "reports/sales/customer_months_window.h"

#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "shell/menus/window_ids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& CustomerMonths() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiakmyyn12,
        .objectName = QStringLiteral("TUIR3Asiakmyyn12"),
        .title = QStringLiteral("Asiakkaan vuosimyynti "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Asiakas_myynti_12_kk.xls"),
        .width = 0,
        .period = std::nullopt,
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("LISTA", "Vuosi", 72),
                C::Left("RIVI", "Kk", 72),
                C::Right("LASKUSUMMA", "Myynti", 120).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Right("VALUUTTA", "Valuutta", 62),
            },
    };
    return declaration;
}

} // namespace

TUIR3Asiakmyyn12::TUIR3Asiakmyyn12(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(CustomerMonths(), std::make_unique<TDR3Asiakmyyn12>(older));
    auto* label = new QLabel(QStringLiteral("Asiakas"), PanelRapo);
    label->setObjectName(QStringLiteral("LblAsiakas"));
    ViewNimi = new QLineEdit(PanelRapo);
    ViewNimi->setObjectName(QStringLiteral("ViewNimi"));
    ViewNimi->setEnabled(false);
    ViewNimi->setMaxLength(60);
    // Room for 60 average characters plus 8 pixels: at an average of 6 pixels the field is 368
    // wide.
    ViewNimi->setFixedWidth(ViewNimi->fontMetrics().averageCharWidth() * 60 + 8);
    PanelRapoLayout->addWidget(label);
    PanelRapoLayout->addWidget(ViewNimi);
    PanelRapoLayout->addStretch();
}

// Only the name and the ids are taken, so the customer need not outlive the call. The ids must be
// set before the build command, because BuildReport reads them. The rollback sets building_ back
// even if the build throws.
void TUIR3Asiakmyyn12::ShowForCustomer(const DO3Sidosdet& customer) {
    ViewNimi->setText(FormatPartyName(&customer));
    partyId_ = customer.RecordId;
    invoicingPartyId_ = DO3Sidosdet::GetRefId(customer.InvoicingParty.get());
    const QScopedValueRollback<bool> building(building_, true);
    MenuTMuodostaClick();
}

// A null customer is ignored, and the view keeps showing the previous one.
void TUIR3Asiakmyyn12::ShowCustomer(DO3Asiakas* customer) {
    if (customer != nullptr)
        ShowForCustomer(*customer);
}

// Builds a stand-alone customer holding just the ids, since the original object may be gone. An
// invoicing id of 0 means that no invoicing party is attached.
void TUIR3Asiakmyyn12::BuildReport() {
    DO3Sidosdet customer;
    customer.RecordId = partyId_;
    if (invoicingPartyId_ != 0) {
        customer.InvoicingParty = std::make_unique<DO3Sidosdet>();
        customer.InvoicingParty->RecordId = invoicingPartyId_;
    }
    TableForm->Build(customer, Today.isValid() ? Today : QDate::currentDate());
}

void TUIR3Asiakmyyn12::ShowResults() {
    TVEK3Rapoform::ShowResults();
    // The cursor is moved only when there are rows to move to; an unfinished or empty result is
    // left as the base showed it.
    if (TableForm->Ready && !TableForm->IsEmpty()) {
        TableForm->VEKTable.Last();
        GridForm->FollowCursor();
    }
}

QString TUIR3Asiakmyyn12::PrintSubtitle() const {
    return QStringLiteral("Asiakas : ") + ViewNimi->text();
}

} // namespace orvel
