/*
 * Declares the commission report of one salesperson and fits the general window for a party's
 * invoices to it. The base runs the criteria, the build and the closing of the picker; the
 * overrides here supply the salesperson's name, show the criteria before a build and move the
 * focus afterwards. The declaration is made anew for each window because two column widths depend
 * on a setting.
 */
#include "reports/sales/salesperson_commission_window.h"

#include "core/product_column_widths.h"
#include "core/settings_operating_conditions.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

const QString kCommissionHint = QStringLiteral("Näytä asiakkaat");

// Made for each window: the product columns follow the product-number length.
ReportDeclaration SalespersonCommission() {
    // Read once for each window, so a changed product-number length shows in windows opened later
    // and not in those already open.
    const ProductColumnWidths product = ProductColumnWidthsOf(OperatingConditionGroup().ProductNumberLength);
    // The period is marked afterPicks, since the salesperson is the criterion a build cannot do
    // without. As an example of the unrounded totals, two commissions of 0.004 add up to 0.008 and
    // show as 0.01, although each row shows 0.00.
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Myyjaprov,
        .objectName = QStringLiteral("TUIR3Myyjaprov"),
        .title = QStringLiteral("Myyjän provisiolaskenta "),
        .helpContext = 1890,
        .exportFile = QStringLiteral("Provisio.xls"),
        .width = 626,
        .period = ReportPeriod{.label = QStringLiteral("Provisio aikav."),
                               .hint = kCommissionHint,
                               .menuText = QStringLiteral("&Aikaväli"),
                               .afterPicks = true},
        .customerGroups = false,
        .picks = {ReportPick{.kind = PickerKind::Staff,
                             .label = QStringLiteral("Myyjä"),
                             .hint = kCommissionHint,
                             .menuText = QStringLiteral("&Myyjä"),
                             .shortcut = QKeySequence(Qt::Key_F5),
                             .fieldName = QStringLiteral("ViewNimi"),
                             .fieldWidth = 300,
                             // The list is positioned on the salesperson's code.
                             .idField = QStringLiteral("HENKKUNTAID"),
                             .textField = QStringLiteral("TUNNUS")}},
        // The totals add the amounts as they are stored, not cents first.
        .columns =
            {
                C::Left("LISTA", "Lista", 40),
                C::Left("RIVI", "Rivi", 25),
                C::Left("LASKUNO", "Laskuno", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("NIMI", "Asiakas", 207),
                C::Right("SUMMA1", "Summa", 75).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Right("SUMMA4", "Provisio", 75).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Left("TEKSTI1", "Ryhmä", 40),
                C::Left("TEKSTI2", "Tuotenumero", product.number),
                C::Left("TEKSTI3", "Tuotenimi", product.name),
                C::Right("SUMMA6", "Määrä", 75).Fixed(2),
            },
        .caption = ReportCaption::ForDates,
        .printFontSize = 8,
    };
}

} // namespace

TUIR3Myyjaprov::TUIR3Myyjaprov(QWidget* owner, TVEK1Database* older) : PartyInvoicesWindow(owner) {
    TableForm = DeclareReport(SalespersonCommission(), std::make_unique<TDR3Myyjaprov>(older));
    // Comes after DeclareReport, which brings in the pick and the period that are arranged here.
    ArrangePartyCriteria(QStringLiteral("Myyja"));
}

// The party of this window is a member of staff, so the id is looked up in the staff register.
QString TUIR3Myyjaprov::PartyName(std::int32_t id) const {
    return StaffFullName(id);
}

void TUIR3Myyjaprov::BuildReport() {
    ShowCriteria();
    PartyInvoicesWindow::BuildReport();
}

void TUIR3Myyjaprov::ChildClosed(int code) {
    PartyInvoicesWindow::ChildClosed(code);
    // Ready is read only after the base has handled the closing, so that a report built in that
    // step also gets the focus.
    if (TableForm->Ready)
        GridForm->setFocus();
}

} // namespace orvel
