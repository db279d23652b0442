/*
 * Drives saving from the order window as a user does, by shortcut, button and dialog, over a
 * source that counts saves and a presenter that records messages. Window tests check the text
 * shown, the number of saves and whether the window stays open, closes or is emptied. The choice
 * dialogs are also tried on their own, where a click sets the kind, destination or target that the
 * window would read afterwards.
 */
#include "platform/ui/calendar_date_edit.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "tests/sales_windows/order_window_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <vector>

namespace orvel::test {
namespace {

// Notes the kind and destination and leaves the order alone, since the list number is of no
// interest here.
class WindowRecordingPrint final : public OrderPrintHandOff {
public:
    void Print(BC1Myyntila&, int kind, int destination) override { printed.push_back({kind, destination}); }
    std::vector<std::array<int, 2>> printed;
};

class OrderSaveWindowTest : public OrderWindowFixture {
protected:
    static OrderSaveCommands& Commands(TEPxMyyntila& window) {
        // The commands object is a child of the window and is looked up by its object name, so
        // renaming it breaks these tests. The reference lasts as long as the window.
        auto* commands = window.findChild<OrderSaveCommands*>(QStringLiteral("OrderSaveCommands"));
        EXPECT_NE(commands, nullptr);
        return *commands;
    }
};

TEST_F(OrderSaveWindowTest, F9SavesAListDocumentIntoItsStageAndCloses) {
    auto window = MakeWindow(StoredOrder(3), 0, 10);
    ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
    ASSERT_TRUE(PressShortcut(window.get(), QKeySequence(Qt::Key_F9)));
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Taltioidaan myyntitilaus ?"));
    EXPECT_EQ(source_->saves, 1);
    // The document was opened from state 10, so a successful save closes the window; a new order
    // would leave it open and empty.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OrderSaveWindowTest, NewOrderWithoutProductsIsNotSaved) {
    auto window = MakeWindow();
    window->BtnOK->click();
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Tuotetiedot puuttuvat."));
    // The refusal comes before the store is called, and the window stays open so that rows can be
    // added.
    EXPECT_EQ(source_->saves, 0);
    EXPECT_TRUE(window->isVisible());
}

// An impossible date is named before anything is asked or saved, and the
// field gets the focus; a real date then saves.
TEST_F(OrderSaveWindowTest, AnImpossibleDateIsRefusedBeforeTheSaveQuestion) {
    struct Case {
        const char* field;
        const char* caption;
    };
    const Case cases[] = {{"EditToimpv", "Toimituspäivä"}, {"EditTilauspv", "Tilauspäivä"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto window = MakeWindow(StoredOrder(3), 0, 10);
        ASSERT_EQ(window->LoadOrder(Key(1200, QStringLiteral("Rakennus Oy"))), 0);
        window->show();
        auto* field = window->findChild<CalendarDateEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        const QString before = field->Edit()->text();
        // February has no 31st. The text is set past the calendar, as typing would do.
        field->Edit()->setText(QStringLiteral("31.02.2026"));
        presenter_.clear();
        window->BtnOK->click();
        // The whole list is compared, not just the last text, which proves that the save question
        // was not asked as well.
        EXPECT_EQ(
            presenter_.texts(),
            std::vector<QString>{
                QStringLiteral("Päivämäärä 31.02.2026 ei ole kelvollinen (%1)").arg(QString::fromUtf8(c.caption))});
        EXPECT_EQ(source_->saves, 0);
        EXPECT_TRUE(window->isVisible());
        // Putting the old date back shows that the refusal leaves the window usable: the same
        // button now saves.
        field->Edit()->setText(before);
        window->BtnOK->click();
        EXPECT_EQ(presenter_.last().text, QStringLiteral("Taltioidaan myyntitilaus ?"));
        EXPECT_EQ(source_->saves, 1);
        // The counter belongs to the fixture and runs on between the two fields, so it goes back
        // to zero for the next one.
        source_->saves = 0;
    }
}

TEST_F(OrderSaveWindowTest, PrintChoiceSavesPrintsAndEmptiesANewOrder) {
    auto window = MakeWindow();
    window->EditTuotenumero->setText(QStringLiteral("P1"));
    // Puts the typed product into the order; without a product row the save would be refused.
    window->StoreCurrentRow();
    OrderSaveCommands& commands = Commands(*window);
    WindowRecordingPrint print;
    // The window is given an address, so the recorder has to stay alive through the click below.
    commands.SetPrintHandOff(&print);
    // Replaces the dialog, which would wait for a user, with a fixed choice of kind 4 and
    // destination 1.
    commands.ChoosePrintKind = [](QWidget*, bool electronic) {
        EXPECT_FALSE(electronic);
        return std::pair{4, 1};
    };
    window->BtnF8->click();
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Tulostetaan tilausvahvistus ?"));
    EXPECT_EQ(source_->saves, 1);
    ASSERT_EQ(print.printed.size(), 1u);
    EXPECT_EQ(print.printed[0], (std::array<int, 2>{4, 1}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->EditTuotenumero->text().isEmpty());
    // The choice is forgotten together with the order's fields, or the next order would be printed
    // without being asked for.
    EXPECT_EQ(window->PrintKind, 0);
}

TEST_F(OrderSaveWindowTest, PeriodicInvoicingWindowOffersNoSaveToNorPrint) {
    // State 50 turns off the save-to and print choices and turns on MenuPertilaus; a new order
    // window has that last one off.
    auto window = MakeWindow(StoredOrder(1), 0, 50);
    OrderSaveCommands& commands = Commands(*window);
    EXPECT_FALSE(commands.MenuTalvalinta->isEnabled());
    EXPECT_FALSE(commands.MenuTulosta->isEnabled());
    EXPECT_FALSE(window->BtnF8->isEnabled());
    EXPECT_TRUE(commands.MenuPertilaus->isEnabled());
    auto fresh = MakeWindow();
    EXPECT_FALSE(Commands(*fresh).MenuPertilaus->isEnabled());
}

TEST_F(OrderSaveWindowTest, DialogsSetKindDestinationAndTarget) {
    TUIP3TulvalTi print(nullptr);
    print.show();
    // Preview is a switch, not a choice: it changes the destination and its own caption, which
    // then names the way back to the printer, and the dialog stays open.
    print.BtnEsikatselu->click();
    EXPECT_EQ(print.Destination(), 1);
    EXPECT_EQ(print.BtnEsikatselu->text(), QStringLiteral("Tulostimelle"));
    EXPECT_TRUE(print.isVisible());
    // Pictures are written only when the environment variable names a directory, so a normal run
    // leaves no files.
    if (!qEnvironmentVariableIsEmpty("ORVEL_SCREENSHOTS"))
        print.grab().save(qEnvironmentVariable("ORVEL_SCREENSHOTS") + QStringLiteral("/print_choice.png"));
    auto* choice = print.findChild<QPushButton*>(QStringLiteral("BtnValinta4"));
    ASSERT_NE(choice, nullptr);
    // The ampersand makes 4 the shortcut key of the button; the leading blanks are part of the
    // caption.
    EXPECT_EQ(choice->text(), QStringLiteral("   &4 - Tilausvahvistus"));
    choice->click();
    EXPECT_EQ(print.Kind(), 4);
    EXPECT_EQ(print.result(), kModalResultOk);

    TUIP3TulvalKa lists(nullptr);
    // The dialogs offer different kinds: this one has a button 7, while the next lacks button 3.
    EXPECT_NE(lists.findChild<QPushButton*>(QStringLiteral("BtnValinta7")), nullptr);
    TUIP3TulvalMy receivables(nullptr);
    EXPECT_EQ(receivables.findChild<QPushButton*>(QStringLiteral("BtnValinta3")), nullptr);
    // Electronic sending fixes the destination at 2, so the preview switch is disabled and cannot
    // change it.
    receivables.SetElectronic();
    EXPECT_EQ(receivables.Destination(), 2);
    EXPECT_FALSE(receivables.BtnEsikatselu->isEnabled());

    TUIP3TalvalMyyn saveTo(nullptr);
    saveTo.show();
    if (!qEnvironmentVariableIsEmpty("ORVEL_SCREENSHOTS"))
        saveTo.grab().save(qEnvironmentVariable("ORVEL_SCREENSHOTS") + QStringLiteral("/save_to.png"));
    // The button's name carries the target state, and the click makes Target return the same 200.
    saveTo.findChild<QPushButton*>(QStringLiteral("BtnTaltiointi200"))->click();
    EXPECT_EQ(saveTo.Target(), 200);
}

} // namespace
} // namespace orvel::test
