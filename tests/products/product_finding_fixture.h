/*
 * Gives product tests a store with two stock groups and, on request, five products, and keeps the
 * global settings they depend on from leaking into later tests. The constructor copies those
 * settings, sets two VAT codes, opens the product and group tables on db() and adds the groups;
 * the destructor closes the tables and then puts the settings back. Tests call AddStandardProducts
 * themselves, so a test on an empty product table stays possible.
 */
#pragma once

// A few products in two stock groups on a fresh older store, the VAT rates
// of the groups' codes, and the search-mode settings put back afterwards.

#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "tests/data/frames/older_family_fixture.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orvel::test {

struct SampleProduct {
    std::int32_t id = 0;
    QString group;
    QString number;
    QString name;
    QString barcode;
    double stock = 0;
    double reserved = 0;
};

class ProductFindingTest : public OlderFamilyTest {
protected:
    // The copies are taken in the initializer list, so they hold the values from before the body
    // overwrites codes 1 and 2.
    ProductFindingTest()
        : savedVat_(VatRateTable), savedWorkstation_(WorkstationGroup()), savedConditions_(OperatingConditionGroup()) {
        VatRateTable[1] = {24.0, 0.0};  // net prices, 24 % VAT
        VatRateTable[2] = {24.0, 24.0}; // prices include 24 % VAT
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        groups = std::make_unique<TDB1ATuoteryhma>(db(), false);
        Ready(*groups);
        AddGroup("RU", "Ruuvit", 1);
        AddGroup("TY", "Työkalut", 2);
    }
    // The tables go before FreeSession, and the settings come back last, after the objects that
    // worked under them.
    ~ProductFindingTest() override {
        groups.reset();
        products.reset();
        FreeSession();
        VatRateTable = savedVat_;
        WorkstationGroup() = savedWorkstation_;
        OperatingConditionGroup() = savedConditions_;
    }

    void AddGroup(const QString& code, const QString& name, std::int16_t vatCode) {
        COB1Tuoteryhma group;
        group.Ryhma = code;
        group.Ryhmaindex = StockGroupKey(code);
        group.Ryhmanimi = name;
        group.Alvkoodi = vatCode;
        ASSERT_EQ(groups->AppendObject(&group), 0);
    }

    void AddProduct(const SampleProduct& sample) {
        COB1Tuotteet product;
        product.TuoteID = sample.id;
        product.Ryhmaindex = sample.group;
        product.Tuotenumero = sample.number;
        // The sort key of a number is its upper-case form.
        product.Tuoteindex = sample.number.toUpper();
        product.Tuotenimi = sample.name;
        product.Viivakoodi = sample.barcode;
        product.Varastossa = sample.stock;
        product.Varattu = sample.reserved;
        // The price follows from the id, product 1 costing 10 and product 5 costing 50, so a wrong
        // row shows in its price.
        product.Hinta1 = 10.0 * sample.id;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // Five products; ids 1 to 5 in number order.
    void AddStandardProducts() {
        // Reserved exceeds stock here: 5 - 7 leaves -2 available.
        AddProduct({1, "RU", "AB-1", "Kuusioruuvi M6", "6400000000011", 5, 7});
        AddProduct({2, "RU", "AB-2", "Kuusioruuvi M8", "6400000000028", 10, 0});
        AddProduct({3, "RU", "CD-100", "Puuruuvi 4x40", "", 0, 0});
        // The stored number keeps its case while the key becomes XAB-1, which sorts between CD-100
        // and ZZ-9.
        AddProduct({4, "TY", "xAb-1", "Äyskäri 10%_alennus", "6400000000042", 1, 0});
        AddProduct({5, "TY", "ZZ-9", "Öljykannu", "", 2, 0});
    }

    std::unique_ptr<TDB1ATuotteet> products;
    std::unique_ptr<TDB1ATuoteryhma> groups;

private:
    std::array<VatRate, kVatRateEntries> savedVat_;
    WorkstationSettings savedWorkstation_;
    OperatingConditionSettings savedConditions_;
};

} // namespace orvel::test
