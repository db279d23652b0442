#pragma once

// The purchase order window on a fresh store: suppliers with terms and
// currencies in the registers, the purchase tables and number series of the
// controller's tests, and helpers that drive the window as a user does.

#include "data/parties/party_access.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "purchasing_windows/order_window/purchase_order_registration.h"
#include "purchasing_windows/order_window/purchase_order_window_view.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/purchasing/purchase_order_fixture.h"
#include "tests/support/key_input.h"
#include "tests/support/start_directory_guard.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

namespace orvel::test {

class PurchaseWindowTest : public PurchaseOrderTest {
protected:
    PurchaseWindowTest() : startDirectory_(store.path()) {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        InstallPartyAccess();
        Settings().DefaultVatPercent = 24.0;
        // Code 5 is the zero rate of purchases from abroad.
        VatRateTable[5] = VatRate{0.0, 0.0, true};
        DO3Maksehto standard;
        standard.MAKSEHTOTUNNUS = QStringLiteral("1");
        standard.MAKSEHTOTEXT = QStringLiteral("Heti netto");
        Add<TDB3Maksehto>(standard);
        DO3Maksehto terms;
        terms.MAKSEHTOTUNNUS = QStringLiteral("30N");
        terms.MAKSEHTOTEXT = QStringLiteral("30 pv netto");
        termsId = Add<TDB3Maksehto>(terms);
        DO3Valuutta dollar;
        dollar.VALUUTTATUNNUS = QStringLiteral("USD");
        dollar.VALUUTTANIMI = QStringLiteral("Dollari");
        dollar.LASKUKURSSI = 1.25;
        dollarId = Add<TDB3Valuutta>(dollar);
    }

    ~PurchaseWindowTest() override { SetSupplierAccess({}); }

    template <typename Table, typename Row> std::int32_t Add(Row& row) {
        Table table(&database(), true);
        row.RecordId = database().NewRecordId();
        EXPECT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&row), 0);
        database().EndTransaction(0);
        return row.RecordId;
    }

    // A stored supplier: its own terms and currency when given, purchase type
    // 0 domestic, 1 intra-EU, 2 foreign.
    std::int32_t AddSupplier(std::int32_t number, const QString& name, std::int16_t purchaseType = 0,
                             std::int32_t terms = 0, std::int32_t currency = 0) {
        CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(&database(), true));
        DO3Toimitta* s = business.Supplier();
        s->AAKKOSID = name.toUpper();
        s->TOIMITTANO = number;
        s->OSTOTYYPPI = purchaseType;
        s->PUHELIN = QStringLiteral("09 123 456");
        s->SetNamesAndAddress(name, QStringLiteral("Myynti"), QString(), QStringLiteral("Tehdaskatu 1"),
                              QStringLiteral("00100 HELSINKI"), QString(), QString());
        if (terms != 0)
            DO3Maksehto::SetRefId(s->PaymentTerms, terms);
        if (currency != 0)
            DO3Valuutta::SetRefId(s->Currency, currency);
        EXPECT_EQ(business.Save(1), 0);
        return s->RecordId;
    }

    // The window of "&Uusi ostotilaus", made and shown as the main menu does.
    std::unique_ptr<TOstotilaEditE> NewOrderFromMenu() {
        RegisterPurchaseOrderWindows();
        const MenuRow* row = FindMenuRow("MenuOUusiostoClick");
        EXPECT_NE(row, nullptr);
        const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TOstotilaEditE);
        EXPECT_NE(windowClass, nullptr);
        if (row == nullptr || windowClass == nullptr)
            return nullptr;
        std::unique_ptr<TOstotilaEditE> window(static_cast<TOstotilaEditE*>(
            windowClass->create(WindowOrder{*row, nullptr, nullptr, QStringLiteral("Uusi ostotilaus")})));
        window->show();
        windowClass->run(window.get(), MenuStep::PurchaseMenu, *row);
        return window;
    }

    // A stored order of two product rows and a comment in state 10.
    std::unique_ptr<COB1Ostokeyt> StoredOrder(std::int16_t flags = 0) {
        AddProduct(1, 0);
        AddProduct(2, 0);
        auto order = NewController();
        order->Header.Toimittajanimi = QStringLiteral("Toimittaja Oy");
        order->Header.Maksuehto = QStringLiteral("1");
        AddProductRow(*order, 1, 10, 2.5);
        AddCommentRow(*order, QStringLiteral("Toimitus aamulla"));
        AddProductRow(*order, 2, 4, 10);
        DropEmptyLastRow(*order);
        order->KeyRow.Toiminta = flags;
        EXPECT_EQ(order->SaveToState(0, PurchaseState::kWaitingForDelivery), 0);
        return KeyIn(PurchaseState::kWaitingForDelivery, order->LastSavedList);
    }

    static bool PressShortcut(QWidget* window, const QKeySequence& key) {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->shortcut() == key && action->isEnabled()) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    std::int32_t termsId = 0;
    std::int32_t dollarId = 0;

private:
    StartDirectoryGuard startDirectory_;
};

} // namespace orvel::test
