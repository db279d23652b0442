/*
 * Drives the pricing and value-setting windows without a user and checks the stored prices. Two
 * dialogs turn their controls into choices, and two group windows apply such choices to the
 * product groups selected in their grid. A scripted progress object cancels a run at a known
 * product, which shows what the default scope and the whole-run scope each leave behind. Messages
 * are collected by the fixture's presenter, and field values are read back through its product
 * table.
 */
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "products/pricing/pricing_windows.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Presses "Peruuta" once the given number of products has gone by.
class CancelAfter : public PricingProgress {
public:
    explicit CancelAfter(int products) : limit_(products) {}
    void StartGroup(const QString&) override {}
    // Counts calls and ignores the figures passed in. StartGroup does not reset the count, so it
    // runs on from one group into the next.
    void Advance(int, int) override { ++seen_; }
    bool Cancelled() override { return seen_ >= limit_; }
    void WriteFailed(const QString&, const QString&) override {}
    void Locked(const QString&, const QString&, const QString&) override {}

private:
    int limit_;
    int seen_ = 0;
};

class PricingWindows : public test::ProductFindingTest {
protected:
    PricingWindows() { AddStandardProducts(); }

    // Moves the shared product table to the given id, so the position stays there for whatever
    // reads it next.
    double Field(std::int32_t id, const char* field) {
        EXPECT_TRUE(products->GotoId(id));
        return products->GetFloatField(QString::fromLatin1(field));
    }

    test::ScriptedPresenter presenter;
};

TEST_F(PricingWindows, NoTargetOrChoiceSaysSo) {
    TUIP3Hinnoit pricing(nullptr);
    EXPECT_EQ(pricing.windowTitle(), QStringLiteral("Tuotteiden hinnoittelu"));
    pricing.BtnHinnoita->click();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Ei valintoja"));
    TUIP3Hintaset values(nullptr);
    values.BtnAseta->click();
    // The presenter is shared by both windows, so the second message brings the count to two.
    EXPECT_EQ(presenter.count(), 2);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Ei valintoja"));

    // The dialog's choices: source "Ostohinnasta", price 1 with its multiplier.
    pricing.RGLahde->button(1)->setChecked(true);
    EXPECT_FALSE(pricing.NumKerroin[3]->isEnabled());
    pricing.CBTarget[3]->setChecked(true);
    EXPECT_TRUE(pricing.NumKerroin[3]->isEnabled());
    pricing.NumKerroin[3]->SetValue(1.5);
    // The dialog and the choices number prices differently: control 3 stands for price 1, whose
    // multiplier goes to index 0.
    const PricingChoices choices = pricing.Choices();
    EXPECT_EQ(choices.source, PricingSource::PurchasePrice);
    EXPECT_EQ(choices.targets, PricingTarget::Price1);
    EXPECT_DOUBLE_EQ(choices.priceMultipliers[0], 1.5);
}

TEST_F(PricingWindows, PricingTheChosenGroupsAndCancelLeavesTheRestChosen) {
    PricingChoices choices;
    choices.source = PricingSource::Price1;
    choices.targets = PricingTarget::Price1;
    choices.priceMultipliers[0] = 3;
    TLPxHinnoitVal groups(nullptr, db(), choices);
    groups.DtsrcForm->SelectAll();
    CancelAfter cancel(4); // RU has three products: cancel on the first of TY
    groups.progressOverride = &cancel;
    const GroupRunResult result = groups.Hinnoittele();
    EXPECT_TRUE(result.cancelled);
    // The three products of RU are finished and kept. The fourth Advance cancels the run in TY,
    // and product 4 keeps its price of 40.
    EXPECT_EQ(result.changed, 3);
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Tuotteita muutettu: 3")));
    // A finished group loses its selection, so running again does not multiply its prices a second
    // time.
    EXPECT_FALSE(groups.DtsrcForm->IsRowSelected(0));
    EXPECT_TRUE(groups.DtsrcForm->IsRowSelected(1));
    EXPECT_DOUBLE_EQ(Field(1, "Hinta 1"), 30);
    EXPECT_DOUBLE_EQ(Field(4, "Hinta 1"), 40);

    groups.progressOverride = nullptr;
    const GroupRunResult rest = groups.Hinnoittele();
    EXPECT_FALSE(rest.cancelled);
    EXPECT_EQ(rest.changed, 2);
    EXPECT_DOUBLE_EQ(Field(4, "Hinta 1"), 120);
    // Still 10 x 3; a second pass over RU would have made it 90.
    EXPECT_DOUBLE_EQ(Field(1, "Hinta 1"), 30);
}

TEST_F(PricingWindows, AWholeRunCancelledInItsSecondGroupLeavesEveryGroupChosenAndEveryPrice) {
    PricingChoices choices;
    choices.source = PricingSource::Price1;
    choices.targets = PricingTarget::Price1;
    choices.priceMultipliers[0] = 3;
    // In this scope the groups stand or fall together, unlike the group-by-group default used
    // above.
    TLPxHinnoitVal groups(nullptr, db(), choices, PricingScope::WholeRun);
    groups.DtsrcForm->SelectAll();
    CancelAfter cancel(4);
    groups.progressOverride = &cancel;
    EXPECT_TRUE(groups.Hinnoittele().cancelled);
    // Zero is reported although the run had gone through RU, because none of its changes remain.
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tuotteita muutettu: 0\nAjo keskeytettiin."));
    EXPECT_TRUE(groups.DtsrcForm->IsRowSelected(0));
    EXPECT_TRUE(groups.DtsrcForm->IsRowSelected(1));
    EXPECT_DOUBLE_EQ(Field(1, "Hinta 1"), 10);
    EXPECT_DOUBLE_EQ(Field(4, "Hinta 1"), 40);

    groups.progressOverride = nullptr;
    EXPECT_EQ(groups.Hinnoittele().changed, 5);
    // 30 is 10 multiplied once, so the cancelled run left no trace in the price.
    EXPECT_DOUBLE_EQ(Field(1, "Hinta 1"), 30);
    EXPECT_DOUBLE_EQ(Field(4, "Hinta 1"), 120);
}

TEST_F(PricingWindows, ValueSettingWritesCodesWithTheirValues) {
    ValueSettingChoices choices;
    // The arrays count from zero, so index 5 is price 6 and its code.
    choices.setPrice[5] = true;
    choices.prices[5] = 4.5;
    choices.codes[5] = QStringLiteral("%");
    TLPxHintasetVal groups(nullptr, db(), choices);
    // Selects only TY, which has two products; product 1 in RU must keep 0 as its price 6.
    groups.DtsrcForm->SelectRow(1);
    const GroupRunResult result = groups.AsetaArvot();
    EXPECT_EQ(result.changed, 2);
    EXPECT_DOUBLE_EQ(Field(5, "Hinta 6"), 4.5);
    ASSERT_TRUE(products->GotoId(5));
    EXPECT_EQ(products->GetTextField(QStringLiteral("Koodi 6")), QStringLiteral("%"));
    EXPECT_DOUBLE_EQ(Field(1, "Hinta 6"), 0);
}

} // namespace
} // namespace orvel
