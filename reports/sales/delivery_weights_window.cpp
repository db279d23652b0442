/*
 * Lists invoiced orders with their weights for a period and puts the number of orders into both
 * the footer and the printed subtitle. FormatSubtitle makes the text for both: the footer asks for
 * the count alone, the print for the count and the period. The rest of the footer is left to the
 * base class.
 */
#include "reports/sales/delivery_weights_window.h"

#include "data/reports/report_criteria.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& DeliveryWeights() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tilauspainot,
        .objectName = QStringLiteral("TUIR3Tilauspainot"),
        .title = QStringLiteral("Myyntitilausten toimituspainot"),
        .helpContext = 0,
        .exportFile = QStringLiteral("Tilausten_toimituspainot.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Myyntitilausten toimituspainot aikavälillä"),
                               .hint = QStringLiteral("Näytä aikaväli"),
                               .menuText = QStringLiteral("Ai&kaväli")},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("LISTA", "Lista", 50),
                C::Left("LASKUNO", "Laskuno", 55),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("NIMI", "Laskutusasiakas", 217),
                // The number of rows, a whole number.
                C::Right("LUKU1", "Rivi lkm", 80).Total(TotalRounding::Unrounded, 0).Print(),
                C::Right("SUMMA1", "Paino kg", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
            },
        .caption = ReportCaption::Title,
    };
    return declaration;
}

} // namespace

TUIR3Tilauspainot::TUIR3Tilauspainot(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(DeliveryWeights(), std::make_unique<TDR3Tilauspainot>(older));
}

// With three rows and withPeriod 0 the result is "Tilauksia 3". With withPeriod 1 and a date range
// the period follows; if DateTo is 0, the text ends in " - " to show an open end. An empty report
// counts as 0 without asking the table for its record count.
QString TUIR3Tilauspainot::FormatSubtitle(int withPeriod) const {
    QString subtitle =
        QStringLiteral("Tilauksia ") + QString::number(IsEmpty() ? 0 : TableForm->VEKTable.RecordCount());
    if (withPeriod == 1 && HasDateRange() == 1) {
        subtitle += QStringLiteral(" aikavälillä : ") + FormatShortDate(DateFrom) + QStringLiteral(" - ");
        if (DateTo != 0)
            subtitle += FormatShortDate(DateTo);
    }
    return subtitle;
}

// DateFrom is tested after ShowCriteria, so the test sees the value as that call leaves it. An end
// date alone is not enough to build.
bool TUIR3Tilauspainot::CanBuild() {
    ShowCriteria();
    return DateFrom != 0;
}

// The order count takes the footer cell of the NIMI column, which has no total declared; the
// totalled columns get their text from the base.
QString TUIR3Tilauspainot::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (field == QLatin1String("NIMI"))
        return FormatSubtitle(0);
    return TVEK3Rapoform::GridFormDBGridDrawFooterCell(column, field);
}

} // namespace orvel
