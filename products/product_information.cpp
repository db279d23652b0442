/*
 * Turns a product record into the figures to display. Describe copies the stock fields, finds the
 * VAT rates through the product's stock group and runs the six prices through one calculator. The
 * group is cached between calls, so a change made to it meanwhile is not seen until a product with
 * another key has been described.
 */
#include "products/product_information.h"

#include "data/products/price_calculator.h"
#include "data/registers/vat_rate_table.h"

namespace orvel {

ProductInformationReader::ProductInformationReader(GroupFinder finder) : finder_(std::move(finder)) {
    // The member is tested, not the parameter, which has been moved from.
    if (!finder_)
        finder_ = [](const QString& key) { return FindProductGroup(key); };
}

ProductInformation ProductInformationReader::Describe(const COB1Tuotteet& product) {
    ProductInformation info;
    info.Ryhmaindex = product.Ryhmaindex;
    info.Tuotenumero = product.Tuotenumero;
    info.Tuotenimi = product.Tuotenimi;
    info.Hyllypaikka = product.Hyllypaikka;
    info.Varastossa = product.Varastossa;
    info.Varattu = product.Varattu;
    // With 10 in stock and 3 reserved this gives 7; it goes negative when more is reserved than is
    // in stock.
    info.Myytavissa = product.Varastossa - product.Varattu;
    info.Tilattuna = product.Tilattuna;

    // A key without a group is remembered too, so it is not read again.
    if (!groupRead_ || groupKey_ != product.Ryhmaindex) {
        // The group is fetched before the key is stored, so if the finder throws, the cache still
        // holds its earlier matching pair.
        group_ = finder_(product.Ryhmaindex);
        groupKey_ = product.Ryhmaindex;
        // The stored key starts out empty. Without this flag a first product with an empty key
        // would look already read and the finder would not be called.
        groupRead_ = true;
    }
    const VatRate rate = VatRateOf(group_ ? group_->Alvkoodi : 0);
    BC1HintaLaskenta calculator(rate.includedPercent, rate.vatPercent, product.Hinta1, product.Ostohinta);
    const std::array<double, 6> prices{product.Hinta1, product.Hinta2, product.Hinta3,
                                       product.Hinta4, product.Hinta5, product.Hinta6};
    for (std::size_t n = 0; n < prices.size(); ++n) {
        // Price n goes with code n. Net and Gross are taken before the next round, because the one
        // calculator is reused for all six.
        calculator.Calculate(prices[n], product.Koodi[n], 1.0);
        info.Net[n] = calculator.Net();
        info.Gross[n] = calculator.Gross();
    }
    return info;
}

} // namespace orvel
