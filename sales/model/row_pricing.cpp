/*
 * Prices a sales row from a product, its stock group and the customer's terms. ApplyProductToRow
 * checks the VAT codes before it writes anything, copies the product data, picks a contract or
 * level price, and finally adjusts for the recycling fee. Register prices are in euros and reach
 * the order's currency through the factor that OrderCurrencyFactor computes. The row's VAT fields
 * are set early because they decide whether gross or net prices are used.
 */
#include "sales/model/row_pricing.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/price_calculator.h"
#include "data/registers/vat_rate_table.h"

#include <algorithm>
#include <array>

namespace orvel {

namespace {

// Orders that are not domestic are sold without Finnish VAT.
constexpr std::int16_t kExportVatCode = 3;

// Level 0 gives Hinta1 and level 5 Hinta6. The index is not checked here, so the caller clamps it
// first.
double LevelPrice(const ProductValues& product, int level) {
    const std::array<double, 6> prices = {product.Hinta1, product.Hinta2, product.Hinta3,
                                          product.Hinta4, product.Hinta5, product.Hinta6};
    return prices[static_cast<std::size_t>(level)];
}

// Only the first character of a stored price code counts, as in the calculator.
QChar CodeChar(const QString& code) {
    return code.isEmpty() ? QChar(u' ') : code.front();
}

// The row holds percentages in tenths, so 25.5 is stored as 255; code that reads them divides by
// 1000 to get a fraction.
void SetVatCode(BC1Myynrivi& row, std::int16_t code) {
    const VatRate rate = VatRateOf(code);
    row.Alvkoodi = code;
    row.Sisalvpros = static_cast<std::int16_t>(rate.includedPercent * 10);
    row.Maksalvpros = static_cast<std::int16_t>(rate.vatPercent * 10);
}

bool IsEuroOrder(const PricingOrder& order) {
    return order.currency.trimmed().toUpper() == QLatin1String("EUR");
}

} // namespace

PricingSettings PricingSettings::FromProcessSettings() {
    PricingSettings settings;
    settings.hideDiscounts = Settings().HideDiscounts;
    settings.autoNotifyContractPrice = Settings().AutoNotifyContractPrice;
    settings.recyclingFeeInPrice = Settings().RecyclingFeeInPrice;
    settings.purchasePriceDecimals = Settings().PurchasePriceDecimals;
    return settings;
}

PriceCalculator ProductPriceCalculator() {
    // Each request builds its own calculator, so no result carries over from one price to the
    // next.
    return [](const PriceRequest& request) {
        BC1HintaLaskenta calculator(request.includedVatPercent, request.vatPercent, request.basePrice,
                                    request.purchasePrice);
        calculator.Calculate(request.value, request.code, request.factor);
        return CalculatedPrice{calculator.Gross(), calculator.Net()};
    };
}

std::int16_t RowVatCodeFor(std::int16_t groupVatCode, std::int16_t invoiceType) {
    return invoiceType != 0 ? kExportVatCode : groupVatCode;
}

RowPricingResult ApplyProductToRow(BC1Myynrivi& row, const RowPricingInput& input) {
    RowPricingResult result;
    if (input.product == nullptr || input.group == nullptr)
        return result;
    const ProductValues& product = *input.product;
    const StockGroupValues& group = *input.group;
    const PricingSettings& settings = input.settings;
    const double factor = input.order.currencyFactor;
    const std::int16_t vatCode = RowVatCodeFor(group.Alvkoodi, input.order.invoiceType);
    // Both codes are needed: the row sells under one and the calculator works in the other. They
    // differ on an export order. The result names the row's code if that one is missing, otherwise
    // the group's.
    if (!VatCodeInRegister(vatCode) || !VatCodeInRegister(group.Alvkoodi)) {
        result.vatCodeNotInRegister = true;
        result.vatCode = VatCodeInRegister(vatCode) ? group.Alvkoodi : vatCode;
        return result;
    }
    result.priced = true;

    row.Ryhma = group.Ryhma;
    row.Kptili = group.Myyntitili;
    SetVatCode(row, vatCode);

    row.Tuotenumero = product.Tuotenumero;
    row.Tuotenimi = product.Tuotenimi;
    row.Yksikko = product.Yksikko;
    // Keskihinta is used unless it rounds to zero: at 2 decimals 0.004 counts as zero and
    // Ostohinta is taken.
    row.Ostohinta =
        IsZeroAt(product.Keskihinta, settings.purchasePriceDecimals) ? product.Ostohinta : product.Keskihinta;
    // Must be compared before the next line overwrites the old product id.
    result.productChanged = row.Tuoteindex != product.TuoteID;
    row.Tuoteindex = product.TuoteID;
    // Cleared first because the "+" and hidden-discount path below sets no discount, and the
    // previous product's would otherwise remain.
    row.Alennus.clear();
    row.SetProductSnapshot(input.product);

    // The calculator works in the group's VAT code even when the row sells
    // without VAT; the row then takes the net result.
    const VatRate groupVat = VatRateOf(group.Alvkoodi);
    BC1HintaLaskenta calculator(groupVat.includedPercent, groupVat.vatPercent, product.Hinta1, product.Ostohinta);
    // Reads what SetVatCode stored above, so it cannot move ahead of that call.
    const bool pricesIncludeVat = row.Sisalvpros != 0;
    const auto calculate = [&](double value, const QString& code) {
        calculator.Calculate(value, code, factor);
        return pricesIncludeVat ? calculator.Gross() : calculator.Net();
    };
    const QString customerDiscount = input.customer.rowDiscount.trimmed();

    int level = input.customer.priceLevel;
    row.PriceLevelChosen = 0;
    // A level picked in the price window beats the customer's own, and the row remembers that it
    // was picked.
    if (input.chosenPriceLevel != kNoChosenPriceLevel) {
        level = input.chosenPriceLevel;
        row.PriceLevelChosen = 1;
    }
    // Keeps the level inside the six prices and codes: a customer level of 7 is priced as level 5,
    // the sixth price.
    level = std::clamp(level, 0, 5);
    const double levelPrice = LevelPrice(product, level);
    const QString& levelCode = product.Koodi[static_cast<std::size_t>(level)];

    if (input.customer.hasContractPrices && input.contractPrice != nullptr) {
        const ContractPriceValues& contract = *input.contractPrice;
        row.ContractPrice = 1;
        const bool sameCurrency = contract.Valkoodi.trimmed() == input.order.currency.trimmed().toUpper();
        // A contract may hold only a discount. A price that is zero at 4 decimals then falls back
        // to price 1, and a zero discount to the customer's row discount. A contract price in
        // another currency than the order's is multiplied by the euro factor.
        if (IsZeroAt(contract.Hinta, 4))
            row.Hinta = calculate(product.Hinta1, product.Koodi[0]);
        else
            row.Hinta = sameCurrency ? contract.Hinta : contract.Hinta * factor;
        if (IsZeroAt(contract.Alennus, 2))
            row.Alennus = customerDiscount;
        else
            row.Alennus = QString::asprintf("%5.2lf", contract.Alennus);
        result.notifyContractPrice = settings.autoNotifyContractPrice;
    } else {
        row.ContractPrice = 0;
        const QChar code = CodeChar(levelCode);
        // Here the level's code is worked into the price itself and Alennus stays empty, even for
        // a "-" level when discounts are hidden.
        if (settings.hideDiscounts || code == u'+') {
            row.Hinta = calculate(levelPrice, levelCode);
        } else if (code == u'-') {
            // A "-" level holds a discount percentage off price 1, shown as
            // the row's discount.
            row.Hinta = calculate(product.Hinta1, product.Koodi[0]);
            // The customer's own discount replaces the level's; without one a level value of 5 is
            // shown as " 5.00".
            row.Alennus = customerDiscount.isEmpty() ? QString::asprintf("%5.2lf", levelPrice) : customerDiscount;
        } else {
            row.Alennus = customerDiscount;
            row.Hinta = calculate(levelPrice, levelCode);
        }
    }

    // A fee left from the row's previous product must not count in this one's
    // margin.
    row.Kiermaksu = 0;
    if (product.RecyclingFeeClass != 0 && input.recyclingFee.has_value()) {
        double fee = *input.recyclingFee;
        const double feeInCurrency = IsEuroOrder(input.order) ? fee : fee * factor;
        if (input.order.invoiceType == 0 && settings.recyclingFeeInPrice) {
            // The row keeps the fee in euros without VAT, as CalcTotals adds it to the purchase
            // price for the margin. The price gets it in the order's currency, with VAT if prices
            // include it: a fee of 2.00 at factor 1 and Maksalvpros 240 adds 2.48.
            row.Kiermaksu = fee;
            fee = feeInCurrency;
            if (pricesIncludeVat)
                fee *= 1 + row.Maksalvpros / 1000.0;
            row.Hinta += fee;
        } else if (input.order.invoiceType != 0 && !settings.recyclingFeeInPrice) {
            // Register prices then carry the domestic fee, which an export
            // does not pay.
            row.Hinta -= feeInCurrency;
        }
    }
    return result;
}

double OrderCurrencyFactor(const QString& currency, double invoicingRate) {
    const QString code = currency.toUpper();
    if (code == QLatin1String("EUR"))
        return 1.0;
    // A rate that rounds to zero is caught here, before it could be used as a divisor below. A
    // rate of half FimPerEur gives a factor of 2.
    if (code == QLatin1String("FIM") || IsZeroAt(invoicingRate, 2))
        return FimPerEur;
    return FimPerEur / invoicingRate;
}

} // namespace orvel
