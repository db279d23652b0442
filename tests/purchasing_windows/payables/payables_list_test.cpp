/*
 * Drives the payables windows against a small database built row by row: the list of open purchase
 * invoices with its markka conversion, views and total, the return of invoices to the order stage,
 * the pick from the payment editor, the paid and per-supplier lists, and their opening from menus.
 * The fixture keeps one table handle per invoice stage. A test stores its rows first, then opens a
 * window and checks what it shows and, in places, what the tables hold afterwards. Menu commands
 * work only once the windows have been registered, so registration comes before any lookup.
 */
#include "purchasing_windows/payables/paid_lists.h"
#include "purchasing_windows/payables/payables_list.h"
#include "purchasing_windows/payables/payables_registration.h"
#include "purchasing_windows/payables/payment_editor.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/scoped_override.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/session.h"
#include "parties/suppliers/supplier_list.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/start_directory_guard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// Payables in OSTOVELK (some in markkas) of two suppliers with their orders,
// paid invoices in OSTOMAKS, and the awaiting-invoice stage.
class PayablesListTest : public OlderFamilyTest {
protected:
    PayablesListTest() {
        // The order of the names fixes the indexes behind Payables(), Paid() and Awaiting():
        // OSTOVELK is 0, OSTOMAKS 1 and OSTOLASK 2. Reordering them would swap the stages under
        // every test.
        for (const char* name : {"OSTOVELK", "OSTOMAKS", "OSTOLASK"}) {
            tables.push_back(std::make_unique<TDB1AOstokeyt>(db(), false, QString::fromLatin1(name)));
            Ready(*tables.back());
        }
        orders = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*orders);
        // Not used after this line: only the construction matters, and it happens before any test
        // body opens a payment window.
        TDB3Ostolama create(&database(), true);
    }
    TDB1AOstokeyt& Payables() { return *tables[0]; }
    TDB1AOstokeyt& Paid() { return *tables[1]; }
    TDB1AOstokeyt& Awaiting() { return *tables[2]; }

    // Stores one invoice as two rows tied by invoice + 9000, so invoice 101 has order and key
    // number 9101. Both rows get the same amount and the same day of March 2025. With the default
    // 0x100 in flags the amount stays as it is when the payables list opens; with 0 it counts as
    // markkas and is converted. A failing ASSERT in here ends only this helper, and the calling
    // test goes on.
    void Add(TDB1AOstokeyt& table, std::int32_t invoice, double amount, std::int32_t supplier, int dueDay,
             std::int16_t flags = 0x100) {
        COB1Ostotila order;
        order.Ostolista = invoice + 9000;
        order.Tilausyht = amount;
        order.Nettopaiva = DateToDayNumber(QDate(2025, 3, dueDay));
        orders->AppendObject(&order);
        COB1Ostokeyt key;
        key.Lista = invoice + 9000;
        key.Sisainenlasku = invoice;
        key.Laskusumma = amount;
        key.ToimitusID = supplier;
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(supplier);
        key.Tilapaiva = DateToDayNumber(QDate(2025, 3, dueDay));
        key.Toiminta = flags;
        ASSERT_EQ(table.AppendObject(&key), 0);
    }

    // The total is refreshed after the table is open, because it covers the rows of the view then
    // in force. Both calls are needed before Total() is read.
    std::unique_ptr<TOstoOstovelk> OpenPayables() {
        auto list = std::make_unique<TOstoOstovelk>(nullptr, db());
        list->OpenTable();
        list->UpdateTotal();
        return list;
    }

    // Adds up column 6 from the raw numbers of the edit role, as a second reckoning beside
    // Total(). The callers compare with a tolerance of 1e-9, since floating-point sums made in
    // different ways may differ in their last bits. An empty list gives 0.
    static double SumOfShownRows(TOstoOstovelk& list) {
        double sum = 0;
        const GridModel* model = list.DtsrcForm;
        for (int row = 0; row < model->rowCount(); ++row)
            sum += model->data(model->index(row, 6), Qt::EditRole).toDouble();
        return sum;
    }

    std::vector<std::unique_ptr<TDB1AOstokeyt>> tables;
    std::unique_ptr<TDB1AOstotila> orders;
};

