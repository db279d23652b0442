/*
 * Adds two things to the common report window: a choice of which date the period applies to, and a
 * quantity total taken from the data module. The checked radio item goes through Search() into the
 * module just before each build. The module's QuantityTotal comes back the other way, when the
 * footer is drawn. A picked product is the only condition for building.
 */
#include "reports/products/product_purchase_history_window.h"

#include "core/format_masks.h"
#include "core/settings_values.h"
#include "platform/ui/form_building.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace orvel {

namespace {

// Built anew for each window, because the price column takes its decimals from the settings.
ReportDeclaration ProductPurchaseHistory() {
    using C = ReportColumn;
    // The quantity column has no Total; its footer figure comes from GridFormDBGridDrawFooterCell
    // instead.
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Tuoteostohis,
        .objectName = QStringLiteral("TUIR3Tuoteostohis"),
        .title = QStringLiteral("Tuotteen ostohistoria "),
        .helpContext = 4350,
        .exportFile = QStringLiteral("Tuote_ostohistoria.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Ostohist. aikav."),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("A&ikaväli"),
                               .afterPicks = true,
                               .separated = true},
        .customerGroups = false,
        .picks = {ProductPick({.label = QStringLiteral("Tuote"),
                               .hint = QStringLiteral("Tuotteet"),
                               .menuText = QStringLiteral("&Tuote"),
                               .shortcut = QKeySequence(Qt::Key_F5),
                               .fieldName = QStringLiteral("ViewTuote"),
                               .fieldWidth = 300,
                               .buttonName = QStringLiteral("SBTuote"),
                               .commandName = QStringLiteral("MenuVTuote")})},
        .columns =
            {
                C::Left("PAIVA1", "Saap.päivä", 64),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Right("SUMMA1", "Määrä", 80).Fixed(2).Print(),
                C::Left("TEKSTI1", "Yks.", 30),
                C::Right("SUMMA2", "A Hinta", 80).Fixed(Settings().PurchasePriceDecimals),
                C::Left("TEKSTI2", "Alennus", 45),
                C::Right("SUMMA3", "Alv %", 40).Fixed(1),
                C::Left("NIMI", "Toimittaja", 217),
            },
        .caption = ReportCaption::Title,
        .subtitleLabel = QStringLiteral("Tuote"),
        .subtitlePeriod = true,
    };
}

} // namespace

TUIR3Tuoteostohis::TUIR3Tuoteostohis(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(ProductPurchaseHistory(), std::make_unique<TDR3Tuoteostohis>(older));

    // The panel is the parent, so Qt deletes the box together with it.
    RGHaku = new QGroupBox(QStringLiteral("Haetaan"), PanelRapo);
    HakuItems = FillRadioBox(RGHaku, QStringLiteral("RGHaku"),
                             {QStringLiteral("Saapumispäivästä"), QStringLiteral("Laskutuspäivästä")}, this, 2);
    // One item is checked from the start, so the first build has a definite date to go by.
    CheckRadio(HakuItems, PurchaseHistorySearch::kByArrival);
    // Puts the box right after the end date field: a field at index 5 gives position 6. Without an
    // end date field the box goes last. indexOf gives -1 for a widget that is not directly in this
    // layout, which would put the box first, at 0.
    const int after = DateLoppu != nullptr ? PanelRapoLayout->indexOf(DateLoppu) + 1 : PanelRapoLayout->count();
    PanelRapoLayout->insertWidget(after, RGHaku);
}

int TUIR3Tuoteostohis::Search() const {
    // checkedId() is -1 when nothing is checked, so everything except the invoice item counts as
    // arrival.
    return HakuItems->checkedId() == PurchaseHistorySearch::kByInvoice ? PurchaseHistorySearch::kByInvoice
                                                                       : PurchaseHistorySearch::kByArrival;
}

bool TUIR3Tuoteostohis::CanBuild() {
    // An id of 0 stands for no product picked.
    return Picked(0).id != 0;
}

void TUIR3Tuoteostohis::BuildReport() {
    // Copied at every build, so changing the radio item has no effect on rows already listed until
    // the next one.
    TableForm->Search = Search();
    TVEK3Rapoform::BuildReport();
}

QString TUIR3Tuoteostohis::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    // The module's own total is used, not a sum over the grid, and it has two decimals like the
    // column above it. Other fields keep the base's footer text.
    if (field == QLatin1String("SUMMA1"))
        return FormatDecimals(TableForm->QuantityTotal, 2);
    return TVEK3Rapoform::GridFormDBGridDrawFooterCell(column, field);
}

} // namespace orvel
