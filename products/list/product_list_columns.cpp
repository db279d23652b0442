/*
 * Builds the columns of the product pane: stored fields shown as they are, and computed ones
 * worked out from the row and from the pricing the caller owns. The computed columns hold only the
 * pricing pointer, so a new VAT code or currency takes effect at the next cell computed, without
 * new columns. Prices come from ProductListPrice, with the VAT rate looked up by the group's code.
 */
#include "products/list/product_list_columns.h"

#include "core/settings_operating_conditions.h"
#include "data/registers/vat_rate_table.h"
#include "products/list/product_list_store.h"

#include <algorithm>

namespace orvel {

namespace {

GridColumn ProductPaneQuantity(const QString& field, const QString& caption, int pixels) {
    GridColumn column = PixelColumn(field, caption, pixels);
    column.format = ColumnFormat::Fixed(2);
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

} // namespace

GridColumns ProductPaneColumns(const ProductPanePricing* pricing) {
    const int length = OperatingConditionGroup().ProductNumberLength;
    int numberWidth = 161;
    int nameWidth = 161;
    // Number and name share 322 pixels, split evenly at length 24. Length 16 gives 161 * 16 / 24 =
    // 107 for the number and 215 for the name; length 12 would give 80, so the minimum of 88
    // applies and the name gets 234.
    if (length != 24) {
        numberWidth = std::max(88, 161 * length / 24);
        nameWidth = 322 - numberWidth;
    }
    GridColumns columns;
    // The eight columns below, made for every list opened: one allocation.
    columns.reserve(8);
    columns.push_back(PixelColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), numberWidth));
    columns.push_back(PixelColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), nameWidth));

    GridColumn available = ProductPaneQuantity(QStringLiteral("Myytavissa"), QStringLiteral("Myytävissä"), 70);
    // Stock less reservations: 10 in stock with 12 reserved shows -2,00 rather than stopping at
    // zero.
    available.compute = [](const GridRowValues& row) {
        return store::Value(row.Field(QStringLiteral("Varastossa")).ToDouble() -
                            row.Field(QStringLiteral("Varattu")).ToDouble());
    };
    available.reads = QStringList{QStringLiteral("Varastossa"), QStringLiteral("Varattu")};
    columns.push_back(available);

    GridColumn price = ProductPaneQuantity(QStringLiteral("Hinta"), QStringLiteral("Hinta"), 70);
    price.format = ColumnFormat::Fixed(OperatingConditionGroup().SalesPriceDecimals);
    price.compute = [pricing](const GridRowValues& row) {
        // Only the code "+" counts; told from its stored bytes, as a text made
        // for every painted cell would cost more than the price itself.
        const store::Value code = row.Field(QStringLiteral("Koodi 1"));
        const bool plus = (code.GetKind() == store::Value::Kind::Text || code.GetKind() == store::Value::Kind::Blob) &&
                          code.StoredBytes() == "+";
        const double price1 = row.Field(QStringLiteral("Hinta 1")).ToDouble();
        // Without the plus code the price is Hinta 1 times the currency factor, so the purchase
        // price is not read and the VAT rate not looked up.
        if (!plus)
            return store::Value(ProductListPrice(price1, QString(), 0.0, VatRate{}, pricing->currencyFactor));
        return store::Value(ProductListPrice(price1, QStringLiteral("+"),
                                             row.Field(QStringLiteral("Ostohinta")).ToDouble(),
                                             VatRateOf(pricing->groupVatCode), pricing->currencyFactor));
    };
    // Must name each field the lambda above may read, including those of the plus branch only.
    price.reads = QStringList{QStringLiteral("Hinta 1"), QStringLiteral("Ostohinta"), QStringLiteral("Koodi 1")};
    columns.push_back(price);

    // The list's currency, alike on every row.
    GridColumn currency = PixelColumn(QStringLiteral("Hintaval"), QStringLiteral("Val."), 25);
    currency.compute = [pricing](const GridRowValues&) { return store::Value(pricing->currencyCode); };
    // The value comes from pricing alone, so no stored field is listed for it.
    currency.readsNoField = true;
    columns.push_back(currency);

    columns.push_back(ProductPaneQuantity(QStringLiteral("Varastossa"), QStringLiteral("Varastossa"), 74));
    columns.push_back(ProductPaneQuantity(QStringLiteral("Varattu"), QStringLiteral("Varattu"), 74));
    columns.push_back(ProductPaneQuantity(QStringLiteral("Tilattuna"), QStringLiteral("Tilattuna"), 74));
    return columns;
}

} // namespace orvel
