#pragma once

// Stage runs over documents saved in a fresh store: the lists' cursors with
// their operations and runs, a printer that records, fixed save services.

#include "sales_windows/stage_windows/stage_runs.h"

#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/sales/customer_totals.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "sales/stagelists/stage_list_operations.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {

inline constexpr std::int32_t kOtherCustomer = 501;

// What a run asked to print, instead of printing.
class RecordingPrinter final : public StageRunPrinter {
public:
    void PrintDocument(BC1Myyntila& order, int kind, int) override {
        if (failOnList != 0 && order.Key.Lista == failOnList)
            throw std::runtime_error("tulostin ei vastaa");
        printed.push_back({order.Key.Lista, kind});
    }
    bool PrintWaybill(BC1Myyntila& order, bool) override {
        printed.push_back({order.Key.Lista, 6});
        return true;
    }
    bool PrintParcelLabels(BC1Myyntila& order) override {
        printed.push_back({order.Key.Lista, 7});
        return true;
    }
    std::vector<std::pair<std::int32_t, int>> printed;
    std::int32_t failOnList = 0;
};

// A fixed day so the invoice dates do not follow the clock.
class FixedStageServices final : public OrderSaveServices {
public:
    int Today() override { return 45000; }
    std::optional<PaymentTermDays> ReadPaymentTerms(const QString&) override { return PaymentTermDays{14, 0}; }
};

class StageRunsTest : public SalesStoreTest {
protected:
    StageRunsTest() {
        AddProduct(1, 100);
        TDB3Numesarj series(&database(), true);
        for (const auto& [id, start] : {std::pair{1, 700}, std::pair{2, 5000}, std::pair{4, 90000}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
    }

    // A saved document of the customer in the state; its list number.
    std::int32_t SaveDocument(int state, std::int32_t customer = kCustomer, std::int16_t flags = -1) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->InvoicingCustomer->RecordId = customer;
        order->DeliveryCustomer->RecordId = customer;
        order->Laskunimi = QStringLiteral("Asiakas %1").arg(customer);
        order->Nettopaiva = 45030;
        SalesDocuments::AddRow(*order, 1, 2);
        EXPECT_EQ(documents.Save(*order, 0, state), 0);
        const std::int32_t list = order->Key.Lista;
        if (flags >= 0) {
            SalesKeyRecord key = documents.Key(list, state);
            key.Toiminta = flags;
            EXPECT_EQ(WriteSalesKey(state, list, &key, db()), 0);
        }
        return list;
    }

    // The list of the state with its operations and runs.
    struct List {
        List(StageRunsTest& test, int state)
            : table(OpenSalesStageTable(state, test.db())), operations(*table->VEKTable, state, test.db()),
              runs(*table->VEKTable, operations, state, test.db(), &test.database()) {
            runs.SetPrinter(&printer);
            runs.SetSaveServices(&services);
            runs.SetProducts(test.products.get());
        }
        std::unique_ptr<TDB1AMyynkeyt> table;
        StageListOperations operations;
        StageRuns runs;
        RecordingPrinter printer;
        FixedStageServices services;
    };

    bool InStage(std::int32_t list, int state) { return documents.Key(list, state).Lista == list; }

    // Appends a copy of the cursor's current row with the integer fields
    // changed, and returns to the copied row.
    static void AppendCopy(store::Cursor& cursor, const std::vector<std::pair<QString, std::int32_t>>& changed) {
        std::vector<store::Value> values;
        for (int i = 0; i < cursor.FieldCount(); ++i)
            values.push_back(cursor.Fields(i).AsValue());
        const store::Bookmark here = cursor.GetBookmark();
        cursor.Append();
        for (int i = 0; i < cursor.FieldCount(); ++i)
            cursor.Fields(i).SetValue(values[static_cast<std::size_t>(i)]);
        for (const auto& [field, value] : changed)
            cursor.FieldByName(field).SetInteger(value);
        cursor.Post();
        cursor.GotoBookmark(here);
    }

    ScriptedPresenter presenter;
};

} // namespace orvel::test
