/*
 * Checks the dialogs that ask which order stages and product rows a backlog report takes and how
 * it is sorted. The dialogs share the base TUIP3OrderBacklogPrompt, where the pointer of a group
 * that a dialog lacks is null and its item reads as -1, so one loop can check them all. The other
 * tests set values through the setters or the boxes and read them back. Only the last test runs a
 * dialog modally, with the click queued before exec.
 */
#include "reports/framework/order_backlog_prompts.h"
#include "shell/dialogs/dialog_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// Walks the button ids up from 0 and stops at the first one missing, so the items must be numbered
// without gaps; a gap would cut the list short.
QStringList BacklogItemTexts(const QButtonGroup* group) {
    QStringList texts;
    // A dialog without the group has a null pointer here, which reads as no items.
    if (group == nullptr)
        return texts;
    for (int id = 0; group->button(id) != nullptr; ++id)
        texts << group->button(id)->text();
    return texts;
}

// The next widget that Tab moves to after widget.
QWidget* BacklogNextTabStop(QWidget* widget) {
    // The focus chain also holds widgets that Tab passes over, so those without the TabFocus bit
    // are skipped. The chain is a ring: if nothing else takes Tab, the loop ends at the starting
    // widget and returns it.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && (next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    return next;
}

TEST(OrderBacklogPrompts, EachDialogHasItsGroupsItemsAndInitialChoices) {
    // What one dialog should look like. Empty item lists mean that the group is missing,
    // initialSort is then -1, and stages tells whether the box of order stages exists.
    struct Case {
        std::unique_ptr<TUIP3OrderBacklogPrompt> prompt;
        QString name;
        QStringList rowItems;
        QStringList sortItems;
        int initialSort;
        bool stages;
    };
    const QStringList fourRows{QStringLiteral("Varastotuotteet"), QStringLiteral("Varastotuotteet yht."),
                               QStringLiteral("Kaikki tuoterivit"), QStringLiteral("Kaikki tuoterivit yht.")};
    // A plain array, because a Case owns its dialog through a unique_ptr and so cannot be copied
    // out of an initializer list into a vector.
    Case cases[] = {
        {std::make_unique<TUIP3TilkanVal>(nullptr), QStringLiteral("TUIP3TilkanVal"), {}, {}, -1, true},
        {std::make_unique<TUIP3TilkanLaj>(nullptr),
         QStringLiteral("TUIP3TilkanLaj"),
         fourRows,
         {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan"),
          QStringLiteral("Toimituspäivän mukaan"), QStringLiteral("Myyntilistan mukaan")},
         0,
         true},
        {std::make_unique<TUIP3TilkanTuoLaj>(nullptr),
         QStringLiteral("TUIP3TilkanTuoLaj"),
         {QStringLiteral("Eriteltynä"), QStringLiteral("Yhteenlaskettuna")},
         {QStringLiteral("Asiakkaan mukaan"), QStringLiteral("Toimituspäivän mukaan"),
          QStringLiteral("Myyntilistan mukaan")},
         0,
         true},
        {std::make_unique<TUIP3ToimtilkanLaj>(nullptr),
         QStringLiteral("TUIP3ToimtilkanLaj"),
         fourRows,
         {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan"),
          QStringLiteral("Toimituspäivän mukaan")},
         2,
         false},
    };
    for (Case& c : cases) {
        TUIP3OrderBacklogPrompt& prompt = *c.prompt;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(prompt.objectName(), c.name);
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Lajittelu"));
        EXPECT_EQ(BacklogItemTexts(prompt.TuoteItems), c.rowItems);
        EXPECT_EQ(BacklogItemTexts(prompt.LajitteluItems), c.sortItems);
        // The group box exists exactly when the dialog has row items; its first item is then the
        // one chosen at the start.
        EXPECT_EQ(prompt.RGTuote != nullptr, !c.rowItems.isEmpty());
        if (prompt.RGTuote != nullptr) {
            EXPECT_EQ(prompt.RGTuote->title(), QStringLiteral("Tuoterivien valinta"));
            EXPECT_EQ(prompt.ProductRowItem(), 0);
            EXPECT_NE(prompt.findChild<QAbstractButton*>(QStringLiteral("RGTuote1")), nullptr);
        } else {
            EXPECT_EQ(prompt.ProductRowItem(), -1);
        }
        if (prompt.RGLajittelu != nullptr) {
            EXPECT_EQ(prompt.RGLajittelu->title(), QStringLiteral("Lajittelu"));
        }
        // Items count from 0, so the 2 of TUIP3ToimtilkanLaj is its third choice, "Toimituspäivän
        // mukaan".
        EXPECT_EQ(prompt.SortItem(), c.initialSort);
        EXPECT_EQ(prompt.GBHuom != nullptr, c.stages);
        if (c.stages) {
            EXPECT_EQ(prompt.GBHuom->title(), QStringLiteral("Tilauskantaan huomioidaan"));
            EXPECT_EQ(prompt.findChild<QCheckBox*>(QStringLiteral("CBLahelupa"))->text(),
                      QStringLiteral("Lähetysluvan tilaukset"));
            EXPECT_EQ(prompt.findChild<QCheckBox*>(QStringLiteral("CBJalktoim"))->text(),
                      QStringLiteral("Jälkitoim. tilaukset"));
            EXPECT_EQ(prompt.findChild<QCheckBox*>(QStringLiteral("CBLasklupa"))->text(),
                      QStringLiteral("Laskutusluvan tilaukset"));
            EXPECT_EQ(prompt.findChild<QCheckBox*>(QStringLiteral("CBLaskutus"))->text(),
                      QStringLiteral("Laskutuksen tilaukset"));
        }
        // The buttons follow the radio groups and the boxes in the tab order.
        QWidget* last = prompt.CBLaskutus != nullptr ? static_cast<QWidget*>(prompt.CBLaskutus)
                                                     : prompt.LajitteluItems->buttons().last();
        // The last stop before the buttons is the final stage box, or the final sort item in the
        // dialog that has no stage boxes.
        EXPECT_EQ(BacklogNextTabStop(last), prompt.ButtonOk);
        EXPECT_EQ(BacklogNextTabStop(prompt.ButtonOk), prompt.ButtonPer);
    }
}

