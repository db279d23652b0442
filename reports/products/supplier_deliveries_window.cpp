/*
 * Sets up the list of a supplier's open deliveries and handles its period, row choice and order.
 * The three act at different depths: a changed row choice needs a new build, a changed order
 * re-sorts the built rows, and a changed period refilters them. RowChoice and SortChoice hold the
 * dialog's item numbers between its showings and are turned into the data module's values when
 * used. While the grid is hidden, new choices are just stored.
 */
#include "reports/products/supplier_deliveries_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "reports/framework/order_backlog_prompts.h"
#include "reports/framework/report_column_state.h"
#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

#include <QAction>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

using C = ReportColumn;

// The declaration is static and shared, so the product number and name widths of 167 are starting
// values; ShowResults replaces them from the current settings.
const ReportDeclaration& SupplierDeliveries() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Toimtilkan,
        .objectName = QStringLiteral("TUIR3Toimtilkan"),
        .title = QStringLiteral("Toimittajan avoimet toimitukset : "),
        .helpContext = 5690,
        .exportFile = QStringLiteral("Toimittajan_avoimet.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Toimitukset aikavälillä"),
                               .hint = QStringLiteral("Näytä aikaväli"),
                               .menuText = QStringLiteral("&Aikaväli"),
                               .afterPicks = true,
                               .need = PeriodNeed::Nothing},
        .customerGroups = false,
        .picks = {SupplierPick({.label = QStringLiteral("Toimittaja"),
                                .hint = QStringLiteral("Näytä toimittajat"),
                                .menuText = QStringLiteral("&Toimittaja"),
                                .shortcut = QKeySequence(Qt::Key_F5),
                                .fieldName = QStringLiteral("ViewNimi"),
                                .fieldWidth = 400,
                                .buttonName = QStringLiteral("SBToimittaja"),
                                .commandName = QStringLiteral("MenuVToimitta")})},
        .columns =
            {
                C::Left("NIMI", "Tuotenumero", 167),
                C::Left("TEKSTI1", "Tuotenimi", 167),
                C::Right("SUMMA1", "Määrä", 80).Fixed(2),
                C::Left("LASKUPAIVA", "Toim.päivä", 64),
                C::Left("TEKSTI2", "Tila", 100),
            },
        .caption = ReportCaption::Pick,
        .footer = false,
    };
    return declaration;
}

} // namespace

TUIR3Toimtilkan::TUIR3Toimtilkan(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(SupplierDeliveries(), std::make_unique<TDR3Toimtilkan>(older));

    MenuLajittelu = AddSortAction("MenuLajittelu", [this] { MenuLajitteluClick(); });
}

int TUIR3Toimtilkan::SortCode() const {
    // SortChoice is an item number of the dialog, not a ReportSort code, and must pass through
    // here before it reaches SortBy.
    return BacklogSortCode(BacklogSortList::SupplierDeliveries, SortChoice);
}

void TUIR3Toimtilkan::BuildReport() {
    // The module has its own copy of the row choice, so it is set before the base build reads the
    // rows.
    TableForm->RowChoice = ProductRowChoiceOf(RowChoice);
    TVEK3Rapoform::BuildReport();
}

ReportCondition TUIR3Toimtilkan::RowFilter() const {
    // Built from the dates at the time of the call, which is why a new period needs no new rows.
    return ReportCondition{FormatDateRange(false), TDR3Toimtilkan::DeliveryDateCondition(DateFrom, DateTo)};
}

void TUIR3Toimtilkan::ShowResults() {
    // The base goes first, so the widths set below are the ones that remain. A name width of 0 or
    // less hides the name column, and the column still gets a valid width of 1.
    TVEK3Rapoform::ShowResults();
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    ApplyReportColumnStates(
        *this, {{.field = QStringLiteral("NIMI"), .pixels = widths.number},
                {.field = QStringLiteral("TEKSTI1"), .pixels = std::max(1, widths.name), .hidden = widths.name <= 0}});
}

void TUIR3Toimtilkan::MenuVAikavaliClick() {
    AskDateRange();
    // Without a shown, finished build there is nothing to refilter; the dates stay in the window,
    // where RowFilter reads them.
    if (!GridForm->isVisible() || !TableForm->Ready)
        return;
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

void TUIR3Toimtilkan::MenuLajitteluClick() {
    auto prompt = std::make_unique<TUIP3ToimtilkanLaj>(this);
    prompt->SetProductRowItem(RowChoice);
    prompt->SetSortItem(SortChoice);
    if (prompt->exec() != QDialog::Accepted)
        return;
    // No selected item is reported as a negative number, which max turns into item 0, so the
    // stored choices stay valid item numbers.
    const int rowChoice = std::max(0, prompt->ProductRowItem());
    const int sortChoice = std::max(0, prompt->SortItem());
    prompt.reset();
    // Compared before the new values are stored; afterwards both tests would be false.
    const bool rebuild = rowChoice != RowChoice;
    const bool resort = sortChoice != SortChoice;
    RowChoice = rowChoice;
    SortChoice = sortChoice;
    if (!GridForm->isVisible())
        return;
    // A changed row choice wins over a changed order. Going from rows 0 and order 2 to rows 1 and
    // order 0 runs one build and no separate sort.
    if (rebuild) {
        MenuTMuodostaClick();
    } else if (resort) {
        TableForm->SortBy(SortCode());
        // The sort is followed by the filter again, so the re-sorted rows stay within the chosen
        // period.
        ApplyGroupFilter();
    }
}

} // namespace orvel
