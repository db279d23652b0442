#pragma once

#include "data/products/product_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class DO3Myyntirivi;

// What the price calculator of the products subsystem is asked for one row
// price: it is built from the row's two VAT percentages, the product's price 1
// and purchase price, and computes a value with a price code ("+" margin %,
// "-" discount % off price 1, anything else a price) times the currency factor.
struct PriceRequest {
    double includedVatPercent = 0; // 0 = prices exclude VAT
    double vatPercent = 0;
    double basePrice = 0;
    double purchasePrice = 0;
    double value = 0;
    QString code;
    double factor = 1.0;
};
// Its answer: the unit price including VAT and excluding it.
struct CalculatedPrice {
    double gross = 0;
    double net = 0;
};
using PriceCalculator = std::function<CalculatedPrice(const PriceRequest&)>;

// A product or comment row of a sales document in memory: the stored MYYNRIVI
// members plus what the order window, the totals and the print work with.
// Money is in the order's currency; computed amounts are rounded half away
// from zero to 4 decimals where the comments say so, nowhere else.
class BC1Myynrivi : public COB1Myynrivi {
public:
    // A cleared row (VAT percentages of VAT code 1 from VatRateTable).
    BC1Myynrivi();
    // A cleared row marked as added to a document that was stored before.
    explicit BC1Myynrivi(std::uint8_t isNewRow);
    // A cleared row, then Assign(source) when there is one.
    explicit BC1Myynrivi(const BC1Myynrivi* source);
    ~BC1Myynrivi() override;

    // Stored members to their cleared values, every added member zero or
    // empty, the product snapshot cleared; then Sisalvpros and Maksalvpros :=
    // the included and payable percentages of VatRateTable[Alvkoodi] x 10, cut
    // toward zero (zero for a code without an entry).
    void Clear() override;
    // The stored members; from another BC1Myynrivi also every added member and
    // the product snapshot. Null changes nothing.
    void Assign(const DA3OrvelObj* source) override;

    // NetTotal, VatTotal, GrossTotal from NetAmount() at the payable rate
    // Maksalvpros / 10, each rounded to 4 decimals; prices including VAT
    // (Sisalvpros non-zero) take the VAT out of the amount, others add it.
    // NetUnitPrice := NetTotal / Maara at 4 decimals when Maara is not zero at
    // 4 decimals (otherwise it keeps its value).
    void CalcRowTotals();
    // The four print prices (unit price with and without VAT, discounted unit
    // price with and without VAT) at 4 decimals; uses NetUnitPrice, so call
    // CalcRowTotals first.
    void CalcPrintPrices();
    // WeekText := "%04d" of DateToYearWeek(Paiva) when Paiva is set; otherwise
    // it keeps its value.
    void UpdateWeekText();

    // A comment row: list, position and text, IsComment := 1.
    void AssignFromCommentRow(const COB1Kommrivi* comment);
    // The comment row of this row (list, position, text).
    std::unique_ptr<COB1Kommrivi> NewCommentRow() const;
    // The 20 row fields of an offer row (ids 0), its comment text and flag.
    void AssignFromOfferRow(const DO3Myyntirivi* offerRow);
    // Copies the product into the snapshot; null changes nothing.
    void SetProductSnapshot(const COB1Tuotteet* product);

    // The highest quantity-break level 1..5 whose limit (Raja1..Raja5 of the
    // snapshot) is not zero and below Maara; 0 when there is none.
    int QuantityBreakLevel() const;
    // Prices the row for its quantity from the snapshot's price level
    // QuantityBreakLevel(), through the calculator; sets Hinta (VAT included
    // when Sisalvpros is non-zero) and, by the level's code, Alennus. Returns
    // the new Hinta. HideDiscounts hides "-" levels' discounts.
    double PriceForQuantity(const QString& discountText, double factor, const PriceCalculator& calculator);
    // (NetUnitPrice - Ostohinta x factor - Kiermaksu) / NetUnitPrice x 100;
    // 0 when NetUnitPrice is zero at 4 decimals.
    double MarginPercent(double purchasePriceFactor) const;

    // Computed by CalcRowTotals.
    double NetTotal = 0;
    double VatTotal = 0;
    double GrossTotal = 0;
    double NetUnitPrice = 0;
    // Delivery week of Paiva as yyww.
    QString WeekText;
    // Computed by CalcPrintPrices.
    double PriceExclVat = 0;
    double PriceInclVat = 0;
    double DiscountedPriceExclVat = 0;
    double DiscountedPriceInclVat = 0;
    // A comment row uses only Lista, Rivi and this text (80 characters).
    QString CommentText;
    std::uint8_t IsComment = 0;
    // The text the e-invoice writer gives the row.
    QString EInvoiceText;
    // Maara as last read from MYYNRIVI.
    double LoadedQuantity = 0;
    // Quantity left on back order by the row split.
    double BackorderQuantity = 0;
    // Quantity cancelled from the row.
    double CancelledQuantity = 0;
    // The row was added to a document that had been stored before.
    std::uint8_t IsNewRow = 0;
    // The price came from a contract price.
    std::uint8_t ContractPrice = 0;
    // The price level was chosen in the price window.
    std::uint8_t PriceLevelChosen = 0;
    // The row's product as it was when the row was priced.
    COB1Tuotteet Product;
    // A row picked from a back-order document: the stored row it copies
    // (list, position) and the product the picker listed for it. That stored
    // row leaves its document, with its reservation, only with the save of
    // the order that took it; a row removed from the order before then
    // leaves it where it was. Not copied by Assign, so a copy of the row
    // takes nothing. TakenFromList 0: not picked.
    std::int32_t TakenFromList = 0;
    std::int32_t TakenFromRow = 0;
    std::int32_t TakenProduct = 0;
};

} // namespace orvel
