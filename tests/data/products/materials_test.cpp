/*
 * Tests the material register and the links that tie materials to products. Materials and links
 * are saved through their business classes, and the results are read back by code, by id or
 * through the product's material view. A link keeps the material's id, so its code has to be
 * settled to a live material before the link is saved, and the code and name are fetched again
 * when the link is read.
 */
#include "data/products/materials.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

class Materials : public RegisterFixture {
protected:
    std::int32_t AddMaterial(const QString& code, const QString& name) {
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        auto* material = static_cast<DO3Materiaali*>(business.GetDao()->GetDataObject());
        material->MATERIAALITUNNUS = code;
        material->MATERIAALITEXT = name;
        EXPECT_EQ(business.Save(1), 0) << code.toStdString();
        return material->RecordId;
    }

    // A link saved as the link editor saves it: the typed code settles the
    // material first.
    int SaveLink(std::int32_t productId, const QString& typedCode, std::int32_t linkId = 0) {
        CBUS3Tuotemate business(std::make_unique<TDB3Tuotemate>(&database(), true));
        auto* link = static_cast<DO3Tuotemate*>(business.GetDao()->GetDataObject());
        std::uint8_t isNew = 1;
        // An existing link is read before it is changed, so the object starts from the stored row,
        // and it is then saved as a change instead of a new row.
        if (linkId != 0) {
            EXPECT_TRUE(business.GetDao()->GetTable()->GotoId(linkId));
            EXPECT_EQ(business.Read(), 0);
            isNew = 0;
        }
        link->Product->TuoteID = productId;
        // A code that cannot be settled returns before Save, so no new link is written and an
        // existing one stays as stored.
        if (SettleLinkMaterial(*link, typedCode, &database()) != 0)
            return 1;
        return business.Save(isNew);
    }

    // Makes a new view for each call, so the list shows the links and materials as they are stored
    // at that moment.
    QStringList Listed(std::int32_t productId) {
        TDV3Tuotemate view(&database(), true);
        view.LoadForProduct(productId);
        QStringList codes;
        for (const ProductMaterialLine& line : view.ListedMaterials())
            codes << line.MATERIAALITUNNUS;
        return codes;
    }

    // Counts straight from the link table, without a product or material condition, so links that
    // a pane leaves out are counted too.
    int StoredLinks() {
        TDB3Tuotemate links(&database(), true);
        int count = 0;
        for (links.VEKTable.First(); !links.VEKTable.Eof(); links.VEKTable.Next())
            ++count;
        return count;
    }
};

TEST_F(Materials, CodesAreFoundWithoutRegardToCaseAmongLiveMaterials) {
    const std::int32_t steel = AddMaterial("AB12", "Teräs");
    ASSERT_NE(steel, 0);
    const auto found = FindMaterialByCode("ab12", 0, &database());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->RecordId, steel);
    EXPECT_EQ(found->MATERIAALITEXT, QStringLiteral("Teräs"));

    // With 1 as the second argument a miss shows a message. The search by code can name the code
    // in it; the search by id below has none to name.
    EXPECT_EQ(FindMaterialByCode("XX", 1, &database()), nullptr);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Materiaalia XX ei löydy"));
    EXPECT_EQ(FindMaterialById(9999, 1, &database()), nullptr);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Materiaalia ei löydy"));
}

TEST_F(Materials, ADuplicateLiveCodeIsRefusedButARemovedCodeCanBeReused) {
    AddMaterial("AB12", "Teräs");
    {
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        auto* material = static_cast<DO3Materiaali*>(business.GetDao()->GetDataObject());
        material->MATERIAALITUNNUS = "AB12";
        EXPECT_EQ(business.Save(1), 1);
        EXPECT_NE(presenter.last().text.indexOf(QStringLiteral("Materiaali on jo olemassa")), -1)
            << presenter.last().text.toStdString();
    }
    {
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        // Places the cursor on the live row with this code, since Delete removes the row the table
        // stands on.
        ASSERT_TRUE(business.GetDao()->GetTable()->LocateActiveText("MATERIAALITUNNUS", "AB12"));
        ASSERT_EQ(business.Delete(), 0);
    }
    EXPECT_EQ(FindMaterialByCode("AB12", 0, &database()), nullptr) << "removed";
    // The code is free again because only live materials count as duplicates.
    EXPECT_NE(AddMaterial("AB12", "Uusi teräs"), 0);
}

