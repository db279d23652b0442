/*
 * Encodes short data strings and compares the results with known bar widths, check digits and
 * module counts, then draws symbols as images. EncodeBarcode reports a refusal in the symbol
 * itself: valid is false, bars is empty and error holds a text. BarcodeImage turns such a symbol
 * into a null image. BarSpacePattern gives the bars as one string of width digits, which can be
 * compared with the constants here.
 */
#include "platform/barcode/barcode.h"

#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Code 128 bar/space widths of the symbol values used below.
const char* const kStartC = "211232";
// Six widths, bar and space in turn, add up to 11 modules: 1+1+2+2+3+2. The stop has a seventh
// width, a closing bar, and adds up to 13.
const char* const kValue12 = "112232";
const char* const kValue34 = "131123";
const char* const kValue44 = "132131";
const char* const kValue56 = "331121";
const char* const kStop = "2331112";

TEST(BarcodeTest, Code128SubsetCMatchesTheKnownEncoding) {
    // 123456 in subset C: start C, 12, 34, 56, check (105 + 12 + 2*34 + 3*56) mod 103 = 44, stop.
    const QString expected = QString::fromLatin1(kStartC) + kValue12 + kValue34 + kValue56 + kValue44 + kStop;
    // The general Code128 has to choose subset C for these digits by itself, since both
    // symbologies must give the same pattern.
    for (BarcodeSymbology symbology : {BarcodeSymbology::Code128C, BarcodeSymbology::Code128}) {
        const BarcodeSymbol symbol = EncodeBarcode(symbology, QStringLiteral("123456"));
        ASSERT_TRUE(symbol.valid) << symbol.error.toStdString();
        EXPECT_EQ(BarSpacePattern(symbol), expected);
        EXPECT_DOUBLE_EQ(symbol.width, 11 * 5 + 13); // five symbols and the stop
    }
}

TEST(BarcodeTest, DataThatASymbologyCannotHoldIsRefused) {
    struct Case {
        BarcodeSymbology symbology;
        const char* data;
        bool valid;
    };
    // Ean13 takes 12 digits and adds the check digit, or takes 13 and compares the last one with
    // its own sum.
    const Case cases[] = {
        {BarcodeSymbology::Code128C, "12345", false}, // odd count
        {BarcodeSymbology::Code128C, "12A4", false},       {BarcodeSymbology::Code128, "Abc-123", true},
        {BarcodeSymbology::Code39, "ABC-123", true},       {BarcodeSymbology::Code39, "abc", false},
        {BarcodeSymbology::Ean13, "400638133393", true},   {BarcodeSymbology::Ean13, "4006381333931", true},
        {BarcodeSymbology::Ean13, "4006381333932", false}, // wrong check digit
        {BarcodeSymbology::Ean13, "40063813339", false},   {BarcodeSymbology::Code128, "", false},
    };
    for (const Case& c : cases) {
        const BarcodeSymbol symbol = EncodeBarcode(c.symbology, QString::fromLatin1(c.data));
        EXPECT_EQ(symbol.valid, c.valid) << c.data;
        EXPECT_EQ(symbol.bars.isEmpty(), !c.valid) << c.data;
        if (!c.valid) {
            EXPECT_FALSE(symbol.error.isEmpty()) << c.data;
        }
    }
}

TEST(BarcodeTest, Ean13CarriesItsCheckDigitAndNinetyFiveModules) {
    // Weighted 1 and 3 in turn, these digits sum to 89; 1 more reaches 90, so the check digit is
    // 1.
    const BarcodeSymbol symbol = EncodeBarcode(BarcodeSymbology::Ean13, QStringLiteral("400638133393"));
    ASSERT_TRUE(symbol.valid);
    EXPECT_EQ(symbol.readableText, QStringLiteral("4006381333931"));
    EXPECT_DOUBLE_EQ(symbol.width, 95);
    EXPECT_TRUE(BarSpacePattern(symbol).startsWith(QStringLiteral("111"))); // left guard
}

TEST(BarcodeTest, ImagesAreDrawnDirectlyAndEmptyForInvalidData) {
    const QImage image =
        BarcodeImage(EncodeBarcode(BarcodeSymbology::Code128C, QStringLiteral("1234")), QSize(200, 60), false);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black)); // the first bar starts at the left edge
    EXPECT_TRUE(
        BarcodeImage(EncodeBarcode(BarcodeSymbology::Code128C, QStringLiteral("1")), QSize(200, 60), false).isNull());
}

} // namespace
} // namespace orvel
