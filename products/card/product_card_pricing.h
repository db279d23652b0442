#pragma once

#include "data/registers/vat_rate_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace orvel {

struct ProductValues;
struct MandatoryFieldSettings;

// The arithmetic of the product card, kept apart from its window so that it
// runs and is tested without a screen. Money and percentages are doubles;
// nothing here rounds unless it says so, and nothing throws.

inline constexpr int kProductPriceCount = 6;

// The costing fields of the pricing page, percentages in percent (10.0).
struct ProductCosting {
    double factoryPrice = 0;    // Tehdashinta
    double factoryDiscount = 0; // Tehdasalennus %
    double priceDivisor = 0;    // Hintakerroin; 0 = none
    double currencyRate = 0;    // Valuuttakurssi, units of the currency per euro
    double dutyPercent = 0;     // Tulli %
    double importPercent = 0;   // Tuonnintasaus %
    double costPercent = 0;     // Kulu %
};

// The purchase price derived from the factory price: the factory price less
// its discount, divided by the divisor when that is not zero at 2 decimals,
// raised by the cost, import-equalisation and duty percentages and divided by
// the currency rate. No value when the factory price is zero at 2 decimals or
// the rate is zero at 5 decimals: the purchase price is then typed by hand.
std::optional<double> PurchasePriceFromFactory(const ProductCosting& costing);

// Price 1 from the margin on the purchase price, with the VAT added when the
// group's VAT code has prices including VAT. No value when the margin is zero
// at 2 decimals, when price 1 has a code (the code decides the price), or when
// the margin is 100 % or more (no price lies below it); the card then resets
// the margin to 0.
std::optional<double> Price1FromMargin(double marginPercent, const QString& code1, double purchasePrice,
                                       const VatRate& groupVat);

// What a typed price code does to price n (index 0 to 5).
enum class PriceCodeChange {
    Cleared,  // empty code: the price is typed on the first page
    Accepted, // the price is computed from the pricing-page value
    Refused,  // a code the price does not allow: code and price are emptied
};

// Price 1 allows "+", prices 2 to 5 "+" or "-", price 6 also "%". Only the
// first character of the code counts; blanks count as empty.
PriceCodeChange ClassifyPriceCode(int index, const QString& code);

// One price as the card holds it: the first-page price (what the product is
// sold at), the pricing-page value (for a coded price the code's parameter)
// and the code.
struct CardPrice {
    double firstPage = 0;
    double pricingValue = 0;
    QString code;
};
using CardPrices = std::array<CardPrice, kProductPriceCount>;

// Recomputes the first-page prices of the coded prices with the price
// calculator: a pricing-page value of 100 or more, or an empty code, only
// mirrors the first-page price onto the pricing page; code "%" on price 6
// makes the price 0; otherwise the price is the calculator's net price when
// the group's prices exclude VAT, else its gross price. Price 1 is computed
// first, so that a discount off price 1 starts from its current value.
void ComputeCodedPrices(CardPrices& prices, const VatRate& groupVat, double purchasePrice);

// The stock value the card shows: stock at the average price, or at the
// purchase price when the average is zero at 2 decimals (the average then
// shows the purchase price); 0 when negative; not rounded.
struct StockValueShown {
    double average = 0;
    double value = 0;
};
StockValueShown ShowStockValue(double stock, double average, double purchasePrice);

// A stock addition typed into the stock-addition prompt.
struct StockAddition {
    double quantity = 0;
    double total = 0;      // total price of the addition, 0 = none given
    QString discountText;  // "10+5" style discount off the total
    double vatPercent = 0; // VAT included in the total
};

struct StockAfterAddition {
    double stock = 0;
    double average = 0;
    bool averageChanged = false;
};

// New stock = old stock + quantity. With a total price that is not zero at 2
// decimals and updateAverage on, the net total (total less its discount, less
// its VAT) is averaged in: over the quantity alone when the old stock value is
// zero at 2 decimals, else over the new stock together with the old value;
// the average is then rounded half away to purchaseDecimals. A new stock of
// zero at 2 decimals leaves the average as it was (still rounded).
StockAfterAddition AddStockByHand(double stock, double average, double purchasePrice, const StockAddition& addition,
                                  bool updateAverage, int purchaseDecimals);

// A rounding code is acceptable when it is 0 or less, or one of the rounding
// codes (IsRoundingCode).
bool IsAcceptableRoundingCode(double code);

// Which fields of the card can be typed into (EnableFields). In new mode the
// stock figures, the six first-page prices and the purchase price are open
// and the rest left as the window has them (all other values here are then
// true). Otherwise the stock figures are read-only (stock changes through the
// popup items and bookings), each price is typed on the first page when its
// code is empty and on the pricing page otherwise, and the purchase price only
// when it is not derived from the factory price.
struct CardFieldAccess {
    bool stock = false;
    bool reserved = false;
    bool onOrder = false;
    bool purchasePrice = false;
    std::array<bool, kProductPriceCount> firstPagePrice{};
    std::array<bool, kProductPriceCount> pricingPagePrice{};
};
CardFieldAccess CardFieldAccessFor(bool newMode, const CardPrices& prices, double factoryPrice, double currencyRate);

// The messages of the mandatory-field checks that fail, in check order; empty
// when the product may be saved. Decimals: price 1 at salesDecimals, weight and
// volume at 3, the alarm limit at 2.
QStringList MissingProductFields(const ProductValues& product, const MandatoryFieldSettings& required,
                                 int salesDecimals);

// "Ryhmä : " + group + " Tuote : ", then number, a blank and name when a
// number is given.
QString ProductCardCaption(const QString& group, const QString& number, const QString& name);

// The classification items of "ABC-Luokka", or of "Teknologia" when the
// installation uses technology classes; the caption comes first.
QStringList ClassificationCaptionAndItems(bool technology);

// The installation option that turns the classification into technology
// classes. Off unless the installation turns it on (ORVEL_TECHNOLOGY_CLASSES=1
// in the program's environment).
bool TechnologyClassification();

} // namespace orvel
