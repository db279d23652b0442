/*
 * Runs three menu commands of the purchase order window through their dialogs: currency, save
 * choice and electronic print. Each test queues an answer for the dialog type it expects, triggers
 * the command, and then checks the window, the messages shown and the stored orders. The answer
 * must be queued first, because the command does not return until its dialog has closed.
 */
#include "core/message_presenter.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "printing/purchase/purchase_order_print.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing_windows/dialogs/purchase_choice_dialogs.h"
#include "purchasing_windows/dialogs/purchase_header_dialogs.h"
#include "shell/dialogs/dialog_keys.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace orvel::test {
namespace {

// Runs answer on the modal dialog of the type that the next step opens.
template <typename Dialog> void AnswerNextDialog(std::function<void(Dialog*)> answer) {
    // The cast also checks the dialog's type: another modal window gives null, and the assertion
    // then ends this callback without running the answer.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

class PurchaseDialogCommandsTest : public PurchaseWindowTest {
protected:
    std::unique_ptr<TOstotilaEditE> Loaded(int state, std::int16_t flags = 0) {
        const auto key = StoredOrder(flags);
        auto window = std::make_unique<TOstotilaEditE>(nullptr, QStringLiteral("Ostotilaus"), state);
        // EXPECT is used because a function returning a value cannot hold ASSERT; a failed load is
        // reported and the window is still returned.
        EXPECT_EQ(window->LoadOrder(*key), 0);
        window->show();
        return window;
    }
};

TEST_F(PurchaseDialogCommandsTest, CurrencyDialogChangesTheOrdersCurrencyAndRates) {
    auto window = NewOrderFromMenu();
    AnswerNextDialog<TUIP3Ostovaluutta>([](TUIP3Ostovaluutta* dialog) {
        dialog->EditValkoodi->setText(QStringLiteral("USD"));
        for (NumberEdit* rate : {dialog->NumOstokurs, dialog->NumLaskukurs, dialog->NumMaksukurs})
            rate->SetValue(1.25);
        dialog->done(kModalResultOk);
    });
    window->MenuLValuutta->trigger();
    EXPECT_EQ(window->EditValuutta->text(), QStringLiteral("USD"));
    EXPECT_EQ(window->EditVal3->text(), QStringLiteral("USD"));
    // The typed rate is units per euro, while the header keeps marks per unit, hence FimPerEur /
    // 1.25. The factor looked up next turns it back into 1.25.
    EXPECT_NEAR(window->Order().Header.Ostokurssi, FimPerEur / 1.25, 1e-5);
    EXPECT_NEAR(window->LookupCurrencyFactor(), 1.25, 1e-4);
    window->AskOnClose = 0;
}

// "Taltiointi valinta" chooses only for a new order.
TEST_F(PurchaseDialogCommandsTest, SaveChoiceIsRefusedForALoadedOrder) {
    auto window = Loaded(PurchaseState::kWaitingForDelivery);
    AnswerNextDialog<TUIP3Ostotalval>([](TUIP3Ostotalval* dialog) { dialog->BtnOdotlask->click(); });
    presenter.clear();
    window->MenuTTaltval->trigger();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Toiminta ei ole mahdollinen !!!")});
    // The choice made in the dialog must leave no trace: the target stays 0 and the order stays in
    // its old state.
    EXPECT_EQ(window->TargetState, 0);
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForDelivery), std::vector<std::int32_t>{kFirstPurchaseList});
    window->AskOnClose = 0;
}

TEST_F(PurchaseDialogCommandsTest, ElectronicPrintChoiceSavesAndWritesTheCopy) {
    QTemporaryDir documents;
    Settings().DocumentDirectory = documents.path();
    Settings().ElectronicPrinter.clear();
    // Setting an empty print returns the installed one, which is kept so that it can be put back
    // after the command.
    const PurchaseOrderPrint previous = SetPurchaseOrderPrint({});
    InstallPurchaseOrderPrint();
    auto window = NewOrderFromMenu();
    TypeIntoField(window->EditToimittaja, QStringLiteral("Tukku Oy"));
    window->MenuF2Click();
    window->EditTuotenumero->setText(QStringLiteral("A-1"));
    TypeIntoField(window->NumMaara, QStringLiteral("2"));
    AnswerNextDialog<TUIP3TulvalOsto>([](TUIP3TulvalOsto* dialog) { dialog->BtnOstotilaus->click(); });
    presenter.clear();
    window->MenuTSahkoinen->trigger();
    SetPurchaseOrderPrint(previous);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Tulostetaan ostotilaus ?")});
    // The file name carries the order number, so the order must have received its number before
    // the copy was written.
    EXPECT_TRUE(QFile::exists(documents.filePath(QStringLiteral("Order_%1.pdf").arg(kFirstPurchaseOrderNumber))));
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForDelivery).size(), 1u);
}

} // namespace
} // namespace orvel::test
