/*
 * Checks the arithmetic, flag packing, defaults and copying of the sales, product, stock and
 * purchase records, without a database. The calculation tests run tables of cases: stored values
 * go into a fresh record, a calculation is called, and the computed results are compared. Some
 * calculations read options from the shared Settings, so tests that change them hold a
 * SettingsGuard. VAT rates are tenths of a per cent in sales rows (240 is 24 %) and plain per cent
 * in purchase and offer rows.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/products/product_record.h"
#include "data/products/stock_records.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"

#include <gtest/gtest.h>

#include <QDate>

namespace orvel {
namespace {

// Keeps the settings that a test changes.
class SettingsGuard {
public:
    // Copies the whole settings now and puts them back on destruction, also when a fatal assertion
    // returns early. Settings() is shared, so without this one test's decimals would change the
    // results of the next. Create the guard before the first change.
    SettingsGuard() : saved_(Settings()) {}
    ~SettingsGuard() { Settings() = saved_; }

private:
    SettingsValues saved_;
};

// Record objects are not copied; cases hold their values.
SalesRowValues SalesRow(double maara, double hinta, const QString& alennus, double ostohinta = 0,
                        std::int16_t sisalv = 0, std::int16_t maksalv = 0, double kerroin = 1.0) {
    SalesRowValues row;
    row.Maara = maara;
    row.Hinta = hinta;
    row.Alennus = alennus;
    row.Ostohinta = ostohinta;
    row.Sisalvpros = sisalv;
    row.Maksalvpros = maksalv;
    row.Kerroin = kerroin;
    return row;
}

TEST(SalesRowRecord, NetAmountFollowsTheQuantityAndTheDiscountText) {
    struct Case {
        double maara, hinta;
        const char* alennus;
        double expected;
    };
    // The discount text holds percentages joined by a plus and taken one after the other: "10+5"
    // on 2 x 10.00 gives 20 x 0.9 x 0.95 = 17.1. A comma works as the decimal sign, and "abc"
    // gives no discount. Amounts keep 4 decimals: 9.99 x 0.925 = 9.24075 becomes 9.2408.
    const Case cases[] = {
        {3, 10.00, "10", 27.0},   {-3, 10.00, "10", -27.0}, {3, 10.00, "", 30.0},       {2, 10.00, "10+5", 17.1},
        {1, 9.99, "7,5", 9.2408}, {0, 10.00, "10", 0.0},    {1.5, 12.345, "", 18.5175}, {-2, 12.40, "abc", -24.8},
    };
    for (const Case& c : cases) {
        COB1Myynrivi row;
        static_cast<SalesRowValues&>(row) = SalesRow(c.maara, c.hinta, c.alennus);
        EXPECT_DOUBLE_EQ(row.NetAmount(), c.expected) << c.maara << " x " << c.hinta << " -" << c.alennus;
    }
}

TEST(SalesRowRecord, MarginWithVatIncludedAndExcluded) {
    struct Case {
        const char* what;
        SalesRowValues values;
        double expected;
    };
    // Margin is the sales amount less quantity times cost: 2 x 12.40 / 1.24 - 2 x 5.00 = 10.00.
    // The included rate merely tells that VAT is in the price; the payable rate does the dividing,
    // so at 0 the full 12.40 counts. The multiplier scales the sales amount and not the cost:
    // 22.32 x 2 - 10 = 34.64.
    const Case cases[] = {
        {"VAT included, removed at the payable rate", SalesRow(2, 12.40, "", 5.00, 240, 240), 10.00},
        {"VAT excluded", SalesRow(2, 12.40, "", 5.00), 14.80},
        {"included price, payable rate differs", SalesRow(1, 12.40, "", 5.00, 240, 0), 7.40},
        {"negative quantity, price above cost", SalesRow(-2, 12.40, "", 5.00, 240, 240), -10.00},
        {"negative quantity, price below cost", SalesRow(-2, 4.00, "", 5.00), 2.00},
        {"multiplier", SalesRow(2, 12.40, "10", 5.00, 0, 0, 2.0), 34.64},
        {"negative multiplier counts as its size", SalesRow(2, 12.40, "", 5.00, 0, 0, -1.0), 14.80},
    };
    for (const Case& c : cases) {
        COB1Myynrivi row;
        static_cast<SalesRowValues&>(row) = c.values;
        EXPECT_NEAR(row.Margin(), c.expected, 1e-9) << c.what;
    }
}

TEST(SalesRowRecord, TotalsTurnMarkkaPricesIntoEuros) {
    SettingsGuard guard;
    Settings().SalesPriceDecimals = 2;
    struct Case {
        const char* what;
        SalesRowValues values;
        double unitNet, discountedUnit, rowNet, rowVat, rowGross, rowMargin, marginPercent;
    };
    // Sales prices are divided by 5.94573, so 59.4573 is 10.00 and 73.727052 is 12.40, while the
    // cost of 5.00 is taken as it stands. A negative quantity leaves the net amount at 10.00 and
    // turns the margin to -5.00; a negative multiplier turns both. The percentage is taken of the
    // amount's size, so -5.00 on -10.00 is -50 and not 50. Without a net amount it is 0, as there
    // is nothing to divide by.
    const Case cases[] = {
        {"one markka row", SalesRow(1, 59.4573, "", 5.00), 10.00, 10.00, 10.00, 0.00, 10.00, 5.00, 50.0},
        {"VAT included and payable", SalesRow(1, 73.727052, "", 5.00, 240, 240), 10.00, 10.00, 10.00, 2.40, 12.40, 5.00,
         50.0},
        {"discount of 10 % on two", SalesRow(2, 59.4573, "10", 0), 10.00, 9.00, 18.00, 0.00, 18.00, 18.00, 100.0},
        {"negative quantity keeps the row amount positive", SalesRow(-1, 59.4573, "", 5.00), 10.00, 10.00, 10.00, 0.00,
         10.00, -5.00, -50.0},
        {"negative multiplier negates", SalesRow(1, 59.4573, "", 5.00, 0, 240, -1.0), -10.00, -10.00, -10.00, -2.40,
         -12.40, -5.00, -50.0},
        {"zero row has no margin percentage", SalesRow(0, 59.4573, "", 5.00), 10.00, 10.00, 0.00, 0.00, 0.00, 0.00,
         0.0},
    };
    for (const Case& c : cases) {
        COB1Myynrivi row;
        static_cast<SalesRowValues&>(row) = c.values;
        row.CalculateTotals();
        EXPECT_DOUBLE_EQ(row.UnitPriceNet, c.unitNet) << c.what;
        EXPECT_DOUBLE_EQ(row.DiscountedUnitPrice, c.discountedUnit) << c.what;
        EXPECT_DOUBLE_EQ(row.RowNet, c.rowNet) << c.what;
        EXPECT_DOUBLE_EQ(row.RowVat, c.rowVat) << c.what;
        EXPECT_DOUBLE_EQ(row.RowGross, c.rowGross) << c.what;
        EXPECT_DOUBLE_EQ(row.RowMargin, c.rowMargin) << c.what;
        EXPECT_NEAR(row.MarginPercent, c.marginPercent, 1e-6) << c.what;
    }
}

TEST(SalesRowRecord, UnitPricesFollowTheSalesPriceDecimals) {
    SettingsGuard guard;
    Settings().SalesPriceDecimals = 4;
    COB1Myynrivi row;
    static_cast<SalesRowValues&>(row) = SalesRow(3, 10.0, "");
    // The setting governs the unit price and not the row: three units at 1.6819 make 5.0457, which
    // is stored as 5.05.
    row.CalculateTotals();
    EXPECT_DOUBLE_EQ(row.UnitPriceNet, 1.6819); // 10 / 5.94573
    EXPECT_DOUBLE_EQ(row.RowNet, 5.05);         // row amounts stay at 2 decimals
}

TEST(SalesRowRecord, ClearKeepsTheComputedMembersAndAssignCopiesOnlyStoredOnes) {
    COB1Myynrivi row;
    static_cast<SalesRowValues&>(row) = SalesRow(1, 59.4573, "5", 5.00, 240, 240, 3.0);
    row.Tuotenimi = "Ruuvi";
    row.CalculateTotals();
    const double rowNet = row.RowNet;
    row.TILA = 7;
    // Stored values go back to their defaults, with Kerroin from 3.0 to 1.0, but RowNet and TILA
    // stay. A caller that reuses a row has to run CalculateTotals again to bring the amounts into
    // line.
    row.Clear();
    EXPECT_EQ(row.Alvkoodi, 1);
    EXPECT_DOUBLE_EQ(row.Kerroin, 1.0);
    EXPECT_EQ(row.Tuotenimi, "");
    EXPECT_DOUBLE_EQ(row.Hinta, 0);
    EXPECT_DOUBLE_EQ(row.RowNet, rowNet);
    EXPECT_EQ(row.TILA, 7);

    COB1Myynrivi source;
    static_cast<SalesRowValues&>(source) = SalesRow(2, 3, "1");
    source.Tuotenumero = "A-1";
    COB1Myynrivi copy(&source);
    EXPECT_EQ(copy.Tuotenumero, "A-1");
    EXPECT_DOUBLE_EQ(copy.Maara, 2);
    EXPECT_DOUBLE_EQ(copy.RowNet, 0);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Tuotenumero, "A-1");
}

TEST(SalesRowRecord, OfferRowBecomesANewSalesRow) {
    OfferRowSource offer;
    offer.RecordId = 501;
    offer.RIVI = 3;
    offer.ProductId = 77;
    offer.PAIVA = 45000;
    offer.GroupCode = "RAUT";
    offer.TUOTETUNNUS = "R-10";
    offer.TUOTENIMI = "Ruuvi";
    offer.YKSIKKO = "kpl";
    offer.MAARA = 4;
    offer.HINTA = 2.5;
    offer.ALENNUS = "10";
    offer.KATEHINTA = 1.2;
    offer.AccountNumber = 3000;
    offer.VatCode = 2;
    offer.ALVSISPROS = 24;
    offer.ALVPROS = 25.5;
    offer.KERROIN = 1;
    offer.KIERMAKSU = 0.3;

    COB1Myynrivi row;
    row.MyynriviID = 9;
    row.MyynriviIDOrg = 8;
    // The offer row's own id becomes Lista, and KATEHINTA becomes the cost. The rates change unit
    // on the way, from per cent to tenths: 24 to 240 and 25.5 to 255. Both row ids go to 0, so the
    // result is not taken for the sales row 9 that the object held before.
    row.AssignFromDataRow(&offer);
    EXPECT_EQ(row.Lista, 501);
    EXPECT_EQ(row.Rivi, 3);
    EXPECT_EQ(row.Tuoteindex, 77);
    EXPECT_EQ(row.Paiva, 45000);
    EXPECT_EQ(row.Ryhma, "RAUT");
    EXPECT_EQ(row.Tuotenumero, "R-10");
    EXPECT_EQ(row.Tuotenimi, "Ruuvi");
    EXPECT_EQ(row.Yksikko, "kpl");
    EXPECT_DOUBLE_EQ(row.Maara, 4);
    EXPECT_DOUBLE_EQ(row.Hinta, 2.5);
    EXPECT_EQ(row.Alennus, "10");
    EXPECT_DOUBLE_EQ(row.Ostohinta, 1.2);
    EXPECT_EQ(row.Kptili, 3000);
    EXPECT_EQ(row.Alvkoodi, 2);
    EXPECT_EQ(row.Sisalvpros, 240);
    EXPECT_EQ(row.Maksalvpros, 255);
    EXPECT_DOUBLE_EQ(row.Kiermaksu, 0.3);
    EXPECT_EQ(row.MyynriviID, 0);
    EXPECT_EQ(row.MyynriviIDOrg, 0);

    row.AssignFromDataRow(nullptr);
    EXPECT_EQ(row.Lista, 501);
}

TEST(SalesRecords, ClearedValuesAndCopies) {
    COB1Myyntila header;
    EXPECT_EQ(header.EuroPurchasePrices, 1);
    EXPECT_EQ(header.CashOnDelivery, 0);

    COB1Myynsuor payment;
    payment.Tosite = 12;
    payment.PaidInEuros = 1;
    COB1Myynsuor copy;
    copy.Assign(&payment);
    EXPECT_EQ(copy.Tosite, 12);
    EXPECT_EQ(copy.PaidInEuros, 1);
    copy.Clear();
    EXPECT_EQ(copy.PaidInEuros, 0);

    // A record of another class is not copied.
    COB1Myynkeyt key;
    key.Lista = 5;
    key.Assign(&payment);
    EXPECT_EQ(key.Lista, 5);
}

TEST(FlagPacking, SalesHeaderRiveja) {
    struct Case {
        std::uint8_t euros, cod;
        std::int16_t packed;
    };
    // Bit 0x200 holds EuroPurchasePrices and bit 0x400 CashOnDelivery; together they are 0x600,
    // which is 1536.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0x200}, {0, 1, 0x400}, {1, 1, 1536}};
    for (const Case& c : cases) {
        SalesHeaderValues header;
        header.EuroPurchasePrices = c.euros;
        header.CashOnDelivery = c.cod;
        EXPECT_EQ(PackSalesHeaderFlags(header), c.packed);
        SalesHeaderValues back;
        // Starts from the opposite flags, so unpacking has to write zeros as well as ones.
        back.EuroPurchasePrices = 1 - c.euros;
        back.CashOnDelivery = 1 - c.cod;
        UnpackSalesHeaderFlags(c.packed, back);
        EXPECT_EQ(back.EuroPurchasePrices, c.euros);
        EXPECT_EQ(back.CashOnDelivery, c.cod);
    }
    // Other bits are not kept.
    SalesHeaderValues header;
    // 0x7FF also sets the nine lower bits, which have no member to go to, so packing gives back
    // 0x600.
    UnpackSalesHeaderFlags(0x7FF, header);
    EXPECT_EQ(PackSalesHeaderFlags(header), 0x600);
}

TEST(FlagPacking, ProductLisakentta) {
    struct Case {
        std::uint8_t sales, purchase, suppliers, extra;
        std::int16_t feeClass;
        std::int16_t packed;
    };
    // The flags take bits 1, 2, 4 and 8 and the fee class the high byte: class 12 with sales texts
    // and suppliers is 0x0C00 + 1 + 4 = 0x0C05.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0x0000}, {1, 0, 0, 0, 3, 0x0301},   {0, 1, 0, 0, 0, 0x0002},  {0, 0, 1, 0, 0, 0x0004},
        {0, 0, 0, 1, 0, 0x0008}, {1, 1, 1, 1, 127, 0x7F0F}, {1, 0, 1, 0, 12, 0x0C05},
    };
    for (const Case& c : cases) {
        ProductValues product;
        product.HasSalesTexts = c.sales;
        product.HasPurchaseTexts = c.purchase;
        product.HasSuppliers = c.suppliers;
        product.ExtraFlag = c.extra;
        product.RecyclingFeeClass = c.feeClass;
        EXPECT_EQ(PackProductFlags(product), c.packed) << c.feeClass;
        ProductValues back;
        back.HasSalesTexts = 1;
        UnpackProductFlags(c.packed, back);
        EXPECT_EQ(back.HasSalesTexts, c.sales);
        EXPECT_EQ(back.HasPurchaseTexts, c.purchase);
        EXPECT_EQ(back.HasSuppliers, c.suppliers);
        EXPECT_EQ(back.ExtraFlag, c.extra);
        EXPECT_EQ(back.RecyclingFeeClass, c.feeClass);
    }
    // The class byte reads back as a signed 8-bit value.
    ProductValues product;
    // The high byte 0xC8 is 200, which as a signed value is 200 - 256 = -56.
    UnpackProductFlags(static_cast<std::int16_t>(0xC800), product);
    EXPECT_EQ(product.RecyclingFeeClass, -56);
}

TEST(ProductRecord, StockValue) {
    SettingsGuard guard;
    struct Case {
        const char* what;
        double varastossa, keskihinta, ostohinta;
        int decimals;
        double expected;
    };
    // The average price is used unless it is zero when rounded to PurchasePriceDecimals: 0.004 is
    // zero at two decimals, so 4 x 12.50 = 50.00, but at three it counts and gives 0.016. The
    // product is rounded and not the price: 3 x 10.126 = 30.378 gives 30.38, where 3 x 10.13 would
    // give 30.39.
    const Case cases[] = {
        {"average price", 3, 10.126, 9.0, 2, 30.38},
        {"no average: purchase price", 4, 0, 12.50, 2, 50.00},
        {"average zero at the decimals: purchase price", 4, 0.004, 12.50, 2, 50.00},
        {"average counts at more decimals", 4, 0.004, 12.50, 3, 0.016},
        {"negative stock is worth nothing", -2, 10.00, 0, 2, 0.00},
        {"negative stock at the purchase price", -2, 0, 10.00, 2, 0.00},
        {"half rounds away", 1, 0.125, 0, 2, 0.13},
    };
    for (const Case& c : cases) {
        Settings().PurchasePriceDecimals = static_cast<std::int16_t>(c.decimals);
        COB1Tuotteet product;
        product.Varastossa = c.varastossa;
        product.Keskihinta = c.keskihinta;
        product.Ostohinta = c.ostohinta;
        EXPECT_DOUBLE_EQ(product.StockValue(), c.expected) << c.what;
    }
}

TEST(ProductRecord, FreeStockOverAlarm) {
    SettingsGuard guard;
    struct Case {
        bool countOrdered;
        double varastossa, tilattuna, varattu, halytysraja;
        double expected;
    };
    // Stock, plus the ordered quantity if the setting counts it, less the reserved quantity and
    // the alarm limit: 5 + 10 - 3 - 4 = 8, or -2 without the orders. Unlike the stock value, the
    // result may be negative. It is rounded to two decimals; 1.005 gives 1.0 because its binary
    // value lies just under the half.
    const Case cases[] = {
        {true, 5, 10, 3, 4, 8}, {false, 5, 10, 3, 4, -2},    {true, 5, 0, 3, 4, -2},
        {false, 0, 0, 0, 0, 0}, {true, 1.005, 0, 0, 0, 1.0}, {false, -1, 3, 0.5, 0, -1.5},
    };
    for (const Case& c : cases) {
        Settings().CountOrderedQuantity = c.countOrdered;
        COB1Tuotteet product;
        product.Varastossa = c.varastossa;
        product.Tilattuna = c.tilattuna;
        product.Varattu = c.varattu;
        product.Halytysraja = c.halytysraja;
        EXPECT_DOUBLE_EQ(product.FreeStockOverAlarm(), c.expected) << c.countOrdered << " " << c.varastossa;
    }
}

TEST(ProductRecord, AssignCopiesFlagsAndPriceCodes) {
    COB1Tuotteet product;
    product.TuoteID = 4;
    product.SetPriceCode(0, "A");
    product.SetPriceCode(5, "F");
    // Levels 0 to 5 exist, and a call with 6 has to be ignored without writing past them.
    product.SetPriceCode(6, "X"); // no seventh level
    product.HasSuppliers = 1;
    product.RecyclingFeeClass = 3;

    COB1Tuotteet copy(&product);
    EXPECT_EQ(copy.Koodi[0], "A");
    EXPECT_EQ(copy.Koodi[5], "F");
    EXPECT_EQ(copy.HasSuppliers, 1);
    EXPECT_EQ(copy.RecyclingFeeClass, 3);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.TuoteID, 4);
}

TEST(StockRecords, ClearedDefaults) {
    COB1Asiahint price;
    price.Valkoodi = "SEK";
    price.Clear();
    EXPECT_EQ(price.Valkoodi, "EUR");
    EXPECT_DOUBLE_EQ(price.Valkurssi, 1.0);
    EXPECT_EQ(price.Alvkoodi, 1);
    COB1Tuottext text;
    EXPECT_EQ(text.LajiID, 0);
    EXPECT_EQ(text.RiviID, 1);
    COB1Tuottoim supplier;
    // The supplier's Kerroin starts at 0, where sales and purchase rows start at 1.0, so code that
    // multiplies by it must allow for that.
    EXPECT_DOUBLE_EQ(supplier.Kerroin, 0);
}

PurchaseRowValues PurchaseRow(double maara, double hinta, const QString& alennus, double sisalv, double hyvalv) {
    PurchaseRowValues row;
    row.Maara = maara;
    row.Hinta = hinta;
    row.Alennus = alennus;
    row.Sisalvpros = sisalv;
    row.Hyvalvpros = hyvalv;
    return row;
}

TEST(PurchaseRowRecord, Totals) {
    struct Case {
        const char* what;
        PurchaseRowValues values;
        double rowNet, rowVat, rowGross, unitNet;
    };
    // Quantity times price less discount is rounded to 4 decimals before VAT. 10 x 12.40 x 0.9 =
    // 111.6 is the net amount when the price has no VAT, and the gross when it includes 24 %, with
    // 111.6 / 1.24 = 90.0 as net. UnitNet is the net amount divided by the quantity. In the last
    // case 0.99999 becomes 1.0, so VAT is 0.24.
    const Case cases[] = {
        {"price without VAT", PurchaseRow(10, 12.40, "10", 0, 24), 111.6, 26.784, 138.384, 11.16},
        {"price with VAT", PurchaseRow(10, 12.40, "10", 24, 24), 90.0, 21.6, 111.6, 9.0},
        {"negative quantity", PurchaseRow(-2, 5.00, "", 0, 24), -10.0, -2.4, -12.4, 5.0},
        {"compound discount", PurchaseRow(3, 1.00, "10+10", 0, 0), 2.43, 0, 2.43, 0.81},
        {"amount rounded to 4 decimals first", PurchaseRow(3, 0.33333, "", 0, 24), 1.0, 0.24, 1.24, 0.3333},
    };
    for (const Case& c : cases) {
        COB1Ostorivi row;
        static_cast<PurchaseRowValues&>(row) = c.values;
        row.Kerroin = 5; // plays no part
        row.CalculateTotals();
        EXPECT_NEAR(row.RowNet, c.rowNet, 1e-9) << c.what;
        EXPECT_NEAR(row.RowVat, c.rowVat, 1e-9) << c.what;
        EXPECT_NEAR(row.RowGross, c.rowGross, 1e-9) << c.what;
        EXPECT_NEAR(row.UnitNet, c.unitNet, 1e-9) << c.what;
    }

    COB1Ostorivi none;
    static_cast<PurchaseRowValues&>(none) = PurchaseRow(0, 12.40, "", 0, 24);
    none.UnitNet = 7.5;
    // There is no quantity to divide by, so UnitNet is not written at all.
    none.CalculateTotals();
    EXPECT_DOUBLE_EQ(none.RowNet, 0);
    EXPECT_DOUBLE_EQ(none.UnitNet, 7.5) << "a zero quantity keeps the previous unit price";
}

TEST(PurchaseRowRecord, UnitPrices) {
    struct Case {
        double hinta, sisalv, hyvalv;
        double exVat, inclVat;
    };
    // An included rate that is not zero at 2 decimals means that the price holds VAT: 10.00 /
    // 1.255 = 7.9681. Otherwise the price is net and the Hyvalvpros rate is added: 10.00 x 1.255 =
    // 12.55.
    const Case cases[] = {
        {124.00, 24, 24, 100.0, 124.0},    {100.00, 0, 24, 100.0, 124.0},  {10.00, 0, 25.5, 10.0, 12.55},
        {10.00, 25.5, 25.5, 7.9681, 10.0}, {10.00, 0.004, 24, 10.0, 12.4}, // included VAT zero at 2 decimals
    };
    for (const Case& c : cases) {
        COB1Ostorivi row;
        // Neither the quantity of 7 nor the discount of 50 enters the unit prices.
        static_cast<PurchaseRowValues&>(row) = PurchaseRow(7, c.hinta, "50", c.sisalv, c.hyvalv);
        row.CalculateUnitPrices();
        EXPECT_DOUBLE_EQ(row.UnitPriceExVat, c.exVat) << c.hinta << " " << c.sisalv;
        EXPECT_DOUBLE_EQ(row.UnitPriceInclVat, c.inclVat) << c.hinta << " " << c.sisalv;
    }
}

TEST(PurchaseRowRecord, DeliveryWeekText) {
    struct Case {
        QDate date;
        const char* expected;
    };
    // The text is two digits for the year and two for the ISO week, padded with zeros: 5 January
    // 2009 falls in week 2 and gives 0902.
    const Case cases[] = {
        {QDate(2026, 1, 29), "2605"},
        {QDate(2009, 1, 5), "0902"},
        {QDate(2024, 12, 31), "2401"},
        {QDate(2025, 6, 18), "2525"},
    };
    for (const Case& c : cases) {
        COB1Ostorivi row;
        row.Toimpaiva = DateToDayNumber(c.date);
        row.FormatDeliveryWeek();
        EXPECT_EQ(row.DeliveryWeekText, c.expected) << c.date.toString().toStdString();
    }
    COB1Ostorivi row;
    row.DeliveryWeekText = "2610";
    row.FormatDeliveryWeek();
    EXPECT_EQ(row.DeliveryWeekText, "2610") << "no delivery date leaves the text";
}

TEST(PurchaseRowRecord, CommentRowsTravelInTheRowList) {
    COB1Kommrivi comment;
    comment.Lista = 40;
    comment.Rivi = 3;
    comment.Teksti = "Toimitus ovelle";
    COB1Ostorivi row;
    row.TuoteID = 9;
    // Puts the comment into an order row, so that one list can hold both kinds; IsComment tells
    // them apart.
    row.AssignFromCommentRow(comment);
    EXPECT_EQ(row.Ostolista, 40);
    EXPECT_EQ(row.Ostorivi, 3);
    EXPECT_EQ(row.CommentText, "Toimitus ovelle");
    EXPECT_EQ(row.IsComment, 1);
    EXPECT_EQ(row.TuoteID, 9) << "nothing else changes";

    // Builds a separate comment record that the caller owns.
    const std::unique_ptr<COB1Kommrivi> back = row.NewCommentRow();
    EXPECT_EQ(back->Lista, 40);
    EXPECT_EQ(back->Rivi, 3);
    EXPECT_EQ(back->Teksti, "Toimitus ovelle");

    COB1Ostorivi copy(&row);
    EXPECT_EQ(copy.IsComment, 1) << "extra members are copied";
    copy.Clear();
    EXPECT_EQ(copy.IsComment, 0);
    EXPECT_EQ(copy.Alvkoodi, 1);
    EXPECT_DOUBLE_EQ(copy.Kerroin, 1.0);
}

TEST(PurchaseOrderRecord, ClearedHeaderIsDatedTodayInEuros) {
    COB1Ostotila order;
    order.Valuutta = "SEK";
    order.Tilauspaiva = 1;
    // Clear prepares a new order and does not just write zeros: both dates become today, the
    // currency EUR and the three rates 5.94573, while Laskupaiva is 0.
    order.Clear();
    const int today = DateToDayNumber(QDate::currentDate());
    EXPECT_EQ(order.Tilauspaiva, today);
    EXPECT_EQ(order.Toimpaiva, today);
    EXPECT_EQ(order.Valuutta, "EUR");
    EXPECT_DOUBLE_EQ(order.Ostokurssi, 5.94573);
    EXPECT_DOUBLE_EQ(order.Laskutuskurssi, 5.94573);
    EXPECT_DOUBLE_EQ(order.Maksukurssi, 5.94573);
    EXPECT_EQ(order.Laskupaiva, 0);
}

} // namespace
} // namespace orvel
