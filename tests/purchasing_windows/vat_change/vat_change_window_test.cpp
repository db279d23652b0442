/*
 * Checks the Alv-prosenttien muutos window, its dialogs for customer prices and for sales,
 * purchase and offer documents, and the pricing window it opens. The tests build the real widgets,
 * call step handlers or set controls directly, and read back captions, choices and derived values.
 * Questions end up in a scripted presenter that answers from a prepared queue, so answers are
 * queued before the handler that asks. Notices to the main window travel as posted messages, which
 * a test delivers before it looks at their effect.
 */
#include "purchasing_windows/vat_change/vat_change_window.h"

#include "core/message_presenter.h"
#include "platform/ui/form_building.h"
#include "products/pricing/pricing_windows.h"
#include "purchasing_windows/vat_change/vat_change_dialogs.h"
#include "shell/windows/window_messages.h"
#include "tests/support/scripted_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// Keeps the window messages posted to it.
class VatChangeOwner : public QWidget {
public:
    std::vector<int> closed;

protected:
    // Swallows every window message but records just the close notices. Ordinary Qt events must
    // still reach QWidget, or the widget would stop behaving like one.
    bool event(QEvent* event) override {
        if (WindowMessageEvent* message = AsWindowMessage(event)) {
            if (message->message() == UM_CHILDCLOSED)
                closed.push_back(message->wParam);
            return true;
        }
        return QWidget::event(event);
    }
};

QStringList ButtonTexts(const QButtonGroup* group) {
    QStringList texts;
    for (QAbstractButton* button : group->buttons())
        texts << button->text();
    return texts;
}

// findChildren also looks inside nested widgets and follows the child lists, not the position on
// screen. The box must exist: the customer price dialog's GroupTargets is null and can't be passed
// here.
QStringList CheckBoxTexts(const QGroupBox* box) {
    QStringList texts;
    for (const QCheckBox* check : box->findChildren<QCheckBox*>())
        texts << check->text();
    return texts;
}

class VatChangeWindowTest : public ::testing::Test {
protected:
    // No test hands the presenter to a window, yet the questions end up in it, so it has to exist
    // before a window can ask. As fixture members, it and the owner outlive the windows made as
    // locals in a test body.
    test::ScriptedPresenter presenter;
    VatChangeOwner owner;
};

TEST_F(VatChangeWindowTest, EightStepsTopToBottomAndTheMultiplier) {
    TUIE3Alvkorotus tool(&owner);
    EXPECT_EQ(tool.windowTitle(), "Alv-prosenttien muutos");
    EXPECT_DOUBLE_EQ(tool.Multiplier, 1.0120967741935485);
    const std::vector<std::pair<QString, QString>> expected = {
        {"BtnAlvkoodi", "Alvkoodien muutos"},
        {"BtnPyoristysVanha", "Tuotehintojen pyöristys vanha"},
        {"BtnPyoristysUusi", "Tuotehintojen pyöristys uusi"},
        {"BtnTuotehinta", "Tuotehintojen muutos"},
        {"BtnAsiakashinta", "Asiakashintojen muutos"},
        {"BtnMyynti", "Myyntitilausten muutos"},
        {"BtnOsto", "Ostotilausten muutos"},
        {"BtnTarjous", "Tarjousten muutos"},
    };
    // Shown first, because the layout gives the buttons their final y only then; before that the
    // comparisons below would mean nothing.
    tool.show();
    int lastY = -1;
    for (const auto& [name, caption] : expected) {
        auto* button = tool.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_EQ(button->text(), caption);
        EXPECT_GT(button->y(), lastY) << name.toStdString();
        lastY = button->y();
    }
}

TEST_F(VatChangeWindowTest, EachQuestionAskedAndNoEndsTheStep) {
    TUIE3Alvkorotus tool(&owner);
    // One No for each question, queued before the first handler runs. A step that went on after
    // its No could ask more or open its window, which the two checks below would catch.
    presenter.Answer({kResultNo, kResultNo, kResultNo});
    tool.BtnAlvkoodiClick();
    tool.BtnPyoristysVanhaClick();
    tool.BtnPyoristysUusiClick();
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{"Korotetaanko alv-prosentit?", "Alkuperäiset pyöristykset käyttöön?",
                                    "Uudet pyöristykset käyttöön?"}));
    EXPECT_EQ(tool.ValueSettingWindow(), nullptr);
}

