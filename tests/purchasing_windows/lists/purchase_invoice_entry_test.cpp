#include "core/date_helpers.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/registers/number_series.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing_windows/dialogs/purchase_invoice_dialog.h"
#include "purchasing_windows/lists/purchase_stage_lists.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/main_menu_table.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The own invoice numbers of the purchase invoices.
constexpr int kOwnInvoiceSeries = 10;
constexpr std::int32_t kFirstOwnInvoice = 500;

// The invoice entry of "Odottaa laskua": each selected order is loaded into an
// unattended order window, "Ostolaskutiedot" asks for the supplier's invoice,
// and the order moves to the payables.
class PurchaseInvoiceEntry : public test::PurchaseWindowTest {
public:
    // The list and dialog steps are shared with the second copy's child test.
    PurchaseInvoiceEntry() {
        RegisterPurchaseStageLists();
        DO3Numesarj series;
        series.RecordId = kOwnInvoiceSeries;
        series.SELITE = QStringLiteral("Sisäiset laskut");
        series.LUKUARVO = kFirstOwnInvoice;
        series.MAXARVO = 999999;
        series.HALYTYSRAJA = 999000;
        TDB3Numesarj seriesTable(&database(), true);
        EXPECT_EQ(seriesTable.AppendObject(&series), 0);
        // Orders keep a one-letter terms code.
        DO3Maksehto terms;
        terms.MAKSEHTOTUNNUS = QStringLiteral("4");
        terms.MAKSEHTOTEXT = QStringLiteral("14 pv -2 %, 30 pv netto");
        terms.KASSAPAIVIA = 14;
        terms.NETTOPAIVIA = 30;
        Add<TDB3Maksehto>(terms);
        AddProduct(1, 0);
    }

    // An order waiting for its invoice, on the terms above.
    std::int32_t WaitingOrder(const QString& orderNo) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        order->Header.Tilausnumero = orderNo;
        order->Header.Maksuehto = QStringLiteral("4");
        order->Header.Toimpaiva = Day(2026, 2, 20);
        AddProductRow(*order, 1, 2, 3.0);
        DropEmptyLastRow(*order);
        EXPECT_EQ(order->SaveToState(0, PurchaseState::kWaitingForInvoice), 0);
        return order->LastSavedList;
    }

    // "Odottaa laskua" as the main menu opens it, its row of the list selected
    // when one is given.
    static std::unique_ptr<TOstoOstolask> InvoiceList(TVEK1Database* database, std::int32_t selected = 0) {
        const MenuRow* row = FindMenuRow("MenuOLaskuClick");
        const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TOstoOstolask);
        EXPECT_NE(row, nullptr);
        EXPECT_NE(windowClass, nullptr);
        if (row == nullptr || windowClass == nullptr)
            return nullptr;
        std::unique_ptr<TOstoOstolask> list(
            static_cast<TOstoOstolask*>(windowClass->create(WindowOrder{*row, nullptr, database, {}})));
        windowClass->run(list.get(), MenuStep::OpenStateTable, *row);
        list->show();
        if (selected != 0) {
            EXPECT_TRUE(list->LocateInt(QString::fromLatin1(PurchaseStageColumns::Lista), selected));
            list->DtsrcForm->SelectRow(list->DtsrcForm->CurrentRow());
        }
        return list;
    }

    static int Day(int year, int month, int day) { return DateToDayNumber(QDate(year, month, day)); }

    // The stored order of the list, loaded from the payables.
    std::unique_ptr<CLK1Ostotilaus> Payable(std::int32_t list) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        EXPECT_EQ(order->LoadOrder(*KeyIn(PurchaseState::kPayable, list)), 0);
        return order;
    }

    // Runs script on "Ostolaskutiedot" once the next step opens it.
    static void OnInvoiceDialog(std::function<void(TUIP3Ostolasksaap*)> script) {
        QTimer::singleShot(0, [script = std::move(script)] {
            auto* dialog = qobject_cast<TUIP3Ostolasksaap*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the invoice dialog is not open";
            script(dialog);
        });
    }

    // Types the invoice as the user does, field by field, and presses OK.
    static void TypeInvoice(TUIP3Ostolasksaap* dialog, const QString& reference) {
        test::TypeIntoField(dialog->EditToimlasku, QStringLiteral("L-4411"));
        test::TypeIntoField(dialog->EditLaskupaiva->Edit(), QStringLiteral("010326"));
        test::TypeIntoField(dialog->NumLaskusumma, QStringLiteral("7,44"));
        test::TypeIntoField(dialog->NumAlvyht, QStringLiteral("1,44"));
        test::TypeIntoField(dialog->EditPankkiviite, reference);
        dialog->ButtonOk->click();
    }
};

