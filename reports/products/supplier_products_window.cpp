/*
 * Sets up the list of products bought from one supplier, with an optional stock group, and handles
 * its row choice and order. The supplier is required for a build, while the group merely adds to
 * the criteria and the printed subtitle. The dialog's item numbers are kept in RowChoice and
 * SortChoice; a changed row choice leads to a new build, a changed order to a re-sort of the rows
 * at hand. While the grid is hidden, the choices are just stored.
 */
#include "reports/products/supplier_products_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "reports/framework/report_picks.h"
#include "reports/products/supplier_products_prompt.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

// The picks in the order of the declaration.
constexpr std::size_t kSupplierPick = 0;
// These numbers index Picked, PickField and SetPicked, so they must change together with the order
// of .picks in the declaration.
constexpr std::size_t kStockGroupPick = 1;

// Built anew for each window because the product column widths and the decimals of the average
// price come from the settings; a static copy would keep the values of the first window.
ReportDeclaration SupplierProducts() {
    using C = ReportColumn;
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Toimtuote,
        .objectName = QStringLiteral("TUIR3Toimtuote"),
        .title = QStringLiteral("Toimittajan tuotteet : "),
        .helpContext = 5570,
        .exportFile = QStringLiteral("Toimittajan_tuotteet.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Tuotteet aikavälillä"),
                               .hint = QStringLiteral("Näytä aikaväli"),
                               .menuText = QStringLiteral("&Aikaväli"),
                               .afterPicks = true,
                               .separated = true},
        .customerGroups = false,
        .picks = {SupplierPick({.label = QStringLiteral("Toimittaja"),
                                .hint = QStringLiteral("Näytä toimittajat"),
                                .menuText = QStringLiteral("&Toimittaja"),
                                .shortcut = QKeySequence(Qt::Key_F5),
                                .fieldName = QStringLiteral("ViewNimi"),
                                .fieldWidth = 200,
                                .buttonName = QStringLiteral("SBToimittaja"),
                                .commandName = QStringLiteral("MenuVToimitta")}),
                  ProductGroupPick({.label = QStringLiteral("Varastoryhmä"),
                                    .hint = QStringLiteral("Varastoryhmät"),
                                    .menuText = QStringLiteral("&Varastoryhmä"),
                                    .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F5),
                                    .fieldName = QStringLiteral("ViewRyhma"),
                                    .fieldWidth = 200,
                                    .buttonName = QStringLiteral("SBRyhma"),
                                    .commandName = QStringLiteral("MenuVRyhma")})},
        .columns =
            {
                C::Left("NIMI", "Tuotenumero", widths.number),
                C::Left("TEKSTI1", "Tuotenimi", std::max(1, widths.name)),
                C::Right("SUMMA1", "Määrä", 70).Fixed(2),
                C::Right("SUMMA3", "Keskihinta", 70).Fixed(Settings().PurchasePriceDecimals),
                C::Right("SUMMA4", "Yhteensä", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Left("VALUUTTA", "Val.", 30),
                C::Right("SUMMA6", "Alv %", 35).Fixed(1),
            },
        .caption = ReportCaption::Pick,
    };
}

} // namespace

TUIR3Toimtuote::TUIR3Toimtuote(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SupplierProducts(), std::make_unique<TDR3Toimtuote>(older));

    SBTuoteryhmaPois = new QToolButton(PanelRapo);
    SBTuoteryhmaPois->setObjectName(QStringLiteral("SBTuoteryhmaPois"));
    SBTuoteryhmaPois->setToolTip(QStringLiteral("Varastoryhmä pois"));
    SBTuoteryhmaPois->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Puts the button directly after the stock group's field, so it has to come after
    // DeclareReport, which sets up the fields of the picks. For a widget that is not in the layout
    // indexOf gives -1, and the button would land at position 0.
    PanelRapoLayout->insertWidget(PanelRapoLayout->indexOf(PickField(kStockGroupPick)) + 1, SBTuoteryhmaPois);
    connect(SBTuoteryhmaPois, &QToolButton::clicked, this, [this] { SBTuoteryhmaPoisClick(); });

    MenuLajittelu = AddSortAction("MenuLajittelu", [this] { MenuLajitteluClick(); });
}

QString TUIR3Toimtuote::GroupSubtitle() const {
    const PickedParty& group = Picked(kStockGroupPick);
    // The key, not the text, tells whether a group is chosen. The closing space parts the group
    // from the date range that PrintSubtitle appends: a group "A" gives "Tuoteryhmä : A " and then
    // the dates.
    if (group.key.isEmpty())
        return {};
    return QStringLiteral("Tuoteryhmä : ") + group.text + QStringLiteral(" ");
}

bool TUIR3Toimtuote::CanBuild() {
    // An id of 0 means that no supplier is picked; the stock group plays no part in this test.
    return Picked(kSupplierPick).id != 0;
}

void TUIR3Toimtuote::BuildReport() {
    // The module works from its own copy of the row choice, so the copy is refreshed before the
    // base build starts.
    TableForm->RowChoice = RowChoice;
    TVEK3Rapoform::BuildReport();
}

QString TUIR3Toimtuote::PrintSubtitle() const {
    return GroupSubtitle() + FormatDateRange(true);
}

void TUIR3Toimtuote::SBTuoteryhmaPoisClick() {
    // An empty PickedParty has the empty key that GroupSubtitle takes as no group, so the group
    // also drops out of the subtitle.
    SetPicked(kStockGroupPick, PickedParty{});
}

void TUIR3Toimtuote::MenuLajitteluClick() {
    auto prompt = std::make_unique<TUIP3ToimtuoteLaj>(this);
    // The dialog opens on the choices in force, so OK without a change leaves both comparisons
    // below false and the rows untouched.
    prompt->SetRowChoice(RowChoice);
    prompt->SetSortChoice(SortChoice);
    if (prompt->exec() != QDialog::Accepted)
        return;
    const int rows = prompt->RowChoice();
    const int sort = prompt->SortChoice();
    // Both comparisons come before the new values are stored, since they need the old ones.
    const bool rowsChanged = rows != RowChoice;
    const bool sortChanged = sort != SortChoice;
    RowChoice = rows;
    SortChoice = sort;
    // The choices are already stored here, so a later build uses them even though nothing is
    // redone now.
    if (!GridForm->isVisible())
        return;
    // The row choice decides which rows are read and how they are grouped, so sorting cannot stand
    // in for a build. When both choices changed, the build runs alone, with the new SortChoice
    // already stored.
    if (rowsChanged) {
        MenuTMuodostaClick();
    } else if (sortChanged) {
        ResortRows(SortCode());
    }
}

} // namespace orvel
