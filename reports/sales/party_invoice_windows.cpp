/*
 * Declares three lists, a customer's invoices, a salesperson's invoices and a salesperson's
 * customers, and handles the criteria they share. Each constructor calls DeclareReport first and
 * ArrangePartyCriteria after it, because the second looks up the button and the command by object
 * name. The picked id is turned into a name by PartyName and put in the first pick field, from
 * which the customer caption and the salesperson subtitle are then read. A party is enough to
 * build; the period is not tested.
 */
#include "reports/sales/party_invoice_windows.h"

#include "core/format_masks.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_naming.h"
#include "data/registers/register_lookups.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace orvel {

namespace {

using C = ReportColumn;

// The names and keys the three lists share.
const QString kPeriodHint = QStringLiteral("Näytä asiakkaat");
// ArrangePartyCriteria searches for "SB" and "MenuV" followed by this name, so the picks and that
// search must use the same constant.
const QString kPartyField = QStringLiteral("ViewNimi");
constexpr int kPartyFieldWidth = 300; // pixels: 60 characters of the 8-point font's narrow letters

// The text field here is a sort key, not the name to show; ShowCriteria overwrites the field with
// the result of PartyName.
ReportPick InvoiceCustomerPick() {
    return ReportPick{.kind = PickerKind::Customer,
                      .label = QStringLiteral("Asiakas"),
                      .hint = kPeriodHint,
                      .menuText = QStringLiteral("&Asiakas"),
                      .shortcut = QKeySequence(Qt::Key_F5),
                      .fieldName = kPartyField,
                      .fieldWidth = kPartyFieldWidth,
                      // The list is positioned on the customer's sort key.
                      .idField = QStringLiteral("SIDOSID"),
                      .textField = QStringLiteral("AAKKOSID"),
                      .flag = 1};
}

// Serves both salesperson lists. It has the same field name as the customer pick, which lets one
// ArrangePartyCriteria handle all three windows.
ReportPick SalespersonPick() {
    return ReportPick{.kind = PickerKind::Staff,
                      .label = QStringLiteral("Myyjä"),
                      .hint = kPeriodHint,
                      .menuText = QStringLiteral("&Myyjä"),
                      .shortcut = QKeySequence(Qt::Key_F5),
                      .fieldName = kPartyField,
                      .fieldWidth = kPartyFieldWidth,
                      // The list is positioned on the salesperson's code.
                      .idField = QStringLiteral("HENKKUNTAID"),
                      .textField = QStringLiteral("TUNNUS")};
}

// The footer per cent is taken from the two totals, not averaged over the rows. Invoices of 100
// with margin 50 and of 900 with margin 90 show 50 and 10 per cent on their rows, but the footer
// shows 140 of 1000, 14.0.
const ReportDeclaration& CustomerInvoices() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiaklasku,
        .objectName = QStringLiteral("TUIR3Asiaklasku"),
        .title = QStringLiteral("Asiakkaan laskut : "),
        .helpContext = 4430,
        .exportFile = QStringLiteral("Asiakkaan_laskut.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Laskut aikavälillä"),
                               .hint = kPeriodHint,
                               .menuText = QStringLiteral("Ai&kaväli")},
        .customerGroups = false,
        .picks = {InvoiceCustomerPick()},
        .focusGridAfterPicker = true,
        .columns =
            {
                C::Right("LASKUNO", "Laskuno", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("NIMI", "Toimitusasiakas", 217),
                C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA2", "Kate %", 50).Fixed(1).FooterPercent("SUMMA1", "LASKUSUMMA", 1),
                C::Left("VALUUTTA", "Val.", 30),
            },
    };
    return declaration;
}

// Both totals lack Print(), which is what keeps them off the printout; the other two lists have it
// on their totals.
const ReportDeclaration& SalespersonInvoices() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyjalasku,
        .objectName = QStringLiteral("TUIR3Myyjalasku"),
        .title = QStringLiteral("Myyjän laskut "),
        .helpContext = 4520,
        .exportFile = QStringLiteral("Myyjän_laskut.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Laskut aikav."),
                               .hint = kPeriodHint,
                               .menuText = QStringLiteral("Aikaväli")},
        .customerGroups = false,
        .picks = {SalespersonPick()},
        .columns =
            {
                C::Left("LASKUNO", "Laskuno", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("NIMI", "Asiakas", 217),
                C::Right("LASKUSUMMA", "Laskusumma", 90).Fixed(2).Total(),
                C::Right("SUMMA1", "Kate", 90).Fixed(2).Total(),
            },
        .caption = ReportCaption::ForPeriod,
    };
    return declaration;
}

// No caption kind is declared here, unlike in SalespersonInvoices; MenuTMuodostaClick sets the
// period caption when the build command is used.
const ReportDeclaration& SalespersonCustomers() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyjaasiakas,
        .objectName = QStringLiteral("TUIR3Myyjaasiakas"),
        .title = QStringLiteral("Myyjän asiakkaat"),
        .helpContext = 4510,
        .exportFile = QStringLiteral("Myyjän_asiakkaat.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Asiakkaat aikav."),
                               .hint = kPeriodHint,
                               .menuText = QStringLiteral("&Aikaväli")},
        .customerGroups = false,
        .picks = {SalespersonPick()},
        .columns =
            {
                C::Left("NIMI", "Asiakas", 217),
                C::Right("LASKUSUMMA", "Laskusumma", 90).Fixed(2).Total().Print(),
                C::Right("SUMMA1", "Kate", 80).Fixed(2).Total().Print(),
                // The number of invoices, a whole number.
                C::Right("LUKU1", "Lasku kpl", 55).Total(TotalRounding::Unrounded, 0).Print(),
            },
    };
    return declaration;
}

} // namespace