TEST_F(PurchaseInvoiceEntry, AReferenceTypedInGroupsOfFiveIsAcceptedAndStoredAsItsDigits) {
    const std::int32_t list = WaitingOrder(QStringLiteral("T-1"));
    std::unique_ptr<TOstoOstolask> invoices = InvoiceList(db());
    ASSERT_NE(invoices, nullptr);
    invoices->DtsrcForm->SelectAll();
    bool shown = false;
    OnInvoiceDialog([&](TUIP3Ostolasksaap* dialog) {
        shown = true;
        EXPECT_EQ(dialog->ViewOmalasku->Value(), kFirstOwnInvoice) << "the peeked number is shown";
        EXPECT_EQ(dialog->ViewTilausno->text(), QStringLiteral("T-1"));
        TypeInvoice(dialog, QStringLiteral("123 45678 90120"));
        if (dialog->isVisible()) {
            ADD_FAILURE() << "refused";
            for (const QString& text : presenter.texts())
                ADD_FAILURE() << text.toStdString();
            dialog->reject();
        }
    });
    presenter.clear();
    invoices->MenuTLasku->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
    EXPECT_EQ(ListsIn(PurchaseState::kWaitingForInvoice), std::vector<std::int32_t>{});
    ASSERT_EQ(ListsIn(PurchaseState::kPayable), std::vector<std::int32_t>{list});
    EXPECT_EQ(KeyIn(PurchaseState::kPayable, list)->Pankkiviite, QStringLiteral("1234567890120"));
    const std::unique_ptr<CLK1Ostotilaus> stored = Payable(list);
    EXPECT_EQ(stored->Header.Omalaskuno, kFirstOwnInvoice);
    EXPECT_EQ(stored->Header.Laskunumero, QStringLiteral("L-4411"));
    EXPECT_EQ(stored->Header.Laskupaiva, Day(2026, 3, 1));
    EXPECT_EQ(stored->Header.Kassapaiva, Day(2026, 3, 15));
    EXPECT_EQ(stored->Header.Nettopaiva, Day(2026, 3, 31));
    EXPECT_DOUBLE_EQ(stored->Header.Tilausyht, 7.44);
    EXPECT_DOUBLE_EQ(stored->Header.Alvosuus, 1.44);
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(kOwnInvoiceSeries), kFirstOwnInvoice + 1) << "the number is taken once";
}

// Child: another workstation that enters the invoice of its order through
// "Odottaa laskua" when the parent says "go", then says "entered".
TEST(PurchaseInvoiceCopies, ChildEntersTheInvoiceOfItsOrder) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs only as a second copy";
    test::SalesCopy copy(test::SecondCopyArg("dir"), test::SecondCopyArg("user"));
    test::ScriptedPresenter presenter;
    RegisterPurchaseStageLists();
    std::unique_ptr<TOstoOstolask> invoices =
        PurchaseInvoiceEntry::InvoiceList(copy.older.get(), test::SecondCopyArg("list").toInt());
    test::SayToParent(QStringLiteral("ready"));
    if (test::HearFromParent() != QLatin1String("go"))
        return;
    PurchaseInvoiceEntry::OnInvoiceDialog([](TUIP3Ostolasksaap* dialog) {
        test::SayToParent(QStringLiteral("shown %1").arg(dialog->ViewOmalasku->Value()));
        PurchaseInvoiceEntry::TypeInvoice(dialog, QString());
    });
    invoices->MenuTLasku->trigger();
    test::SayToParent(QStringLiteral("entered"));
    test::HearFromParent();
}

// Both copies peek the same own invoice number while their dialogs are open;
// the one that confirms last gets the next number and is told so.
TEST_F(PurchaseInvoiceEntry, TwoCopiesEnteringInvoicesAtOnceGetDistinctOwnInvoiceNumbers) {
    const std::int32_t ours = WaitingOrder(QStringLiteral("T-1"));
    const std::int32_t theirs = WaitingOrder(QStringLiteral("T-2"));
    test::SecondCopy other("PurchaseInvoiceCopies.ChildEntersTheInvoiceOfItsOrder",
                           {{"dir", store.path()}, {"user", "KOPIO"}, {"list", QString::number(theirs)}});
    other.Expect(QStringLiteral("ready"));
    std::unique_ptr<TOstoOstolask> invoices = InvoiceList(db(), ours);
    OnInvoiceDialog([&](TUIP3Ostolasksaap* dialog) {
        EXPECT_EQ(dialog->ViewOmalasku->Value(), kFirstOwnInvoice);
        // The other copy enters its invoice while this dialog is open.
        other.Say(QStringLiteral("go"));
        other.Expect(QStringLiteral("shown %1").arg(kFirstOwnInvoice));
        other.Expect(QStringLiteral("entered"));
        TypeInvoice(dialog, QStringLiteral("123 45678 90120"));
        if (dialog->isVisible()) {
            ADD_FAILURE() << "refused";
            dialog->reject();
        }
    });
    presenter.clear();
    invoices->MenuTLasku->trigger();
    other.Say(QStringLiteral("done"));
    EXPECT_EQ(other.Finish(), 0) << other.Errors().toStdString();
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{
                  QStringLiteral("Lukuarvo numerosarjasta jo käytetty"),
                  QStringLiteral("Sisäinen laskunumero muuttunut\nUusi numero on %1").arg(kFirstOwnInvoice + 1)}));
    std::vector<std::int32_t> payables = ListsIn(PurchaseState::kPayable);
    std::sort(payables.begin(), payables.end());
    EXPECT_EQ(payables, (std::vector<std::int32_t>{ours, theirs}));
    EXPECT_EQ(Payable(theirs)->Header.Omalaskuno, kFirstOwnInvoice);
    EXPECT_EQ(Payable(ours)->Header.Omalaskuno, kFirstOwnInvoice + 1);
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(kOwnInvoiceSeries), kFirstOwnInvoice + 2);
}

} // namespace
} // namespace orvel
