#pragma once

#include "data/frames/older_record.h"

#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

// The members of a product (TUOTTEET), in table order. The stored stock value
// has no member (StockValue computes it); the flag word Lisakentta is held as
// its five members.
struct ProductValues {
    std::int32_t TuoteID = 0;
    QString Tuoteindex; // sort key
    QString Ryhmaindex; // stock group index
    QString Tuotenumero;
    QString Tuotenimi;
    QString Viivakoodi;
    QString Yksikko;
    QString Hyllypaikka;
    double Pyoristys = 0;
    double Hinta1 = 0;
    double Hinta2 = 0;
    double Hinta3 = 0;
    double Hinta4 = 0;
    double Hinta5 = 0;
    double Hinta6 = 0;
    // The price code of price levels 1 to 6.
    std::array<QString, 6> Koodi;
    double Raja1 = 0;
    double Raja2 = 0;
    double Raja3 = 0;
    double Raja4 = 0;
    double Raja5 = 0;
    double Varastossa = 0; // in stock
    double Varattu = 0;    // reserved
    double Halytysraja = 0;
    double Keskihinta = 0; // average purchase price
    double Ostohinta = 0;
    double Tilattuna = 0; // on order
    double Tilausera = 0;
    std::int16_t Toimitusaikapv = 0;
    double Tehdashinta = 0;
    double Tehdasalennus = 0;
    double Hintakerroin = 0;
    double Valuuttakurssi = 0;
    double Tullipros = 0;
    double Tuonnintasauspros = 0;
    double Kulupros = 0;
    double Katepros = 0;
    double Yksikkopainokg = 0;
    double YksikkotilDM3 = 0;
    std::int32_t Kollissakpl = 0;
    double Kollipainokg = 0;
    std::int16_t Resepti = 0;
    std::int16_t Reseptitoim = 0;
    std::int16_t Inventaario = 0;
    std::int16_t ABCluokka = 0;
    QString Tullinimike;
    QString Valuuttakoodi;
    std::int32_t Viimmuutos = 0;
    std::uint8_t HasSalesTexts = 0;     // Lisakentta 0x01
    std::uint8_t HasPurchaseTexts = 0;  // 0x02
    std::uint8_t HasSuppliers = 0;      // 0x04
    std::uint8_t ExtraFlag = 0;         // 0x08, carried unchanged
    std::int16_t RecyclingFeeClass = 0; // bits 8 to 15
};

class COB1Tuotteet : public OlderRecord<COB1Tuotteet, ProductValues> {
public:
    COB1Tuotteet() = default;
    explicit COB1Tuotteet(const COB1Tuotteet* source) { Assign(source); }

    // The stock at the average price, or at the purchase price when the
    // average is zero at PurchasePriceDecimals; never negative; rounded half
    // away to PurchasePriceDecimals.
    double StockValue() const;
    // Stock (plus the quantity on order when CountOrderedQuantity is set) less
    // the reserved quantity and the alarm limit, to 2 decimals. Below 0 means
    // the product is to be ordered.
    double FreeStockOverAlarm() const;
    // The price code of price level index + 1; an index outside 0 to 5 changes
    // nothing.
    void SetPriceCode(int index, const QString& code);
};

// COB1Tuotteet::FreeStockOverAlarm of a product with these figures (Varastossa,
// Tilattuna, Varattu, Halytysraja), for readers that hold no whole product.
double FreeStockOverAlarm(double stock, double onOrder, double reserved, double alarm);

// Lisakentta of TUOTTEET: the four flags in bits 0 to 3 and the recycling-fee
// class in the high byte, read back as a signed 8-bit value.
std::int16_t PackProductFlags(const ProductValues& product);
void UnpackProductFlags(std::int16_t lisakentta, ProductValues& product);

} // namespace orvel