TEST_F(Materials, APaneListsLiveMaterialsOfItsProductInCodeOrder) {
    const std::int32_t steel = AddMaterial("TERAS", "Teräs");
    AddMaterial("ALU", "Alumiini");
    AddMaterial("MUOVI", "Muovi");
    ASSERT_EQ(SaveLink(1, "teras"), 0);
    ASSERT_EQ(SaveLink(1, "ALU"), 0);
    ASSERT_EQ(SaveLink(2, "MUOVI"), 0);
    // TERAS was linked first but comes second, so the order comes from the code and not from the
    // links.
    EXPECT_EQ(Listed(1), (QStringList{"ALU", "TERAS"}));
    EXPECT_EQ(Listed(2), (QStringList{"MUOVI"}));

    // Removing a linked material drops it from the panes; the link stays.
    {
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        ASSERT_TRUE(business.GetDao()->GetTable()->LocateInt("MATERIAALIID", steel));
        ASSERT_EQ(business.Delete(), 0);
    }
    EXPECT_EQ(Listed(1), (QStringList{"ALU"}));
    EXPECT_EQ(StoredLinks(), 3);
}

TEST_F(Materials, ALinkIsNeverStoredWithoutAMaterial) {
    AddMaterial("ALU", "Alumiini");
    EXPECT_EQ(SaveLink(1, "EIOLE"), 1) << "an unknown code refuses the save";
    EXPECT_EQ(presenter.last().text, QStringLiteral("Materiaalia EIOLE ei löydy"));
    // Blanks alone count as no code.
    EXPECT_EQ(SaveLink(1, "  "), 1) << "the code is mandatory";
    EXPECT_EQ(StoredLinks(), 0);

    ASSERT_EQ(SaveLink(1, "ALU"), 0);
    TDB3Tuotemate links(&database(), true);
    links.VEKTable.First();
    // The refused saves stored nothing, so the first row is the link just made.
    const std::int32_t linkId = links.GetIntField("TUOTEMATEID");
    EXPECT_NE(links.GetIntField("MATERIAALIID"), 0);
    {
        // The pane's line carries the material's name and the link it edits.
        TDV3Tuotemate view(&database(), true);
        view.LoadForProduct(1);
        const std::vector<ProductMaterialLine> lines = view.ListedMaterials();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].MATERIAALITEXT, QStringLiteral("Alumiini"));
        EXPECT_EQ(lines[0].TUOTEMATEID, linkId);
    }

    // Changing an existing link to an unknown code keeps the stored material.
    EXPECT_EQ(SaveLink(1, "EIOLE", linkId), 1);
    EXPECT_EQ(Listed(1), (QStringList{"ALU"}));
}

TEST_F(Materials, ReadingALinkCompletesItsMaterial) {
    const std::int32_t alu = AddMaterial("ALU", "Alumiini");
    ASSERT_EQ(SaveLink(7, "alu"), 0);
    CBUS3Tuotemate business(std::make_unique<TDB3Tuotemate>(&database(), true));
    auto* dao = static_cast<CDAO3Tuotemate*>(business.GetDao());
    dao->FilterByProduct(7);
    EXPECT_EQ(CDAO3Tuotemate::MakeProductFilter(7), QStringLiteral("(TUOTEID = 7)"));
    // Read loads the row under the cursor, so the filter and First must come before it to reach
    // product 7's link.
    dao->GetTable()->VEKTable.First();
    ASSERT_EQ(business.Read(), 0);
    const auto* link = static_cast<DO3Tuotemate*>(dao->GetDataObject());
    EXPECT_EQ(link->Product->TuoteID, 7);
    EXPECT_EQ(link->Material->RecordId, alu);
    // The code was typed as "alu" but reads back as "ALU": it comes from the material's own row,
    // found by the id in the link.
    EXPECT_EQ(link->Material->MATERIAALITUNNUS, QStringLiteral("ALU"));
    EXPECT_EQ(link->Material->MATERIAALITEXT, QStringLiteral("Alumiini"));
}

} // namespace
} // namespace orvel::test