TEST_F(VatChangeWindowTest, TheCustomerPriceDialogHasOneWayToChangeAndTwoToRound) {
    TUIP3Alvkorotus dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Asiakashintojen muutos");
    EXPECT_EQ(dialog.RGHintavalinta->title(), "Miten hintoja muutetaan");
    EXPECT_EQ(ButtonTexts(dialog.Hintavalinta), QStringList{"Korotetaan alla olevalla kertoimella"});
    EXPECT_EQ(dialog.RGPyorvalinta->title(), "Miten hintoja pyöristetään");
    EXPECT_EQ(ButtonTexts(dialog.Pyorvalinta),
              (QStringList{"Hintoja ei pyöristetä", "Hintoja pyöristetään tuotekortin asetusten mukaan"}));
    EXPECT_EQ(dialog.Pyorvalinta->checkedId(), 0);
    EXPECT_EQ(dialog.LblKerroin->text(), "Hintoja korotetaan kertoimella");
    EXPECT_EQ(dialog.GroupTargets, nullptr);
    // 125.5 / 124 is 1.0120967..., which five decimals turn into 1.01210.
    dialog.NumKerroin->SetValue(125.5 / 124);
    EXPECT_DOUBLE_EQ(dialog.Multiplier(), 1.0121) << "five decimals kept";
    EXPECT_EQ(dialog.Rounding(), VatChangeRounding::None);
    dialog.Pyorvalinta->button(1)->setChecked(true);
    EXPECT_EQ(dialog.Rounding(), VatChangeRounding::ByProductCard);
}

TEST_F(VatChangeWindowTest, DocumentDialogsListTheirTargetsInTheirOrder) {
    const QStringList documentChoices = {"Verolliset hinnat korotetaan alla olevalla kertoimella ja alv:t muutetaan",
                                         "Hintoja ei muuteta mutta alv:t muutetaan"};
    TUIP3AlvkorotusMyyn sales(nullptr);
    EXPECT_EQ(sales.windowTitle(), "Myyntitilausten alvmuutos");
    EXPECT_EQ(ButtonTexts(sales.Hintavalinta), documentChoices);
    EXPECT_EQ(sales.GroupTargets->title(), "Hintojen muutos kohdistetaan myyntilistoihin");
    EXPECT_EQ(CheckBoxTexts(sales.GroupTargets),
              (QStringList{"Lähetysluvassa oleviin myyntitilauksiin", "Laskutusluvassa oleviin myyntitilauksiin",
                           "Jälkitoimituksessa oleviin myyntitilauksiin", "Laskutuksessa oleviin myyntitilauksiin",
                           "Kausilaskutuksessa oleviin myyntitilauksiin", "Näytteissä oleviin myyntitilauksiin"}));
    EXPECT_TRUE(sales.CheckedStates().empty()) << "all unchecked when the dialog opens";
    // Ticked from the bottom box upwards, while the expected states follow the boxes from the top.
    // A list built in the order of ticking would come out as 70, 20, 10.
    sales.CBNaytteet->setChecked(true);
    sales.CBJalktoim->setChecked(true);
    sales.CBLahelupa->setChecked(true);
    EXPECT_EQ(sales.CheckedStates(), (std::vector<int>{10, 20, 70}));
    sales.Hintavalinta->button(1)->setChecked(true);
    EXPECT_EQ(sales.Mode(), VatChangeMode::KeepPrices);

    TUIP3AlvkorotusOsto purchases(nullptr);
    EXPECT_EQ(purchases.windowTitle(), "Ostotilausten alvmuutos");
    EXPECT_EQ(purchases.GroupTargets->title(), "Hintojen muutos kohdistetaan ostolistoihin");
    EXPECT_EQ(CheckBoxTexts(purchases.GroupTargets),
              (QStringList{"Odottaa toimitusta oleviin ostotilauksiin", "Jälkitoimituksessa oleviin ostotilauksiin",
                           "Odottaa laskua oleviin ostotilauksiin"}));
    purchases.CBOstolask->setChecked(true);
    purchases.CBOdotatoi->setChecked(true);
    EXPECT_EQ(purchases.CheckedStates(), (std::vector<int>{10, 40}));

    TUIP3AlvkorotusTarjous offers(nullptr);
    EXPECT_EQ(offers.windowTitle(), "Tarjousten alvmuutos");
    EXPECT_EQ(offers.GroupTargets->title(), "Hintojen muutos kohdistetaan tarjouksiin");
    EXPECT_EQ(CheckBoxTexts(offers.GroupTargets),
              (QStringList{"Avoimissa tarjouksissa oleviin tarjouksiin",
                           "Käsitellyissa tarjouksissa oleviin tarjouksiin", "Tarjouspohjissa oleviin tarjouksiin"}));
    offers.CBPohjat->setChecked(true);
    offers.CBAvoimet->setChecked(true);
    offers.CBKasitellyt->setChecked(true);
    // The states are not in ascending order: a numeric sort would give 10, 20, 100 and fail here.
    EXPECT_EQ(offers.CheckedStates(), (std::vector<int>{20, 100, 10}));
}

