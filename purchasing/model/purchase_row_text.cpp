/*
 * Builds the fixed-pitch lines of a row table. The caller reads the layout from the settings and
 * passes it to both the heading and the row text, which line up only when both get the same
 * layout.
 */
#include "purchasing/model/purchase_row_text.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/purchases/purchase_row_record.h"

namespace orvel {

namespace {

// Cuts as well as pads, so a long name cannot push the columns after it to the right.
QString Fitted(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString AmountColumn(double value, int decimals) {
    // The test uses the decimals shown, so a value that would print as 0.00 leaves ten blanks and
    // the column keeps its width.
    if (IsZeroAt(value, decimals))
        return QString(10, QLatin1Char(' '));
    return QString::asprintf("%10.*f", decimals, value);
}

} // namespace

PurchaseRowTextLayout CurrentPurchaseRowTextLayout() {
    const OperatingConditionSettings& conditions = OperatingConditionGroup();
    return {conditions.ProductNumberLength, conditions.ProductNameLength, conditions.PurchasePriceDecimals};
}

QString PurchaseRowsHeading(const PurchaseRowTextLayout& layout) {
    QString heading = QStringLiteral("Ryhmä Tuotenumero");
    // The 7 is the blank, the group's four characters and the blanks on either side of the number.
    heading = heading.leftJustified(layout.productNumberLength + 7, QLatin1Char(' '));
    heading += QStringLiteral("Tuotenimi");
    heading = heading.leftJustified(57, QLatin1Char(' '));
    heading += QStringLiteral("    Määrä           Hinta  Alen");
    return heading;
}

QString PurchaseRowText(const COB1Ostorivi& row, const PurchaseRowTextLayout& layout) {
    if (row.IsComment)
        return QLatin1Char(' ') + row.CommentText;
    const QChar blank(QLatin1Char(' '));
    return blank + Fitted(row.Ryhma, 4) + blank + Fitted(row.Tuotenumero, layout.productNumberLength) + blank +
           Fitted(row.Tuotenimi, layout.productNameLength) + blank + AmountColumn(row.Maara, 2) + blank +
           Fitted(row.Yksikko, 4) + blank + AmountColumn(row.Hinta, layout.priceDecimals) + blank +
           Fitted(row.Alennus, 5);
}

} // namespace orvel
