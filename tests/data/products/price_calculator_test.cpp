#include "data/products/price_calculator.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

struct PriceCase {
    const char* code;
    double value;
    double vatIncluded; // the VAT code's included percentage; 0 = prices exclude VAT
    double factor;
    double gross;
    double net;
};

// VAT 24 %, Hinta 1 200.00, Ostohinta 80.00 for every case.
const std::vector<PriceCase> kCases = {
    // A fixed price is taken in the VAT mode of the code.
    {"", 124.00, 24, 1, 124.00, 100.00},
    {"", 124.00, 0, 1, 153.76, 124.00},
    {" ", 124.00, 24, 1, 124.00, 100.00},
    {" ", 124.00, 0, 1, 153.76, 124.00},
    {" ", 124.00, 24, 2, 248.00, 200.00},
    {" ", 124.00, 0, 2, 307.52, 248.00},
    {"A", 124.00, 24, 1, 124.00, 100.00},
    {"A", 124.00, 0, 2, 307.52, 248.00},
    // Any VAT-included percentage that is not zero at 2 decimals counts.
    {" ", 124.00, 0.004, 1, 153.76, 124.00},
    // Margin on the purchase price: the VAT mode plays no part.
    {"+", 20, 24, 1, 124.00, 100.00},
    {"+", 20, 0, 1, 124.00, 100.00},
    {"+", 20, 24, 2, 248.00, 200.00},
    {"+", 20, 0, 0.5, 62.00, 50.00},
    {"+x", 20, 0, 1, 124.00, 100.00}, // only the first character is the code
    // Discount off Hinta 1, then taken as a price of the VAT mode.
    {"-", 10, 0, 1, 223.20, 180.00},
    {"-", 10, 24, 1, 180.00, 145.16129},
    {"-", 10, 0, 2, 446.40, 360.00},
    {"-", 10, 24, 2, 360.00, 290.32258},
    // Price 0 whatever the value and factor.
    {"%", 55, 24, 1, 0, 0},
    {"%", 55, 0, 3, 0, 0},
    // A margin of 100 % or more has no price.
    {"+", 100, 24, 1, 0, 0},
    {"+", 150, 0, 2, 0, 0},
};

TEST(PriceCalculator, EveryCodeOnBothVatPathsWithTheFactor) {
    for (const PriceCase& c : kCases) {
        BC1HintaLaskenta calculator(c.vatIncluded, 24.0, 200.00, 80.00);
        calculator.Calculate(c.value, QString::fromLatin1(c.code), c.factor);
        SCOPED_TRACE(testing::Message() << "code '" << c.code << "' value " << c.value << " included " << c.vatIncluded
                                        << " factor " << c.factor);
        EXPECT_NEAR(calculator.Gross(), c.gross, 0.00001);
        EXPECT_NEAR(calculator.Net(), c.net, 0.00001);
    }
}

TEST(PriceCalculator, OneObjectPricesAllSixPricesOfAProduct) {
    BC1HintaLaskenta calculator(0, 24.0, 100.00, 50.00);
    calculator.Calculate(100.00, QString(), 1);
    EXPECT_NEAR(calculator.Net(), 100.00, 1e-9);
    calculator.Calculate(50, QStringLiteral("+"), 1);
    EXPECT_NEAR(calculator.Net(), 100.00, 1e-9);
    calculator.Calculate(5, QStringLiteral("-"), 1);
    EXPECT_NEAR(calculator.Net(), 95.00, 1e-9);
    EXPECT_NEAR(calculator.Gross(), 117.80, 1e-9);
}

} // namespace
} // namespace orvel
