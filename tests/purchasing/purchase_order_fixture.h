#pragma once

// Purchase orders saved through their controller on a fresh store: products
// with stock, the purchase number series, a window that answers from a
// script, and readers of what is stored.

#include "core/settings_operating_conditions.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"
#include "tests/sales/sales_store_fixture.h"

#include <optional>

namespace orvel::test {

// A window without a screen: counts what the controller asks of it.
class ScriptedPurchaseWindow : public PurchaseOrderWindow {
public:
    void StoreCurrentRow() override {}
    void StoreHeaderFields() override {}
    void ShowTotal() override {}
    void ShowCurrentRow() override {}
    void ShowOrderNumber() override {}
    void ClearOrder() override { ++cleared; }
    void CloseWindow() override { ++closed; }
    bool PrintRequested() const override { return print; }
    void SetPrintRequested(bool on) override { print = on; }
    int PrintMode() const override { return 2; }
    bool Unattended() const override { return unattended; }
    void SetAskOnClose(bool on) override { askOnClose = on; }
    std::optional<int> SendSaveRecord(int fromState, int toState) override {
        saveRecords.push_back({fromState, toState});
        return ownerAnswer;
    }

    bool print = false;
    bool unattended = false;
    bool askOnClose = true;
    int cleared = 0;
    int closed = 0;
    std::optional<int> ownerAnswer;
    std::vector<std::pair<int, int>> saveRecords;
};

// Stock of one product as the purchase bookings move it.
struct PurchaseStock {
    double stock = 0;
    double onOrder = 0;
    double average = 0;
    bool operator==(const PurchaseStock&) const = default;
};

inline constexpr std::int32_t kFirstPurchaseList = 7001;
inline constexpr std::int32_t kFirstPurchaseOrderNumber = 301;

class PurchaseOrderTest : public SalesStoreTest {
protected:
    PurchaseOrderTest() {
        OperatingConditionGroup().UpdateAveragePriceOnArrival = true;
        TDB3Numesarj series(&database(), true);
        for (const auto& [id, start] : {std::pair{5, kFirstPurchaseList}, std::pair{6, kFirstPurchaseOrderNumber}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        for (const int state : {10, 20, 40, 100, 200, 210}) {
            TDB1AOstokeyt stage(db(), false, PurchaseStageTableName(state));
            Ready(stage);
        }
        TDB1AOstotila headers(db(), false);
        Ready(headers);
        TDB1AOstorivi rows(db(), false);
        Ready(rows);
        TDB1AOstokomm comments(db(), false);
        Ready(comments);
    }

    std::unique_ptr<CLK1Ostotilaus> NewController() {
        auto order = std::make_unique<CLK1Ostotilaus>(&window, db(), &database());
        order->Header.Toimittajanimi = QStringLiteral("Toimittaja Oy");
        order->Header.Toimitusnimi = QStringLiteral("Oma Yritys Oy");
        return order;
    }

    // Sets the current row to a product row and moves to the next.
    static void AddProductRow(CLK1Ostotilaus& order, std::int32_t product, double quantity, double price) {
        COB1Ostorivi& row = order.CurrentRow();
        row.TuoteID = product;
        row.Tuotenumero = QStringLiteral("T%1").arg(product);
        row.Tuotenimi = QStringLiteral("Tuote %1").arg(product);
        row.Maara = quantity;
        row.Hinta = price;
        order.NextRow();
    }

    static void AddCommentRow(CLK1Ostotilaus& order, const QString& text) {
        order.MakeCommentRow();
        order.CurrentRow().CommentText = text;
        order.NextRow();
    }

    // The last empty row the entry leaves is dropped, as the window does.
    static void DropEmptyLastRow(CLK1Ostotilaus& order) {
        order.LastRow();
        if (order.CurrentRow().TuoteID == 0 && !order.IsCommentRow() && order.Rows.size() > 1)
            order.DeleteRow();
        order.FirstRow();
    }

    PurchaseStock Stock(std::int32_t id) {
        TDB1ATuotteet reader(db(), true);
        PurchaseStock figures;
        if (reader.GotoId(id)) {
            figures.stock = reader.GetFloatField(QStringLiteral("Varastossa"));
            figures.onOrder = reader.GetFloatField(QStringLiteral("Tilattuna"));
            figures.average = reader.GetFloatField(QStringLiteral("Keskihinta"));
        }
        return figures;
    }

    // The key rows of a state: their list numbers in key order.
    std::vector<std::int32_t> ListsIn(int state) {
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(state));
        std::vector<std::int32_t> lists;
        for (stage.VEKTable->First(); !stage.VEKTable->Eof(); stage.VEKTable->Next())
            lists.push_back(stage.GetIntField(QStringLiteral("Lista")));
        return lists;
    }

    // The key row of the list in the state; Lista 0 when there is none.
    std::unique_ptr<COB1Ostokeyt> KeyIn(int state, std::int32_t list) {
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(state));
        auto key = std::make_unique<COB1Ostokeyt>();
        if (stage.LocateInt(QStringLiteral("Lista"), list)) {
            EXPECT_EQ(stage.ReadInto(key.get()), 0);
        }
        return key;
    }

    // Every table a purchase save writes, as stored now.
    std::vector<std::vector<QString>> PurchaseTables() {
        std::vector<std::vector<QString>> all;
        TDB1AOstotila headers(db(), true);
        TDB1AOstorivi rows(db(), true);
        TDB1AOstokomm comments(db(), true);
        TDB1ATuotteet stock(db(), true);
        for (TVEK1AFRTable* table : std::initializer_list<TVEK1AFRTable*>{&headers, &rows, &comments, &stock})
            all.push_back(StoredRows(*table->VEKTable));
        for (const int state : {10, 20, 40, 100, 200, 210}) {
            TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(state));
            all.push_back(StoredRows(*stage.VEKTable));
        }
        return all;
    }

    ScriptedPurchaseWindow window;
};

} // namespace orvel::test
