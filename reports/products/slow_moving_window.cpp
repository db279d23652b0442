/*
 * Declares a report window with a single start date, no columns and no footer, and gives it a
 * plain work table.
 */
#include "reports/products/slow_moving_window.h"

#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// Nothing in the declaration depends on settings, so one static copy, made on the first call,
// serves every window.
const ReportDeclaration& SlowMoving() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuoteepakur,
        .objectName = QStringLiteral("TUIR3Tuoteepakur"),
        .title = QStringLiteral("Epäkurantit tuotteet "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Tuote_epakurantti.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Alkaen päivästä"),
                               .hint = QStringLiteral("Alkupäivä"),
                               .menuText = QStringLiteral("&Alkaen päivästä"),
                               .single = true},
        .customerGroups = false,
        .picks = {},
        .columns = {},
        .caption = ReportCaption::Title,
        .footer = false,
    };
    return declaration;
}

} // namespace

TUIR3Tuoteepakur::TUIR3Tuoteepakur(QWidget* owner) : TVEK3Rapoform(owner) {
    // The unique_ptr passes ownership on to the base; TableForm is a plain pointer and must not be
    // deleted here.
    TableForm = DeclareReport(SlowMoving(), std::make_unique<TDR3Raportti>());
}

} // namespace orvel
