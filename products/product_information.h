#pragma once

#include "data/products/product_record.h"
#include "data/products/stock_groups.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace orvel {

// What the price window shows of one product: its stock figures and its six
// prices without VAT (Net) and with VAT (Gross), unrounded.
struct ProductInformation {
    QString Ryhmaindex;
    QString Tuotenumero;
    QString Tuotenimi;
    QString Hyllypaikka;
    double Varastossa = 0;
    double Varattu = 0;
    double Myytavissa = 0; // Varastossa - Varattu, available for sale
    double Tilattuna = 0;
    std::array<double, 6> Net{};
    std::array<double, 6> Gross{};
};

// Computes the shown figures of products one after another, keeping the
// stock group of the last one: stepping through a group reads it once. Each
// price goes through BC1HintaLaskenta with the VAT rates of the group's VAT
// code (a product whose group cannot be read counts with VAT code 0).
class ProductInformationReader {
public:
    // The group with that key, or null; FindProductGroup by default.
    using GroupFinder = std::function<std::unique_ptr<COB1Tuoteryhma>(const QString& key)>;

    explicit ProductInformationReader(GroupFinder finder = {});

    ProductInformation Describe(const COB1Tuotteet& product);

private:
    GroupFinder finder_;
    std::unique_ptr<COB1Tuoteryhma> group_;
    QString groupKey_;
    bool groupRead_ = false;
};

} // namespace orvel