// The name goes into the field before the caption is made, because the customer window's
// CriteriaCaption reads that field. In the other order the caption would show the previous
// customer.
void PartyInvoicesWindow::ShowCriteria() {
    PickField(0)->setText(PartyName(Picked(0).id));
    setWindowTitle(CriteriaCaption());
    ShowPeriodFields();
}

// With "Asiakas", SBViewNimi becomes SBAsiakas and MenuVViewNimi becomes MenuVAsiakas. Code that
// looks these objects up by name must use the new names from here on.
void PartyInvoicesWindow::ArrangePartyCriteria(const QString& party) {
    if (auto* button = findChild<QToolButton*>(QStringLiteral("SB") + kPartyField))
        button->setObjectName(QStringLiteral("SB") + party);
    QAction* command = findChild<QAction*>(QStringLiteral("MenuV") + kPartyField);
    if (command == nullptr)
        return;
    command->setObjectName(QStringLiteral("MenuV") + party);
    // Taking the command off the menu does not delete it. It has to be off before the first action
    // is looked up, or it could be inserted before itself.
    MenuValitse->removeAction(command);
    auto* separator = new QAction(MenuValitse);
    separator->setSeparator(true);
    // In an otherwise empty menu this is null, and insertActions then appends the command and the
    // separator.
    QAction* first = MenuValitse->actions().isEmpty() ? nullptr : MenuValitse->actions().constFirst();
    MenuValitse->insertActions(first, {command, separator});
}

// Id 0 stands for no party picked. The dates are left out of the test on purpose of the rule that
// an open period is allowed.
bool PartyInvoicesWindow::CanBuild() {
    return Picked(0).id != 0;
}

// Takes the name from the field, so ShowCriteria must have run since the last pick for the print
// to name the right salesperson.
QString PartyInvoicesWindow::SalespersonSubtitle() const {
    return QStringLiteral("Myyjä : ") + PickField(0)->text();
}

TUIR3Asiaklasku::TUIR3Asiaklasku(QWidget* owner, TVEK1Database* older) : PartyInvoicesWindow(owner) {
    // The data module is handed over to the base; TableForm only points to it and must not be
    // deleted here.
    TableForm = DeclareReport(CustomerInvoices(), std::make_unique<TDR3Asiaklasku>(older));
    ArrangePartyCriteria(QStringLiteral("Asiakas"));
}

QString TUIR3Asiaklasku::PartyName(std::int32_t id) const {
    // Nothing is picked yet, so the register is not read and the field becomes empty.
    if (id == 0)
        return {};
    const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0);
    return FormatPartyName(customer.get());
}

QString TUIR3Asiaklasku::CriteriaCaption() const {
    return ReportTitle + PickField(0)->text();
}

TUIR3Myyjalasku::TUIR3Myyjalasku(QWidget* owner, TVEK1Database* older) : PartyInvoicesWindow(owner) {
    TableForm = DeclareReport(SalespersonInvoices(), std::make_unique<TDR3Myyjalasku>(older));
    ArrangePartyCriteria(QStringLiteral("Myyja"));
}

QString TUIR3Myyjalasku::PartyName(std::int32_t id) const {
    return StaffFullName(id);
}

// ShowCriteria also rewrites the name field, so the print subtitle matches the salesperson whose
// rows are built.
void TUIR3Myyjalasku::BuildReport() {
    ShowCriteria();
    PartyInvoicesWindow::BuildReport();
}

void TUIR3Myyjalasku::ChildClosed(int code) {
    PartyInvoicesWindow::ChildClosed(code);
    // Ready is tested after the base has handled the closed window, so it reflects whatever that
    // handling left. The customer list declares focusGridAfterPicker instead of overriding this.
    if (TableForm->Ready)
        GridForm->setFocus();
}

TUIR3Myyjaasiakas::TUIR3Myyjaasiakas(QWidget* owner, TVEK1Database* older) : PartyInvoicesWindow(owner) {
    TableForm = DeclareReport(SalespersonCustomers(), std::make_unique<TDR3Myyjaasiakas>(older));
    ArrangePartyCriteria(QStringLiteral("Myyja"));
}

QString TUIR3Myyjaasiakas::PartyName(std::int32_t id) const {
    return StaffFullName(id);
}

void TUIR3Myyjaasiakas::MenuTMuodostaClick() {
    // Set before the base checks anything, so the caption changes even when no salesperson is
    // picked. A later ShowCriteria sets it from CriteriaCaption again.
    setWindowTitle(CaptionIn(ReportCaption::ForPeriod));
    PartyInvoicesWindow::MenuTMuodostaClick();
}

} // namespace orvel