// At the fixed rate of 5.94573 markkas to the euro, rounded to cents, 594.57 gives 100.00, 1000
// gives 168.19 and -59.46 gives -10.00. Invoice 104 carries 0x100 and keeps its 40.25, so the
// total is 298.44.
TEST_F(PayablesListTest, OpeningConvertsMarkkaRowsOnceAndTotalsWhatIsShown) {
    Add(Payables(), 101, 594.57, 1, 10, 0);
    Add(Payables(), 102, 1000, 2, 5, 0);
    Add(Payables(), 103, -59.46, 1, 20, 0);
    Add(Payables(), 104, 40.25, 2, 15);
    const std::unique_ptr<TOstoOstovelk> list = OpenPayables();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Ostovelat"));
    EXPECT_EQ(list->LblValuutta->text(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(list->Total(), 100 + 168.19 - 10 + 40.25);
    EXPECT_NEAR(SumOfShownRows(*list), list->Total(), 1e-9);
    EXPECT_TRUE(list->MenuNKaikki->isChecked());

    // Opening the list again changes nothing.
    const std::unique_ptr<TOstoOstovelk> again = OpenPayables();
    // Converting a second time would turn 100 into 16.82, so an unchanged total shows that
    // converted rows are left alone. The Laskusumma read below shows that the euro amount is
    // written to OSTOVELK and not just displayed.
    EXPECT_DOUBLE_EQ(again->Total(), 298.44);
    ASSERT_TRUE(Payables().LocateInt(QStringLiteral("Sisainenlasku"), 101));
    EXPECT_DOUBLE_EQ(Payables().GetFloatField(QStringLiteral("Laskusumma")), 100);
    // Grabbing renders the window into a pixmap, so its painting runs although the window is never
    // shown.
    EXPECT_FALSE(list->grab().isNull());
}

TEST_F(PayablesListTest, TheViewsShowTheirRowsAndTheTotalFollows) {
    Add(Payables(), 101, 100, 1, 10);
    Add(Payables(), 102, 200, 2, 5);
    Add(Payables(), 103, 300, 1, 20);
    const std::unique_ptr<TOstoOstovelk> list = OpenPayables();

    // This view reorders and does not filter: 102, due on the 5th, comes first, while the total
    // stays 100 + 200 + 300 = 600.
    list->MenuNEraanClick();
    EXPECT_TRUE(list->MenuNEraan->isChecked());
    EXPECT_FALSE(list->MenuNKaikki->isChecked());
    list->TableForm->First();
    EXPECT_EQ(list->TableForm->FieldByName(QStringLiteral("Sisainenlasku")).AsInteger(), 102);
    EXPECT_DOUBLE_EQ(list->Total(), 600);

    // Only an end date: the payables due by then.
    list->AskDateRange = [](int& start, int& end) {
        // A start of 0 means no lower limit. With the end on 12 March, 102 (the 5th) and 101 (the
        // 10th) are in and 103 (the 20th) is out, which gives 300 in two rows.
        start = 0;
        end = DateToDayNumber(QDate(2025, 3, 12));
        return true;
    };
    list->MenuNAikavaliClick();
    EXPECT_TRUE(list->MenuNAikavali->isChecked());
    EXPECT_DOUBLE_EQ(list->Total(), 300);
    EXPECT_EQ(list->DtsrcForm->rowCount(), 2);

    // Neither date: the list goes back to all payables and stays there.
    list->AskDateRange = [](int& start, int& end) {
        start = end = 0;
        return true;
    };
    // The callback still returns true, so this is an accepted prompt with both days 0 and not a
    // cancelled one. The check mark has to leave the date range along with the rows.
    list->MenuNAikavaliClick();
    EXPECT_TRUE(list->MenuNKaikki->isChecked());
    EXPECT_FALSE(list->MenuNAikavali->isChecked());
    EXPECT_DOUBLE_EQ(list->Total(), 600);

    // The current row's supplier.
    list->TableForm->First();
    // The supplier view takes its supplier from the current row, so the row is chosen before the
    // command. Invoice 103 belongs to supplier 1, whose 101 and 103 make 100 + 300 = 400.
    ASSERT_TRUE(list->LocateInt(QStringLiteral("Sisainenlasku"), 103));
    list->MenuNToimvelkClick();
    EXPECT_TRUE(list->MenuNToimvelk->isChecked());
    EXPECT_DOUBLE_EQ(list->Total(), 400);
    EXPECT_NEAR(SumOfShownRows(*list), 400, 1e-9);

    list->MenuNKaikkiClick();
    EXPECT_DOUBLE_EQ(list->Total(), 600);
}

TEST_F(PayablesListTest, ReturningChosenPayablesPassesOverOneThatCannotMoveAndNamesIt) {
    Add(Payables(), 101, 100, 1, 10);
    Add(Payables(), 102, 200, 2, 5);
    Add(Payables(), 103, 300, 1, 20);
    // OSTOLASK already holds list number 9102 with invoice 102, which keeps 102 from moving there.
    // Invoices 101 and 103 meet no such row.
    COB1Ostokeyt blocker;
    blocker.Lista = 9102;
    blocker.Sisainenlasku = 102;
    blocker.Tilapaiva = DateToDayNumber(QDate(2025, 3, 5));
    ASSERT_EQ(Awaiting().AppendObject(&blocker), 0);
    const std::unique_ptr<TOstoOstovelk> list = OpenPayables();
    for (int row = 0; row < list->DtsrcForm->rowCount(); ++row)
        list->DtsrcForm->SelectRow(row);
    // One refusal must not stop the others: 101 and 103 move, 102 stays and leaves a total of 200.
    // The selection is cleared for the row that stayed as well.
    list->ReturnToOrders();
    EXPECT_EQ(presenter.texts().back(), QStringLiteral("Näitä laskuja ei voitu palauttaa ostotilauksiin:\n102"));
    EXPECT_EQ(list->DtsrcForm->SelectedCount(), 0);
    EXPECT_DOUBLE_EQ(list->Total(), 200);
    EXPECT_FALSE(Payables().LocateInt(QStringLiteral("Sisainenlasku"), 101));
    ASSERT_TRUE(Awaiting().LocateInt(QStringLiteral("Sisainenlasku"), 103));
    // The row keeps its 0x100 through the move and the return adds 0x20, which makes 0x120.
    EXPECT_EQ(Awaiting().GetIntField(QStringLiteral("Toiminta")), 0x120);
}

TEST_F(PayablesListTest, ThePaymentEditorPicksItsInvoiceFromThePayablesList) {
    Add(Payables(), 101, 100, 1, 10);
    Add(Payables(), 102, 594.57, 2, 5, 0);
    // Declared before the editor, which is given its address, so that it is destroyed after the
    // editor.
    DO3Ostolama payment;
    TUIE3Ostolama editor(nullptr, 1, &payment, MakePayablesPicker(db()), db());
    editor.InitNewRecord();
    editor.OpenPayablesPicker();
    auto* picker = qobject_cast<TOstoOstovelk*>(editor.Picker(TUIE3Ostolama::kPickPayables));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->PickId, 85);
    // The picker converted the markka row before it was shown.
    EXPECT_DOUBLE_EQ(picker->Total(), 200);
    ASSERT_TRUE(picker->LocateInt(QStringLiteral("Sisainenlasku"), 102));
    // Acceptance carries only the picker's number; the invoice is whichever row is current in the
    // picker, hence the LocateInt just before.
    PostWindowMessage(&editor, UM_PICKACCEPTED, TUIE3Ostolama::kPickPayables);
    QApplication::sendPostedEvents(&editor);
    // Deferred deletes normally wait for an event loop, and none runs here, so they are dispatched
    // by type. Without this the accepted picker would still exist at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.Picker(TUIE3Ostolama::kPickPayables), nullptr);
    EXPECT_EQ(editor.NumLaskunum->text(), QStringLiteral("102"));
    // The payment is negative and the payables entry positive, so a full payment of 100 balances
    // as -100 + 100 = 0.
    EXPECT_DOUBLE_EQ(editor.NumMaksetaan->Value(), -100);
    EXPECT_DOUBLE_EQ(editor.NumOstovelat->Value(), 100);
}

TEST_F(PayablesListTest, ThePaidAndSupplierListsShowTheirRows) {
    Add(Payables(), 101, 100, 1, 10, 0);
    Add(Payables(), 102, 200, 2, 5);
    Add(Paid(), 103, 300, 1, 20);
    TOstoOstomaks paid(nullptr, db());
    paid.OpenTable();
    EXPECT_EQ(paid.windowTitle(), QStringLiteral("Maksetut ostolaskut"));
    EXPECT_EQ(paid.DtsrcForm->rowCount(), 1);
    EXPECT_EQ(paid.DtsrcForm->Columns().front().caption, QStringLiteral("Lasku"));

    // The second argument chooses the kind of list: 0 gives the supplier's payables, 1 further
    // down gives the paid invoices.
    std::unique_ptr<TOstoSupplierInvoices> payables(MakeSupplierInvoicesWindow(nullptr, 0, db()));
    ASSERT_NE(payables, nullptr);
    DO3Sidosdet supplier;
    supplier.RecordId = 1;
    supplier.NIMI = QStringLiteral("Tavaratalo Oy");
    payables->SetSupplier(&supplier);
    EXPECT_EQ(payables->windowTitle(), QStringLiteral("Toimittajan ostovelat : Tavaratalo Oy"));
    EXPECT_EQ(payables->DtsrcForm->rowCount(), 1);
    // Neither converted nor totalled here.
    ASSERT_TRUE(Payables().LocateInt(QStringLiteral("Sisainenlasku"), 101));
    EXPECT_EQ(Payables().GetIntField(QStringLiteral("Toiminta")), 0);
    // A null supplier does not clear the window: it keeps the last one, RecordId 1.
    payables->SetSupplier(nullptr);
    EXPECT_EQ(payables->Supplier(), 1);

    std::unique_ptr<TOstoSupplierInvoices> paidOfSupplier(MakeSupplierInvoicesWindow(nullptr, 1, db()));
    ASSERT_NE(paidOfSupplier, nullptr);
    supplier.RecordId = 2;
    supplier.NIMI = QStringLiteral("Kuljetus Oy");
    paidOfSupplier->SetSupplier(&supplier);
    EXPECT_EQ(paidOfSupplier->windowTitle(), QStringLiteral("Toimittajan maksetut ostolaskut : Kuljetus Oy"));
    // The only paid invoice, 103, belongs to supplier 1, so the list of supplier 2 is empty.
    EXPECT_EQ(paidOfSupplier->DtsrcForm->rowCount(), 0);
}

TEST_F(PayablesListTest, TheMenuCommandsOpenThePayablesWindows) {
    Add(Payables(), 101, 594.57, 1, 10, 0);
    // InitPayablesWindows also installs the supplier list's window maker, so that hook is
    // overridden for the length of the test.
    const ScopedOverride<SupplierLedgerWindowMaker> supplierWindows(&RegisterSupplierLedgerWindows, {});
    InitPayablesWindows();
    for (const int id : {ListWindowId::TOstoOstovelk, ListWindowId::TUIL3Ostolama, ListWindowId::TOstoOstomaks}) {
        const MenuWindowClass* windowClass = FindMenuWindowClass(id);
        ASSERT_NE(windowClass, nullptr) << id;
        int commands = 0;
        for (const MenuRow& row : MainMenuRows()) {
            if (row.command != CommandKind::Window || row.windowId != id)
                continue;
            ++commands;
            // The command's creation and show steps, as the main menu runs them.
            std::unique_ptr<QWidget> window(windowClass->create(WindowOrder{row, nullptr, db()}));
            // Walks the set bits of steps from the lowest up, so the steps run in that order. If
            // the highest bit of steps is set, the shift finally gives 0, and the bit != 0 test
            // ends the loop.
            for (unsigned bit = 1; bit != 0 && bit <= row.steps; bit <<= 1) {
                if ((row.steps & bit) != 0)
                    windowClass->run(window.get(), bit, row);
            }
            if (auto* payables = qobject_cast<TOstoOstovelk*>(window.get())) {
                EXPECT_DOUBLE_EQ(payables->Total(), 100);
            }
            EXPECT_EQ(presenter.count(), 0) << id;
        }
        // Exactly one menu row per window: none would leave it unreachable, and two would run the
        // checks above twice.
        EXPECT_EQ(commands, 1) << id;
        UnregisterMenuWindow(id);
    }
}

// The supplier list of the main menu opens the current supplier's payables
// and paid invoices on the session's second module once the payables windows
// have registered, and they follow the list's current supplier.
TEST_F(PayablesListTest, TheSupplierListOpensItsSuppliersPayablesAndPaidInvoices) {
    const StartDirectoryGuard startDirectory(store.path());
    GetSession();
    // Making the session points the frames at its database: point them back.
    SetDefaultDatabaseProvider([this] { return &database(); });
    // Returns the RecordId and not the supplier number, because the invoices refer to suppliers by
    // record. The upper-cased AAKKOSID is written in the same form as the keys given to
    // GotoAlphaKey below.
    auto addSupplier = [this](std::int32_t number, const QString& name) {
        CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(&database(), true));
        DO3Toimitta* supplier = business.Supplier();
        supplier->AAKKOSID = name.toUpper();
        supplier->TOIMITTANO = number;
        supplier->SetNamesAndAddress(name, QString(), QString(), QStringLiteral("Tie 1"),
                                     QStringLiteral("00100 HELSINKI"), QString(), QString());
        EXPECT_EQ(business.Save(1), 0);
        return supplier->RecordId;
    };
    const std::int32_t alfa = addSupplier(1, QStringLiteral("Alfa Oy"));
    const std::int32_t beta = addSupplier(2, QStringLiteral("Beta Oy"));
    Add(Payables(), 101, 100, alfa, 10);
    Add(Payables(), 102, 200, alfa, 11);
    Add(Payables(), 103, 300, beta, 12);
    Add(Paid(), 104, 400, beta, 13);

    const ScopedOverride<SupplierLedgerWindowMaker> supplierWindows(&RegisterSupplierLedgerWindows, {});
    {
        // Made before registration, so its three commands are disabled. The list below is a new
        // one, made after InitPayablesWindows.
        TUIL3ToimittaA before(nullptr);
        EXPECT_FALSE(before.MenuNVanhat->isEnabled());
        EXPECT_FALSE(before.MenuNVeloista->isEnabled());
        EXPECT_FALSE(before.MenuNMaksetuista->isEnabled());
    }
    InitPayablesWindows();
    {
        auto list = std::make_unique<TUIL3ToimittaA>(nullptr);
        list->OpenTableWithIndex(QStringLiteral("UNQ_TOIMITTA_NIMI"));
        list->show();
        EXPECT_TRUE(list->MenuNVanhat->isEnabled());
        list->GotoAlphaKey(QStringLiteral("ALFA OY"));
        list->MenuNVeloista->trigger();
        list->MenuNMaksetuista->trigger();
        auto* payables = qobject_cast<TOstoToimvelk*>(list->PayablesWindow.data());
        auto* paid = qobject_cast<TOstoToimmaks*>(list->PaidWindow.data());
        ASSERT_NE(payables, nullptr);
        ASSERT_NE(paid, nullptr);
        EXPECT_TRUE(payables->isVisible());
        EXPECT_EQ(payables->windowTitle(), QStringLiteral("Toimittajan ostovelat : Alfa Oy"));
        EXPECT_EQ(payables->DtsrcForm->rowCount(), 2);
        EXPECT_EQ(paid->windowTitle(), QStringLiteral("Toimittajan maksetut ostolaskut : Alfa Oy"));
        EXPECT_EQ(paid->DtsrcForm->rowCount(), 0);

        list->GotoAlphaKey(QStringLiteral("BETA OY"));
        // The open windows follow through events, so the pending ones are run before the check.
        // The same two window objects are expected to change their titles and rows; no new ones
        // are fetched.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_EQ(payables->windowTitle(), QStringLiteral("Toimittajan ostovelat : Beta Oy"));
        EXPECT_EQ(payables->DtsrcForm->rowCount(), 1);
        EXPECT_EQ(paid->windowTitle(), QStringLiteral("Toimittajan maksetut ostolaskut : Beta Oy"));
        EXPECT_EQ(paid->DtsrcForm->rowCount(), 1);

        // A closed window tells the list, which lets it go and makes a new one
        // on the next command.
        QPointer<QWidget> closed = payables;
        // The raw pointer dangles once the window is deleted, so the QPointer taken above is what
        // can still be asked. Posted messages are sent first, then the deferred deletes.
        payables->close();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(list->PayablesWindow, nullptr);
        EXPECT_EQ(closed, nullptr);
        list->MenuNVeloista->trigger();
        ASSERT_NE(list->PayablesWindow, nullptr);
        EXPECT_EQ(list->PayablesWindow->windowTitle(), QStringLiteral("Toimittajan ostovelat : Beta Oy"));
        EXPECT_EQ(presenter.count(), 0);
    }
    // The block above has already destroyed the list, so the session goes only after the windows
    // made while it was in use.
    FreeSession();
}

} // namespace
} // namespace orvel::test
