/*
 * Takes one order from its first save to a numbered invoice through the same menu commands,
 * windows and print runs the program uses, on a fresh test store. After each step the test looks
 * up the order's key row in the table of the state it should have reached, so every stage depends
 * on the one before and the steps cannot be reordered. The fixture replaces program-wide state,
 * namely the settings, the menu registrations and the preview and printer sinks, and its
 * destructor puts them back.
 */
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/ui/grid_model.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "sales/order_window/order_save_procedure.h"
#include "sales/order_window/store_order_source.h"
#include "sales/stage_windows/stage_windows.h"
#include "sales/stagelists/stage_list_search.h"
#include "shell/menus/menu_window_registry.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

constexpr std::int32_t kCustomerId = 500;
// Differs from the record id on purpose: the order links to its customer by id, but the final
// search goes by this number.
constexpr std::int32_t kCustomerNo = 4242;

// An order's way through the stage windows as the user takes it: saved for
// delivery, its delivery note printed from the delivery window, moved to
// invoicing, its invoice printed to a file, and found again by customer number.
class StageRoadTest : public SalesStoreTest {
protected:
    // Both values are taken before the body changes anything. SetMenuRegistrations installs an
    // empty set and hands back the previous one, so the body registers the stage windows from a
    // clean start.
    StageRoadTest() : savedSettings_(Settings()), savedMenus_(SetMenuRegistrations({})) {
        AddProduct(1, 100);
        TDB3Numesarj series(&database(), true);
        // Each series starts at a clearly different number, so a document number shows which
        // series it came from: the invoice below gets 5000, the start of series 2. The starts lie
        // far below the alarm limit of 999000.
        for (const auto& [id, start] : {std::pair{1, 700}, std::pair{2, 5000}, std::pair{4, 90000}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomerId;
        EXPECT_EQ(details.AppendObject(&customer), 0);
        // Printed files go to the temporary directory, where the test looks for the invoice PDF
        // and which is removed with the fixture.
        Settings().DocumentDirectory = dir.path();
        Settings().FinvoiceDirectory = dir.path();
        Settings().ElectronicPrinter.clear();
        Settings().ElectronicPrintFormat = 0;
        // Counts previews instead of showing them. It returns false, and the order still moves on
        // to the next stage.
        previousPreview_ = SetSalesPreviewSink([this](const PreparedDocument&) {
            ++previews;
            return false;
        });
        previousPrinter_ = SetSalesPrinterSink([](const PreparedDocument&, const QString&) {});
        InitSalesStageWindows();
    }
    ~StageRoadTest() override {
        // The preview sink captures this fixture, so it has to be replaced before the fixture is
        // gone.
        SetSalesPreviewSink(previousPreview_);
        SetSalesPrinterSink(previousPrinter_);
        SetMenuRegistrations(savedMenus_);
        Settings() = savedSettings_;
    }

    // The window that the main menu's command opens.
    std::unique_ptr<StageRunList> Open(const char* handler) {
        // Goes from the handler name to the menu row, and from the row's window id to the
        // registered class that creates the window. This works after InitSalesStageWindows has
        // registered the classes.
        const MenuRow* row = FindMenuRow(handler);
        EXPECT_NE(row, nullptr);
        const MenuWindowClass* windowClass = FindMenuWindowClass(row->windowId);
        EXPECT_NE(windowClass, nullptr);
        auto window = std::unique_ptr<StageRunList>(
            dynamic_cast<StageRunList*>(windowClass->create(WindowOrder{*row, nullptr, db(), QString()})));
        EXPECT_TRUE(window);
        // Selects every listed row, so RunOverSelection handles whatever the window shows.
        window->DtsrcForm->SelectAll();
        return window;
    }

    QTemporaryDir dir;
    ScriptedPresenter presenter;
    int previews = 0;

private:
    SettingsValues savedSettings_;
    MenuRegistrations savedMenus_;
    SalesPreviewSink previousPreview_;
    SalesPrinterSink previousPrinter_;
};

TEST_F(StageRoadTest, AnOrderGoesFromDeliveryToAnInvoiceFoundByItsCustomerNumber) {
    // A new order saved for delivery, as the order window saves it.
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomerId;
    order->DeliveryCustomer->RecordId = kCustomerId;
    order->Laskuasnum = kCustomerNo;
    order->Toimasnum = kCustomerNo;
    order->Nettopaiva = 45030;
    SalesDocuments::AddRow(*order, 1, 3);
    StoreOrderSource source(products.get(), &database(), db());
    OrderSaveServices services;
    OrderSaveProcedure save(source, services);
    // Keeps the save from printing, so that the delivery note comes from the delivery window and
    // the preview count there stays at 1.
    save.NoPrint = true;
    ASSERT_EQ(save.SaveOrder(*order, 0, SalesState::kDeliveryPermission), 0);
    // Read after the save. The order keeps this list number in every later state, which is how the
    // checks find it again.
    const std::int32_t list = order->Key.Lista;

    {
        // Each window lives in its own block and is closed before the next one opens and reads its
        // list.
        std::unique_ptr<StageRunList> delivery = Open("MenuMLahetysClick");
        delivery->RunOverSelection([&](StageSelection& s) { return delivery->Runs().PrintSelected(s, 1, 1); });
        EXPECT_EQ(previews, 1);
    }
    // Printing the note is what moves the order on: it is now in invoicing permission and carries
    // a delivery note number.
    ASSERT_NE(documents.Key(list, SalesState::kInvoicingPermission).Lahete, 0);
    {
        std::unique_ptr<StageRunList> permission = Open("MenuMLasklupaClick");
        permission->RunOverSelection([&](StageSelection& s) { return permission->Runs().MoveToInvoicing(s); });
    }
    ASSERT_EQ(documents.Key(list, SalesState::kInvoicing).Lista, list);
    {
        std::unique_ptr<StageRunList> invoicing = Open("MenuMLaskuClick");
        EXPECT_EQ(invoicing->DtsrcForm->rowCount(), 1);
        // The answer must be in place before the run, which does not return to the test until it
        // is finished.
        presenter.Answer(kResultYes);
        invoicing->RunOverSelection([&](StageSelection& s) { return invoicing->Runs().PrintSelected(s, 2, 2); });
        // The same window, not reopened, no longer lists the order once it is invoiced.
        EXPECT_EQ(invoicing->DtsrcForm->rowCount(), 0);
    }
    const SalesKeyRecord invoice = documents.Key(list, SalesState::kReceivables);
    ASSERT_EQ(invoice.Lista, list);
    EXPECT_EQ(invoice.Lasku, 5000);
    EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("Lasku_*.pdf")}).isEmpty());

    std::unique_ptr<TDB1AMyynkeyt> receivables = OpenSalesStageTable(SalesState::kReceivables, db());
    StageListSearch search(*receivables->VEKTable, nullptr);
    // The search moves the cursor it was given, so the matching row is then read straight from the
    // receivables table.
    ASSERT_TRUE(search.Run(StageSearchKind::InvoicingCustomerNo, QString::number(kCustomerNo)));
    EXPECT_EQ(receivables->VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger(), list);
}

} // namespace
} // namespace orvel::test