TEST(OrderBacklogPrompts, TheControlsGiveBackWhatWasSetForEveryMask) {
    TUIP3TilkanLaj prompt(nullptr);
    // Four boxes give 16 combinations, 0 to 15, and the empty one is included.
    for (int mask = 0; mask <= 15; ++mask) {
        prompt.SetStageMask(static_cast<OrderStageMask>(mask));
        EXPECT_EQ(prompt.StageMask(), mask);
    }
    // Two swapped boxes would still give back each mask they were set to, so this step looks at
    // the boxes one by one.
    prompt.SetStageMask(kStageJalktoim | kStageLaskutus);
    EXPECT_FALSE(prompt.CBLahelupa->isChecked());
    EXPECT_TRUE(prompt.CBJalktoim->isChecked());
    EXPECT_FALSE(prompt.CBLasklupa->isChecked());
    EXPECT_TRUE(prompt.CBLaskutus->isChecked());
    prompt.SetRowChoice(ProductRowChoice::AllSummed);
    EXPECT_EQ(prompt.RowChoice(), ProductRowChoice::AllSummed);
    // 3 is the last of this dialog's four sort items, which makes 4 the first number out of range.
    prompt.SetSortItem(3);
    EXPECT_EQ(prompt.SortItem(), 3);
    // An item the group lacks leaves the choice as it was.
    prompt.SetSortItem(4);
    EXPECT_EQ(prompt.SortItem(), 3);

    // A dialog without stages reads an empty mask and ignores setting one.
    TUIP3ToimtilkanLaj supplier(nullptr);
    supplier.SetStageMask(kAllOrderStages);
    EXPECT_EQ(supplier.StageMask(), 0);
}

TEST(OrderBacklogPrompts, ItemsCanBeRelabelledAndTheStageBoxHidden) {
    TUIP3TilkanTuoLaj prompt(nullptr);
    // Relabelling goes by item number and changes the text only: the order and number of items
    // stay.
    prompt.SetProductRowItemText(0, QStringLiteral("Tuotteet eriteltynä"));
    prompt.SetProductRowItemText(1, QStringLiteral("Tuotteet yhteenlaskettuna"));
    prompt.SetSortItemText(0, QStringLiteral("Tuotenumeron mukaan"));
    // The group has items 0 to 2, so a label for item 7 is ignored and adds no button.
    prompt.SetSortItemText(7, QStringLiteral("ei kohdetta"));
    EXPECT_EQ(BacklogItemTexts(prompt.TuoteItems),
              (QStringList{QStringLiteral("Tuotteet eriteltynä"), QStringLiteral("Tuotteet yhteenlaskettuna")}));
    EXPECT_EQ(BacklogItemTexts(prompt.LajitteluItems),
              (QStringList{QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Toimituspäivän mukaan"),
                           QStringLiteral("Myyntilistan mukaan")}));
    // The box is hidden before the dialog is shown. The show is needed for the check on RGTuote,
    // since a widget is not visible until its window is.
    prompt.HideStageBox();
    prompt.show();
    EXPECT_FALSE(prompt.GBHuom->isVisible());
    EXPECT_TRUE(prompt.RGTuote->isVisible());
}

TEST(OrderBacklogPrompts, OkAndPeruutaGiveTheirModalResults) {
    for (const bool ok : {true, false}) {
        TUIP3TilkanVal prompt(nullptr);
        // exec blocks until the dialog closes, so the click is queued first and runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, &prompt, [&prompt, ok] {
            prompt.CBJalktoim->setChecked(true);
            (ok ? prompt.ButtonOk : prompt.ButtonPer)->click();
        });
        EXPECT_EQ(prompt.exec(), ok ? kModalResultOk : kModalResultCancel);
        // The mask is the same after either button: Peruuta does not put the boxes back, so a
        // caller must look at the modal result before it uses the choices.
        EXPECT_EQ(prompt.StageMask(), kStageJalktoim);
    }
}

} // namespace
} // namespace orvel
