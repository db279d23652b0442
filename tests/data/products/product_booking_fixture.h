/*
 * Gives the product tests an open product table, a recipe-line table and a data-access object
 * working on that product table. Tests add rows with AddProduct and AddLine, book through dao, and
 * check the outcome with Stored, which reads through a table object of its own.
 */
#pragma once

// Products, recipe lines and stock groups on a fresh older store, with the
// product data-access object on the test's own product table.

#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "tests/data/frames/older_family_fixture.h"

#include <cstdint>
#include <memory>

namespace orvel::test {

class ProductBookingTest : public OlderFamilyTest {
protected:
    ProductBookingTest() {
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        lines = std::make_unique<TDB1AResetuot>(db(), false);
        Ready(*lines);
        dao = std::make_unique<CDAO1Tuotteet>(products.get());
    }
    // dao goes first because it was built on the raw products pointer, and the session is freed
    // once the tables are gone.
    ~ProductBookingTest() override {
        dao.reset();
        lines.reset();
        products.reset();
        FreeSession();
    }

    // Tests fill this with designated initializers, which must follow the order of the fields.
    struct Figures {
        double stock = 0;
        double reserved = 0;
        double average = 0;  // Keskihinta
        double purchase = 0; // Ostohinta
        std::int16_t recipe = 0;
        double onOrder = 0;
    };

    // A failed ASSERT here leaves this helper only; the calling test runs on.
    void AddProduct(std::int32_t id, const Figures& f) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Tuoteindex = QStringLiteral("T%1").arg(id);
        product.Tuotenumero = product.Tuoteindex;
        product.Varastossa = f.stock;
        product.Varattu = f.reserved;
        product.Keskihinta = f.average;
        product.Ostohinta = f.purchase;
        product.Resepti = f.recipe;
        product.Tilattuna = f.onOrder;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    void AddLine(std::int32_t recipe, std::int32_t component, double quantity) {
        COB1Resetuot line;
        line.ReseptiID = recipe;
        line.TuoteID = component;
        line.Maara = quantity;
        ASSERT_EQ(lines->AppendObject(&line), 0);
    }

    // The product as stored now, with the stored stock value beside it.
    ProductValues Stored(std::int32_t id) {
        COB1Tuotteet product;
        // A separate reader leaves the cursor of products where the test put it.
        TDB1ATuotteet reader(db(), true);
        EXPECT_TRUE(reader.GotoId(id)) << id;
        EXPECT_EQ(reader.ReadInto(&product), 0);
        storedValue = reader.GetFloatField(QStringLiteral("Varastoarvo"));
        return static_cast<const ProductValues&>(product);
    }

    std::unique_ptr<TDB1ATuotteet> products;
    std::unique_ptr<TDB1AResetuot> lines;
    std::unique_ptr<CDAO1Tuotteet> dao;
    // Belongs to the product read by the latest call of Stored, so call Stored for the right
    // product first.
    double storedValue = 0;
};

} // namespace orvel::test
