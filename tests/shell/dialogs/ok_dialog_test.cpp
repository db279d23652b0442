/*
 * Checks the OK and cancel prompt base TVEK3OK through a subclass with two fields that records
 * what reaches it. Keys and clicks are sent to a shown prompt, and the outcome is read from its
 * visibility, focus and result code. The Enter setting has to be chosen before a prompt is built,
 * and the fixture restores the settings afterwards. Picker messages are posted to the window and
 * arrive at the virtual methods when the event queue is delivered.
 */
#include "shell/dialogs/ok_dialog.h"

#include "core/settings_values.h"
#include "platform/ui/date_edit.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// A prompt with two fields that records the picker messages it gets.
class TestPrompt : public TVEK3OK {
public:
    // The fields are children of PanelForm and sit in its grid. EditAlku is created before
    // EditLoppu, and Qt's default tab order follows creation, so Enter used as Tab goes from the
    // first to the second.
    explicit TestPrompt(QWidget* owner = nullptr) : TVEK3OK(owner) {
        EditAlku = new DateEdit(PanelForm);
        EditAlku->setObjectName(QStringLiteral("EditAlku"));
        EditLoppu = new QLineEdit(PanelForm);
        EditLoppu->setObjectName(QStringLiteral("EditLoppu"));
        PanelLayout()->addWidget(EditAlku, 0, 0);
        PanelLayout()->addWidget(EditLoppu, 1, 0);
        connect(MenuF5, &QAction::triggered, this, [this] { ++picks; });
    }
    DateEdit* EditAlku;
    QLineEdit* EditLoppu;
    int picks = 0;
    std::vector<int> accepted, closed;

protected:
    void PickAccepted(int pickCode) override { accepted.push_back(pickCode); }
    void ChildClosed(int windowId) override { closed.push_back(windowId); }
};

class OkDialogTest : public ::testing::Test {
protected:
    void TearDown() override { ResetSettings(StartDirectory()); }
};

TEST_F(OkDialogTest, ControlsAndCaptions) {
    TestPrompt dialog;
    ASSERT_NE(dialog.findChild<QFrame*>(QStringLiteral("PanelForm")), nullptr);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("ButtonPer"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Peruuta"));
    auto* item = dialog.findChild<QAction*>(QStringLiteral("MenuF5"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Valitse kenttään"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F5));
    ASSERT_NE(dialog.findChild<QMenu*>(QStringLiteral("PopupOK")), nullptr);
    ASSERT_NE(dialog.findChild<EntryController*>(QStringLiteral("ControllerOK")), nullptr);
    // Two-digit years of a prompt read from 1950.
    dialog.EditAlku->setText(QStringLiteral("1.1.49"));
    EXPECT_EQ(dialog.EditAlku->Date(), QDate(2049, 1, 1));
}

// OK is the default button only when Enter does not move between fields.
TEST_F(OkDialogTest, EnterFollowsTheSetting) {
    for (const bool enterActsAsTab : {false, true}) {
        // Set before the prompt is constructed, so that both the Enter flag and the default button
        // are built from the value under test.
        Settings().EnterActsAsTab = enterActsAsTab;
        TestPrompt dialog;
        EXPECT_EQ(dialog.GetEnterAsTab(), enterActsAsTab ? 1 : 0);
        EXPECT_EQ(dialog.ButtonOk->isDefault(), !enterActsAsTab);
        dialog.show();
        dialog.EditAlku->setFocus();
        test::PressKey(dialog.EditAlku, Qt::Key_Return);
        if (enterActsAsTab) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.EditLoppu);
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), kModalResultOk);
        }
    }
}

TEST_F(OkDialogTest, EnterOnAFocusedButtonPressesIt) {
    // With this setting Enter moves on from a field, but on a focused button it must still press
    // that button. The cancel button is used because its result differs from that of OK.
    Settings().EnterActsAsTab = true;
    TestPrompt dialog;
    dialog.show();
    test::PressKey(dialog.ButtonPer, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), kModalResultCancel);
}

TEST_F(OkDialogTest, EscapeCancelsAndF5Picks) {
    TestPrompt dialog;
    dialog.show();
    // F5 fires the menu action, counted by the subclass, and must leave the prompt open.
    test::PressKey(dialog.EditLoppu, Qt::Key_F5);
    EXPECT_EQ(dialog.picks, 1);
    EXPECT_TRUE(dialog.isVisible());
    test::PressKey(dialog.EditLoppu, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), kModalResultCancel);

    // The same prompt is shown again, so the result code of the second run must replace the cancel
    // code left by Escape.
    dialog.show();
    dialog.ButtonOk->click();
    EXPECT_EQ(dialog.result(), kModalResultOk);
}

TEST_F(OkDialogTest, PickerMessagesReachTheVirtuals) {
    TestPrompt dialog;
    PostWindowMessage(&dialog, UM_PICKACCEPTED, 6);
    PostWindowMessage(&dialog, UM_CHILDCLOSED, 6);
    // Posting only queues the messages, so nothing may have arrived before the queue is delivered.
    EXPECT_TRUE(dialog.accepted.empty());
    QApplication::sendPostedEvents(&dialog);
    EXPECT_EQ(dialog.accepted, std::vector<int>{6});
    // Here PickAccepted does not pass on to ChildClosed, so the single 6 comes from the second
    // message alone.
    EXPECT_EQ(dialog.closed, std::vector<int>{6});
}

} // namespace
} // namespace orvel
