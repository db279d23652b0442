/*
 * Turns a document row into one line of fixed-pitch text and builds the heading that stands above
 * such lines. OrderRowText copies a sales row into RowTextValues and DocumentRowText lays it out,
 * so other documents can use the same line. The heading's padding is tied to the row's column
 * widths, so a change to one has to be matched in the other.
 */
#include "sales_windows/order_window/order_row_text.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "sales/model/sales_row.h"

namespace orvel {

namespace {

constexpr int kNumberWidth = 10;
constexpr int kGroupWidth = 4;
constexpr int kUnitWidth = 4;
constexpr int kDiscountWidth = 5;

// The product number field is 177 pixels wide for 24 characters.
constexpr int kDefaultNumberLength = 24;
constexpr int kDefaultNumberPixels = 177;
constexpr int kNarrowestNumberPixels = 92;

} // namespace

OrderRowLayout CurrentOrderRowLayout() {
    const SettingsValues& settings = Settings();
    return {settings.ProductNumberLength, settings.ProductNameLength, QuantityDecimals, settings.SalesPriceDecimals};
}

QString RowNumberText(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    // The test is made at the shown decimals: 0.004 at two decimals gives ten blanks, not "0.00".
    if (IsZeroAt(value, decimals))
        return QString(kNumberWidth, QLatin1Char(' '));
    return QString::asprintf("%*.*lf", kNumberWidth, decimals, value);
}

QString OrderRowText(const BC1Myynrivi& row, const OrderRowLayout& layout) {
    RowTextValues values;
    values.comment = row.IsComment != 0;
    values.commentText = row.CommentText;
    values.group = row.Ryhma;
    values.number = row.Tuotenumero;
    values.name = row.Tuotenimi;
    values.quantity = row.Maara;
    values.unit = row.Yksikko;
    values.price = row.Hinta;
    values.discount = row.Alennus;
    return DocumentRowText(values, layout);
}

QString DocumentRowText(const RowTextValues& row, const OrderRowLayout& layout) {
    const QLatin1Char blank(' ');
    if (row.comment)
        return blank + row.commentText;
    QString text;
    // The fixed columns take 33 characters and the blanks 7, so 48 leaves a little room for a
    // number that outgrows its width.
    text.reserve(layout.productNumberLength + layout.productNameLength + 48);
    text += blank;
    text += FitToLength(row.group, kGroupWidth);
    text += blank;
    text += FitToLength(row.number, layout.productNumberLength);
    text += blank;
    text += FitToLength(row.name, layout.productNameLength);
    text += blank;
    text += RowNumberText(row.quantity, layout.quantityDecimals);
    text += blank;
    text += FitToLength(row.unit, kUnitWidth);
    text += blank;
    text += RowNumberText(row.price, layout.priceDecimals);
    text += blank;
    text += FitToLength(row.discount, kDiscountWidth);
    return text;
}

QString OrderRowHeading(int productNumberLength) {
    QString heading = QStringLiteral("Ryhmä Tuotenumero");
    // The row text puts the name after 1 + 4 + 1 + the number length + 1 characters, which is the
    // length + 7: offset 31 for 24 characters.
    while (heading.size() < productNumberLength + 7)
        heading += QLatin1Char(' ');
    heading += QStringLiteral("Tuotenimi");
    // This pads to 57 characters. At the default widths the captions then end at 66, 82 and 88,
    // the same places as the quantity, price and discount columns.
    while (heading.size() <= 56)
        heading += QLatin1Char(' ');
    heading += QStringLiteral("    Määrä           Hinta  Alen");
    return heading;
}

int ProductNumberFieldWidth(int productNumberLength) {
    if (productNumberLength == kDefaultNumberLength)
        return kDefaultNumberPixels;
    // Multiplying before dividing keeps the proportion in whole numbers: 18 characters give 3186 /
    // 24 = 132 pixels, while 10 would give 73 and are raised to 92.
    const int width = productNumberLength * kDefaultNumberPixels / kDefaultNumberLength;
    return width < kNarrowestNumberPixels ? kNarrowestNumberPixels : width;
}

} // namespace orvel
