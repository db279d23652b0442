#pragma once

#include "data/frames/older_record.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The stored members of a sales row (MYYNRIVI), in table order, at their
// cleared values.
struct SalesRowValues {
    std::int32_t Lista = 0;
    std::int16_t Rivi = 0;
    std::int32_t Tuoteindex = 0; // product id
    int Paiva = 0;
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
    double Maara = 0;
    QString Yksikko;
    double Hinta = 0;
    QString Alennus; // discount text
    double Ostohinta = 0;
    std::int32_t Kptili = 0;
    std::int16_t Alvkoodi = 1;
    std::int16_t Sisalvpros = 0;  // VAT % included in Hinta, times 10; 0 = Hinta excludes VAT
    std::int16_t Maksalvpros = 0; // VAT % payable, times 10
    double Kerroin = 1.0;
    double Kiermaksu = 0;
    std::int32_t MyynriviID = 0;
    std::int32_t MyynriviIDOrg = 0;
};

// What a sales row takes from an offer row when an offer becomes an order:
// the offer row's columns and the values of its references (0 or empty where
// the row has no reference). The offer layer fills it from its row object.
struct OfferRowSource {
    std::int32_t RecordId = 0; // the offer's id
    std::int16_t RIVI = 0;
    std::int32_t ProductId = 0;
    int PAIVA = 0;
    QString GroupCode;
    QString TUOTETUNNUS;
    QString TUOTENIMI;
    QString YKSIKKO;
    double MAARA = 0;
    double HINTA = 0;
    QString ALENNUS;
    double KATEHINTA = 0;
    std::int32_t AccountNumber = 0;
    std::int16_t VatCode = 0;
    double ALVSISPROS = 0; // of the VAT code, percent
    double ALVPROS = 0;    // of the VAT code, percent
    double KERROIN = 0;
    double KIERMAKSU = 0;
};

// A row of MYYNRIVI with its row calculations.
// Clear and Assign cover the stored members only; the computed ones stay.
class COB1Myynrivi : public OlderRecord<COB1Myynrivi, SalesRowValues> {
public:
    COB1Myynrivi() = default;
    // A cleared row, then Assign(source) when there is one.
    explicit COB1Myynrivi(const COB1Myynrivi* source) { Assign(source); }

    // Maara x (Hinta - discount of the text), rounded half away to 4 decimals.
    // The sign follows the quantity; VAT is not touched.
    double NetAmount() const;
    // The margin in the currency of the prices: NetAmount without the VAT at
    // the payable rate when the prices include VAT, times Kerroin, less the
    // cost Maara x Ostohinta (both as magnitudes), negated for a negative
    // quantity.
    double Margin() const;
    // Reads Hinta as markkas and Ostohinta as euros and sets the computed
    // members in euros: unit prices at SalesPriceDecimals, row amounts at 2
    // decimals; MarginPercent unrounded.
    void CalculateTotals();
    // A new row (ids 0) from the offer row; null changes nothing.
    void AssignFromDataRow(const OfferRowSource* row);

    // Set only by CalculateTotals.
    double UnitPriceNet = 0;
    double DiscountedUnitPrice = 0;
    double RowNet = 0;
    double RowVat = 0;
    double RowGross = 0;
    double RowMargin = 0;
    double MarginPercent = 0;
};

} // namespace orvel
