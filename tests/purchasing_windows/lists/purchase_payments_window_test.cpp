/*
 * Checks the window that lists the payments of one purchase invoice and the editor that corrects
 * them. Payments are written straight to the table, the list is narrowed by a key, and each editor
 * is driven by a script queued before OpenEditor runs its modal loop. The stored row is then read
 * back through a new table object. The rule under test is that paid amount, discount and payable
 * must add up to zero before a correction is stored.
 */
#include "purchasing_windows/lists/purchase_payments_window.h"

#include "data/purchases/payment_tables.h"
#include "platform/ui/form_building.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel {
namespace {

class PurchasePaymentsWindow : public test::PurchaseWindowTest {
protected:
    void AddPayment(std::int32_t voucher, std::int32_t list, double paid, double discount) {
        TDB3Ostosuor table(&database(), true);
        DO3Ostosuor payment;
        payment.KPKAUSI = 2025;
        payment.TOSITE = voucher;
        payment.OMALASKUNO = 55;
        payment.OSTOLISTA = list;
        payment.MAKSUPAIVA = 46000;
        payment.MAKSETTU = paid;
        payment.KASSAALEN = discount;
        // The payable balances the other two amounts: paid -98 and discount -2 give 98 + 2 = 100,
        // so every payment made here starts with a difference of zero.
        payment.OSTOVELKA = -paid - discount;
        payment.VIESTITYYPPI = 1;
        payment.VIESTI1 = QStringLiteral("1232");
        ASSERT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&payment), 0);
        database().EndTransaction(0);
    }

    std::unique_ptr<DO3Ostosuor> Stored(std::int32_t voucher) {
        // A table object of its own reads the row, so the result shows what was stored and not
        // what the list or editor still holds.
        TDB3Ostosuor table(&database(), true);
        auto payment = std::make_unique<DO3Ostosuor>();
        EXPECT_TRUE(table.VEKTable.Locate(QStringLiteral("TOSITE"), {voucher}));
        EXPECT_EQ(table.ReadInto(payment.get()), 0);
        return payment;
    }

    static void OnNextModal(std::function<void(QWidget*)> script) {
        // The timer fires when an event loop next runs, which is the modal window's own loop. The
        // script must therefore be queued before the step that opens the window, and must close it
        // for that step to return.
        QTimer::singleShot(0, [script = std::move(script)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            script(modal);
        });
    }
};

TEST_F(PurchasePaymentsWindow, ShowsTheInvoicesPaymentsAndStoresOnlyBalancedCorrections) {
    // Both payments carry own invoice number 55 and differ in their list, so the single row
    // expected below shows that the list number narrows the view.
    AddPayment(9001, 7001, -98.00, -2.00);
    AddPayment(9002, 7002, -10.00, 0);
    TUIL3Ostosuor list(nullptr);
    COB1Ostokeyt key;
    key.Lista = 7001;
    key.Sisainenlasku = 55;
    key.Toimittaja = QStringLiteral("Toimittaja Oy");
    list.ShowInvoice(key);
    list.OpenTable();
    list.show();
    EXPECT_EQ(list.windowTitle(), "Ostolaskujen suoritukset");
    EXPECT_EQ(list.ViewNimi->text(), "Toimittaja Oy");
    EXPECT_EQ(list.ViewLaskuno->text(), "55");
    EXPECT_EQ(list.Grid->source()->rowCount(), 1) << "only the payments of list 7001";
    EXPECT_FALSE(list.MenuMLisaa->isVisible());

    // Opened: balanced. Paid changed and left: the payable follows; FIM chosen.
    OnNextModal([](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Ostosuor*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Ostolaskun maksu laskunumeroon : 55");
        EXPECT_DOUBLE_EQ(editor->NumOstovelat->Value(), 100.00);
        EXPECT_EQ(editor->ViewErotus->text(), "0,00");
        editor->NumMaksetaan->setText(QStringLiteral("-90"));
        // Text set from code does not count as an edit in a Qt line edit, so the flag is raised by
        // hand to imitate typing.
        editor->NumMaksetaan->setModified(true);
        editor->SBLaskostovelkClick();
        // The new payable is 90 + 2 = 92, with the discount of -2 unchanged.
        EXPECT_DOUBLE_EQ(editor->NumOstovelat->Value(), 92.00);
        editor->RGSuorval->button(1)->click();
        editor->BtnTalt->click();
    });
    list.OpenEditor(0);
    const std::unique_ptr<DO3Ostosuor> stored = Stored(9001);
    EXPECT_DOUBLE_EQ(stored->MAKSETTU, -90.00);
    EXPECT_DOUBLE_EQ(stored->OSTOVELKA, 92.00);
    EXPECT_EQ(stored->FimAmounts, 1);
    EXPECT_EQ(list.Grid->source()->data(list.Grid->source()->index(0, 4)).toString(), "FIM");

    // A typed payable that does not balance is refused; the editor stays open.
    bool stayedOpen = false;
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Ostosuor*>(modal);
        ASSERT_NE(editor, nullptr);
        // With -90 paid and -2 discount, 99 leaves a difference of 7.
        editor->NumOstovelat->setText(QStringLiteral("99"));
        editor->NumOstovelat->setModified(true);
        editor->BtnTalt->click();
        stayedOpen = editor->isVisible();
        EXPECT_EQ(presenter.last().text, "Vientien erotus oltava nolla !!!");
        // Recalculating brings back 92, so the second press is accepted and the modal loop can
        // end.
        editor->SBLaskostovelkClick();
        editor->BtnTalt->click();
    });
    list.OpenEditor(0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_DOUBLE_EQ(Stored(9001)->OSTOVELKA, 92.00);
}

} // namespace
} // namespace orvel
