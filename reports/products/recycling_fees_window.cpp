/*
 * Declares the report of recycling fees per product and ties it to its data module; the rest of
 * the window's behaviour comes from the base class.
 */
#include "reports/products/recycling_fees_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "shell/menus/window_ids.h"

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

// Returned by value and built anew for each window, since two column widths depend on the product
// number length in the settings. A static declaration would keep the widths of the first window
// opened.
ReportDeclaration RecyclingFees() {
    using C = ReportColumn;
    // The name column below gets at least 1 pixel: a computed width of 0 or less becomes 1.
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    return ReportDeclaration{
        .number = ListWindowId::TUIR3Kiermaksu,
        .objectName = QStringLiteral("TUIR3Kiermaksu"),
        .title = QStringLiteral("Kierrätysmaksut : "),
        .helpContext = 5670,
        .exportFile = QStringLiteral("Kierratysmaksut.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikavälillä"), .hint = QStringLiteral("Näytä aikaväli")},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("NIMI", "Tuotenumero", widths.number),
                C::Left("TEKSTI1", "Tuotenimi", std::max(1, widths.name)),
                C::Right("SUMMA1", "Määrä", 80).Fixed(2),
                C::Right("SUMMA2", "Kierrätysmaksu", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Left("VALUUTTA", "Val.", 30),
            },
    };
}

} // namespace

TUIR3Kiermaksu::TUIR3Kiermaksu(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(RecyclingFees(), std::make_unique<TDR3Kiermaksu>(older));
}

} // namespace orvel
