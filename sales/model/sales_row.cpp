/*
 * Fills one sales row and works out its money. Values come in from another row, a comment row or
 * an offer row. PriceForQuantity then picks a level from Product and Maara and sets Hinta.
 * CalcRowTotals turns the row's amount into totals and NetUnitPrice, which CalcPrintPrices and
 * MarginPercent read, so it has to run before them and again after a price change. Sisalvpros acts
 * as a switch throughout: non-zero means that Hinta includes VAT.
 */
#include "sales/model/sales_row.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/offer_objects.h"

#include <array>

namespace orvel {

namespace {

// The offer row as the sales row takes it over.
OfferRowSource SourceOf(const DO3Myyntirivi& row) {
    OfferRowSource source;
    source.RecordId = row.RecordId;
    source.RIVI = row.RIVI;
    source.ProductId = row.Product ? row.Product->RecordId : 0;
    source.PAIVA = row.PAIVA;
    source.GroupCode = row.Group ? row.Group->Code : QString();
    source.TUOTETUNNUS = row.TUOTETUNNUS;
    source.TUOTENIMI = row.TUOTENIMI;
    source.YKSIKKO = row.YKSIKKO;
    source.MAARA = row.MAARA;
    source.HINTA = row.HINTA;
    source.ALENNUS = row.ALENNUS;
    source.KATEHINTA = row.KATEHINTA;
    source.AccountNumber = row.Account ? row.Account->TILINO : 0;
    // Without a VAT code the three VAT members keep the values OfferRowSource starts with.
    if (row.VatCode) {
        source.VatCode = row.VatCode->ALVTUNNUS;
        source.ALVSISPROS = row.VatCode->ALVSISPROS;
        source.ALVPROS = row.VatCode->ALVPROS;
    }
    source.KERROIN = row.KERROIN;
    source.KIERMAKSU = row.KIERMAKSU;
    return source;
}

// Price and code of price level index + 1 (0..5) of the product.
double ProductLevelPrice(const COB1Tuotteet& product, int index) {
    // The index is not checked here; QuantityBreakLevel returns 0..5, which fits the six prices.
    const std::array<double, 6> prices{product.Hinta1, product.Hinta2, product.Hinta3,
                                       product.Hinta4, product.Hinta5, product.Hinta6};
    return prices[static_cast<std::size_t>(index)];
}

QString LevelCode(const COB1Tuotteet& product, int index) {
    // Trimming lets a padded code such as "- " match the "-" and "+" comparisons in
    // PriceForQuantity.
    return product.Koodi[static_cast<std::size_t>(index)].trimmed();
}

} // namespace

BC1Myynrivi::BC1Myynrivi() {
    Clear();
}

BC1Myynrivi::BC1Myynrivi(std::uint8_t isNewRow) {
    Clear();
    IsNewRow = isNewRow;
}

BC1Myynrivi::BC1Myynrivi(const BC1Myynrivi* source) {
    // Clearing first gives the row its VAT percentages even when source is null.
    Clear();
    Assign(source);
}

BC1Myynrivi::~BC1Myynrivi() = default;

void BC1Myynrivi::Clear() {
    COB1Myynrivi::Clear();
    NetTotal = VatTotal = GrossTotal = NetUnitPrice = 0;
    WeekText.clear();
    PriceExclVat = PriceInclVat = DiscountedPriceExclVat = DiscountedPriceInclVat = 0;
    CommentText.clear();
    IsComment = 0;
    EInvoiceText.clear();
    LoadedQuantity = BackorderQuantity = CancelledQuantity = 0;
    IsNewRow = ContractPrice = PriceLevelChosen = 0;
    Product.Clear();
    TakenFromList = TakenFromRow = TakenProduct = 0;
    // Has to follow the base Clear, which resets the Alvkoodi looked up here. The percentages are
    // kept in tenths, so 25.5 is stored as 255 and the calculations multiply by 0.1.
    const VatRate rate = VatRateOf(Alvkoodi);
    Sisalvpros = static_cast<std::int16_t>(rate.includedPercent * 10);
    Maksalvpros = static_cast<std::int16_t>(rate.vatPercent * 10);
}

void BC1Myynrivi::Assign(const DA3OrvelObj* source) {
    COB1Myynrivi::Assign(source);
    // The cast gives null for a null source and for an object of another type; the members added
    // by this class then keep their values.
    const auto* row = dynamic_cast<const BC1Myynrivi*>(source);
    if (!row)
        return;
    NetTotal = row->NetTotal;
    VatTotal = row->VatTotal;
    GrossTotal = row->GrossTotal;
    NetUnitPrice = row->NetUnitPrice;
    WeekText = row->WeekText;
    PriceExclVat = row->PriceExclVat;
    PriceInclVat = row->PriceInclVat;
    DiscountedPriceExclVat = row->DiscountedPriceExclVat;
    DiscountedPriceInclVat = row->DiscountedPriceInclVat;
    CommentText = row->CommentText;
    IsComment = row->IsComment;
    EInvoiceText = row->EInvoiceText;
    LoadedQuantity = row->LoadedQuantity;
    BackorderQuantity = row->BackorderQuantity;
    CancelledQuantity = row->CancelledQuantity;
    IsNewRow = row->IsNewRow;
    ContractPrice = row->ContractPrice;
    PriceLevelChosen = row->PriceLevelChosen;
    Product.Assign(&row->Product);
}

void BC1Myynrivi::CalcRowTotals() {
    const double amount = NetAmount();
    const double rate = Maksalvpros * 0.1;
    if (Sisalvpros != 0) {
        // With 25.5 % VAT included, an amount of 125.5 gives 12550 / 125.5 = 100 net.
        NetTotal = RoundHalfAway(amount * 100 / (rate + 100), 4);
        // Taking VAT as the remainder after the rounded net keeps net plus VAT in step with the
        // gross amount.
        VatTotal = RoundHalfAway(amount - NetTotal, 4);
        GrossTotal = amount;
    } else {
        NetTotal = amount;
        VatTotal = RoundHalfAway(rate * amount / 100, 4);
        GrossTotal = RoundHalfAway(amount + VatTotal, 4);
    }
    // Guards the division. A row with zero quantity leaves the earlier NetUnitPrice for the print
    // prices and the margin.
    if (!IsZeroAt(Maara, 4))
        NetUnitPrice = RoundHalfAway(NetTotal / Maara, 4);
}

void BC1Myynrivi::CalcPrintPrices() {
    const double rate = Maksalvpros * 0.1;
    if (Sisalvpros != 0) {
        PriceInclVat = Hinta;
        PriceExclVat = Hinta * 100 / (rate + 100);
        // The discount is taken from the price with VAT here, whereas the other branch adds VAT to
        // the already computed NetUnitPrice: 12.5 at 20 % gives 15.
        DiscountedPriceInclVat = Hinta - DiscountFromText(Hinta, Alennus);
    } else {
        PriceInclVat = (1 + rate / 100) * Hinta;
        PriceExclVat = Hinta;
        DiscountedPriceInclVat = (1 + rate / 100) * NetUnitPrice;
    }
    DiscountedPriceExclVat = NetUnitPrice;
    PriceInclVat = RoundHalfAway(PriceInclVat, 4);
    PriceExclVat = RoundHalfAway(PriceExclVat, 4);
    DiscountedPriceInclVat = RoundHalfAway(DiscountedPriceInclVat, 4);
    DiscountedPriceExclVat = RoundHalfAway(DiscountedPriceExclVat, 4);
}

void BC1Myynrivi::UpdateWeekText() {
    if (Paiva != 0)
        WeekText = QString::asprintf("%04d", DateToYearWeek(Paiva));
}

// Changes just these four members; product, quantity and price values already in the row stay.
void BC1Myynrivi::AssignFromCommentRow(const COB1Kommrivi* comment) {
    if (!comment)
        return;
    Lista = comment->Lista;
    Rivi = static_cast<std::int16_t>(comment->Rivi);
    CommentText = comment->Teksti;
    IsComment = 1;
}

// The caller owns the new object. IsComment is not consulted, so the caller decides which rows to
// convert.
std::unique_ptr<COB1Kommrivi> BC1Myynrivi::NewCommentRow() const {
    auto comment = std::make_unique<COB1Kommrivi>();
    comment->Lista = Lista;
    comment->Rivi = Rivi;
    comment->Teksti = CommentText;
    return comment;
}

void BC1Myynrivi::AssignFromOfferRow(const DO3Myyntirivi* offerRow) {
    if (!offerRow)
        return;
    const OfferRowSource source = SourceOf(*offerRow);
    AssignFromDataRow(&source);
    // SourceOf carries neither the text nor the flag, so both are read directly from the offer
    // row.
    CommentText = offerRow->TEKSTI;
    IsComment = offerRow->IsComment ? 1 : 0;
}

void BC1Myynrivi::SetProductSnapshot(const COB1Tuotteet* product) {
    if (product)
        Product.Assign(product);
}

int BC1Myynrivi::QuantityBreakLevel() const {
    const std::array<double, 5> limits{Product.Raja1, Product.Raja2, Product.Raja3, Product.Raja4, Product.Raja5};
    int level = 0;
    for (int i = 0; i < 5; ++i) {
        const double limit = limits[static_cast<std::size_t>(i)];
        // A later match replaces an earlier one, so the highest matching level wins even if the
        // limits are not ascending. The limit itself still belongs to the level below: with limits
        // 10 and 50, a quantity of 50 gives level 1 and 51 gives level 2.
        if (limit != 0 && limit < Maara)
            level = i + 1;
    }
    return level;
}

// Maara, the product snapshot and the VAT percentages must be set beforehand. The totals are not
// refreshed here.
double BC1Myynrivi::PriceForQuantity(const QString& discountText, double factor, const PriceCalculator& calculator) {
    const int level = QuantityBreakLevel();
    const QString code = LevelCode(Product, level);
    PriceRequest request;
    request.includedVatPercent = Sisalvpros * 0.1;
    request.vatPercent = Maksalvpros * 0.1;
    request.basePrice = Product.Hinta1;
    request.purchasePrice = Product.Ostohinta;
    request.factor = factor;
    const bool hideDiscounts = Settings().HideDiscounts;
    if (!hideDiscounts && code == QLatin1String("-")) {
        // A "-" level keeps its discount percentage in its price field and is
        // priced from level 1.
        request.value = ProductLevelPrice(Product, 0);
        request.code = LevelCode(Product, 0);
        const QString typed = discountText.trimmed();
        // A typed discount wins over the level's own. Otherwise a level price of 15 becomes the
        // text "15.00", and 5 becomes " 5.00" because the width is five.
        Alennus = typed.isEmpty() ? QString::asprintf("%5.2lf", ProductLevelPrice(Product, level)) : typed;
    } else {
        // A "+" level ignores the typed discount, and a blank one leaves Alennus as it was. With
        // HideDiscounts set, "-" levels come this way too: the calculator receives the percentage
        // and its code, and Alennus is not touched.
        if (!hideDiscounts && code != QLatin1String("+") && !discountText.trimmed().isEmpty())
            Alennus = discountText;
        request.value = ProductLevelPrice(Product, level);
        request.code = code;
    }
    // Without a calculator both prices are zero, so Hinta becomes 0.
    const CalculatedPrice price = calculator ? calculator(request) : CalculatedPrice{};
    Hinta = Sisalvpros != 0 ? price.gross : price.net;
    return Hinta;
}

double BC1Myynrivi::MarginPercent(double purchasePriceFactor) const {
    if (IsZeroAt(NetUnitPrice, 4))
        return 0;
    // A net unit price of 10, purchase price 6, factor 1 and Kiermaksu 1 give (10 - 6 - 1) / 10 *
    // 100 = 30.
    return (NetUnitPrice - Ostohinta * purchasePriceFactor - Kiermaksu) / NetUnitPrice * 100;
}

} // namespace orvel
