#pragma once

#include "data/frames/older_record.h"
#include "data/sales/sales_records.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// The members of a purchase row (OSTORIVI and its relatives), in table order,
// then the extra members, all at their cleared values.
struct PurchaseRowValues {
    std::int32_t Ostolista = 0;
    std::int16_t Ostorivi = 0;
    std::int32_t TuoteID = 0;
    int Tilauspaiva = 0;
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
    double Maara = 0;
    QString Yksikko;
    double Hinta = 0;
    QString Alennus; // discount text
    std::int32_t Kptili = 0;
    std::int32_t Kpalvtili = 0;
    std::int16_t Alvkoodi = 1;
    double Sisalvpros = 0; // VAT % included in Hinta (the table keeps tenths); 0 = Hinta excludes VAT
    double Hyvalvpros = 0; // deductible VAT % (the table keeps tenths)
    double Kerroin = 1.0;
    std::int32_t ToimID = 0;
    int Toimpaiva = 0;
    double Luku1 = 0;
    double Luku2 = 0;

    double RowNet = 0;
    double RowVat = 0;
    double RowGross = 0;
    double UnitNet = 0;
    QString CommentText;
    // 1: the row stands for a comment row of OSKORIVI.
    std::uint8_t IsComment = 0;
    QString DeliveryWeekText;
    double UnitPriceExVat = 0;
    double UnitPriceInclVat = 0;
    // What the supplier delivers later: the purchase-order window sets it and
    // the order's save splits it off into a back order; not stored.
    double BackorderQuantity = 0;
};

// A purchase row with its row and unit-price calculations.
class COB1Ostorivi : public OlderRecord<COB1Ostorivi, PurchaseRowValues> {
public:
    COB1Ostorivi() = default;
    explicit COB1Ostorivi(const COB1Ostorivi* source) { Assign(source); }

    // Row amounts to 4 decimals from Maara x Hinta less the discount of the
    // text (Kerroin plays no part): without VAT in the price, RowVat is added
    // at Hyvalvpros; with VAT in it, RowNet is taken out of the discounted
    // amount. UnitNet := RowNet / Maara, kept as it was for a zero quantity.
    void CalculateTotals();
    // Unit prices to 4 decimals without and with VAT at Hyvalvpros; no
    // quantity, no discount.
    void CalculateUnitPrices();
    // DeliveryWeekText := the year-week code of Toimpaiva in four digits
    // ("2605"); without a delivery date the text stays as it was.
    void FormatDeliveryWeek();
    // Ostolista, Ostorivi and CommentText from the comment row; IsComment := 1.
    void AssignFromCommentRow(const COB1Kommrivi& comment);
    // A cleared comment row with Lista, Rivi and Teksti from this row.
    std::unique_ptr<COB1Kommrivi> NewCommentRow() const;
};

} // namespace orvel
