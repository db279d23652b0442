/*
 * Computes a product's stock value and its free stock over the alarm limit, and converts the
 * stored flag word to and from separate members. Both figures follow the operating-condition
 * settings at the moment of the call, so they can differ between calls for an unchanged product.
 * Packing and unpacking must keep one bit layout.
 */
#include "data/products/product_record.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"

namespace orvel {

double COB1Tuotteet::StockValue() const {
    const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
    double value = IsZeroAt(Keskihinta, decimals) ? Ostohinta * Varastossa : Varastossa * Keskihinta;
    if (value < 0)
        value = 0;
    return RoundHalfAway(value, decimals);
}

double COB1Tuotteet::FreeStockOverAlarm() const {
    return orvel::FreeStockOverAlarm(Varastossa, Tilattuna, Varattu, Halytysraja);
}

double FreeStockOverAlarm(double stock, double onOrder, double reserved, double alarm) {
    double available = stock;
    if (OperatingConditionGroup().CountOrderedQuantity)
        available += onOrder;
    return RoundHalfAway(available - (reserved + alarm), 2);
}

void COB1Tuotteet::SetPriceCode(int index, const QString& code) {
    if (index >= 0 && index < static_cast<int>(Koodi.size()))
        Koodi[static_cast<std::size_t>(index)] = code;
}

std::int16_t PackProductFlags(const ProductValues& product) {
    const int flags = (product.HasSalesTexts ? 0x01 : 0) | (product.HasPurchaseTexts ? 0x02 : 0) |
                      (product.HasSuppliers ? 0x04 : 0) | (product.ExtraFlag ? 0x08 : 0);
    // The mask keeps the class within the high byte. Class -1 with flags 0x05 gives 0xFF05, stored
    // as -251, and unpacks to -1 again; 200 would come back as -56.
    return static_cast<std::int16_t>(flags | ((product.RecyclingFeeClass & 0xFF) << 8));
}

void UnpackProductFlags(std::int16_t lisakentta, ProductValues& product) {
    product.HasSalesTexts = (lisakentta & 0x01) != 0 ? 1 : 0;
    product.HasPurchaseTexts = (lisakentta & 0x02) != 0 ? 1 : 0;
    product.HasSuppliers = (lisakentta & 0x04) != 0 ? 1 : 0;
    product.ExtraFlag = (lisakentta & 0x08) != 0 ? 1 : 0;
    product.RecyclingFeeClass = static_cast<std::int8_t>((lisakentta >> 8) & 0xFF);
}

} // namespace orvel
