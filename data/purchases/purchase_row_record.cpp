/*
 * Works out a purchase row's amounts and unit prices, and carries a comment between a purchase row
 * and a comment row. Results are kept in the row's own members, so after a change of quantity,
 * price, discount or VAT they stay old until the calculation is called again.
 */
#include "data/purchases/purchase_row_record.h"

#include "core/date_helpers.h"
#include "core/money.h"

namespace orvel {

void COB1Ostorivi::CalculateTotals() {
    const double amount = RoundHalfAway(Maara * Hinta, 4);
    const double discount = RoundHalfAway(DiscountFromText(amount, Alennus), 4);
    const double discounted = amount - discount;
    // Sisalvpros just picks the branch; the rate used is Hyvalvpros. At 24 %, a discounted 30
    // gives net 30, VAT 7.2 and gross 37.2.
    if (IsZeroAt(Sisalvpros, 4)) {
        RowNet = discounted;
        RowVat = RoundHalfAway(Hyvalvpros * discounted * 0.01, 4);
        RowGross = RoundHalfAway(discounted + RowVat, 4);
    } else {
        RowNet = RoundHalfAway(discounted * 100 / (Hyvalvpros + 100), 4);
        // Taken as the difference so that net and VAT add up to the gross: 124 at 24 % gives 100
        // and 24.
        RowVat = RoundHalfAway(discounted - RowNet, 4);
        RowGross = discounted;
    }
    if (!IsZeroAt(Maara, 4))
        UnitNet = RoundHalfAway(RowNet / Maara, 4);
}

void COB1Ostorivi::CalculateUnitPrices() {
    if (IsZeroAt(Sisalvpros, 2)) {
        UnitPriceInclVat = (Hyvalvpros * 0.01 + 1) * Hinta;
        UnitPriceExVat = Hinta;
    } else {
        UnitPriceInclVat = Hinta;
        UnitPriceExVat = Hinta * 100 / (Hyvalvpros + 100);
    }
    UnitPriceInclVat = RoundHalfAway(UnitPriceInclVat, 4);
    UnitPriceExVat = RoundHalfAway(UnitPriceExVat, 4);
}

void COB1Ostorivi::FormatDeliveryWeek() {
    if (Toimpaiva != 0)
        DeliveryWeekText = QStringLiteral("%1").arg(DateToYearWeek(Toimpaiva), 4, 10, QLatin1Char('0'));
}

void COB1Ostorivi::AssignFromCommentRow(const COB1Kommrivi& comment) {
    Ostolista = comment.Lista;
    Ostorivi = static_cast<std::int16_t>(comment.Rivi);
    CommentText = comment.Teksti;
    IsComment = 1;
}

std::unique_ptr<COB1Kommrivi> COB1Ostorivi::NewCommentRow() const {
    auto comment = std::make_unique<COB1Kommrivi>();
    comment->Lista = Ostolista;
    comment->Rivi = Ostorivi;
    comment->Teksti = CommentText;
    return comment;
}

} // namespace orvel