TEST_F(VatChangeWindowTest, ThePricingWindowIsPresetToRaisePricesOneToSixAndFreedWhenItCloses) {
    TUIE3Alvkorotus tool(&owner);
    tool.BtnTuotehintaClick();
    TUIP3Hinnoit* pricing = tool.PricingWindow();
    ASSERT_NE(pricing, nullptr);
    EXPECT_TRUE(pricing->isVisible());
    EXPECT_EQ(pricing->RGLahde->checkedButton()->text(), "Hinnasta itsestään");
    QStringList checked;
    for (QCheckBox* target : pricing->CBTarget) {
        if (target->isChecked())
            checked << target->text();
    }
    EXPECT_EQ(checked, (QStringList{"Hinta 1 oheisella kertoimella", "Hinta 2 oheisella kertoimella",
                                    "Hinta 3 oheisella kertoimella", "Hinta 4 oheisella kertoimella",
                                    "Hinta 5 oheisella kertoimella", "Hinta 6 oheisella kertoimella"}));
    // The tool's longer multiplier, 1.01209677..., arrives rounded to 1.0121, as in the customer
    // price dialog. Index 4 is left out of the check.
    for (const int at : {3, 5, 6, 7, 8, 9})
        EXPECT_DOUBLE_EQ(pricing->NumKerroin[static_cast<std::size_t>(at)]->Value(), 1.0121) << at;
    // Its run stands or falls whole, so no price is raised twice.
    EXPECT_EQ(pricing->scope, PricingScope::WholeRun);

    // Pressed again: the same window, preset again.
    pricing->RGLahde->button(0)->setChecked(true);
    tool.BtnTuotehintaClick();
    EXPECT_EQ(tool.PricingWindow(), pricing);
    // Button 0 was chosen just before the second press, so id 3 shows that the press ran the
    // preset again and did not merely find the open window.
    EXPECT_EQ(pricing->RGLahde->checkedId(), 3);

    pricing->close();
    // The test runs no event loop of its own, so what closing leaves in the queue is delivered by
    // hand. The tool must drop its pointer, or the next press would use a freed window.
    QApplication::sendPostedEvents();
    EXPECT_EQ(tool.PricingWindow(), nullptr);
}

TEST_F(VatChangeWindowTest, ClosingTellsTheMainWindow) {
    // On the heap and deleted by hand at the end, since this owner just records the notice and
    // frees nothing.
    auto* tool = new TUIE3Alvkorotus(&owner);
    tool->show();
    tool->close();
    QApplication::sendPostedEvents();
    // Compares the whole list, so a second notice from the same close would fail as well.
    EXPECT_EQ(owner.closed, std::vector<int>{113});
    delete tool;
}

} // namespace
} // namespace orvel
