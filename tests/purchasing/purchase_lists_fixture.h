#pragma once

// Purchase stage tables filled through the order controller, for the list
// logic: orders of given suppliers, names and numbers saved into a state.

#include "data/frames/orvel_object.h"
#include "data/purchases/purchase_tables.h"
#include "purchasing/lists/purchase_stage_moves.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <memory>

namespace orvel::test {

// One order as the tests describe it.
struct PurchaseOrderValues {
    std::int32_t supplier = 1;
    QString name = QStringLiteral("Toimittaja Oy");
    QString invoice;
    std::int32_t supplierNo = 0;
    std::int32_t ownInvoice = 0;
    QString orderNo;
    std::int32_t deliveryNote = 0;
    int products = 1;
    int deliveryDate = 46000; // 9 December 2025
};

class PurchaseListsTest : public PurchaseOrderTest {
protected:
    // A supplier of the party layer: any id is found.
    class ListSupplier : public DA3OrvelDbObj {
    public:
        void Assign(const DA3OrvelObj* source) override { AssignBase(source); }
    };

    PurchaseListsTest() {
        AddProduct(1, 0, 0, 2.0);
        AddProduct(2, 0, 0, 3.0);
        SetSupplierAccess({[] { return std::make_unique<ListSupplier>(); },
                           [](std::int32_t id) -> std::unique_ptr<DA3OrvelDbObj> {
                               auto found = std::make_unique<ListSupplier>();
                               found->RecordId = id;
                               return found;
                           }});
    }
    ~PurchaseListsTest() override { SetSupplierAccess({}); }

    // Saves a new order into the state; its list number.
    std::int32_t Store(int state, const PurchaseOrderValues& wanted) {
        std::unique_ptr<CLK1Ostotilaus> order = NewController();
        order->Header.Toimpaiva = wanted.deliveryDate;
        order->Header.Toimittajanimi = wanted.name;
        order->Header.Laskunumero = wanted.invoice;
        order->Header.Toimittajaasnum = wanted.supplierNo;
        order->Header.Omalaskuno = wanted.ownInvoice;
        order->Header.Tilausnumero = wanted.orderNo;
        order->Header.Lahnumero = wanted.deliveryNote;
        if (order->Header.SupplierParty)
            order->Header.SupplierParty->RecordId = wanted.supplier;
        order->KeyRow.ToimitusID = wanted.supplier;
        for (int i = 0; i < wanted.products; ++i)
            AddProductRow(*order, 1 + i % 2, 2 + i, 3.0);
        DropEmptyLastRow(*order);
        EXPECT_EQ(order->SaveToState(0, state), 0);
        return order->LastSavedList;
    }

    // Removes the product rows of an order, as an order emptied by arrivals is.
    void DropProductRows(std::int32_t list) {
        TDB1AOstorivi rows(db(), true);
        rows.SetRangeInt(list);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->First())
            ASSERT_EQ(rows.DeleteRecord(), 0);
    }

    // The list's cursor on a state table, with its key-row side.
    struct StageList {
        StageList(TVEK1Database* older, TVEK3Database* newer, int state)
            : frame(older, true, PurchaseStageTableName(state)), moves(*frame.VEKTable, state, older, newer) {}
        TDB1AOstokeyt frame;
        PurchaseStageMoves moves;
    };
    std::unique_ptr<StageList> OpenList(int state) { return std::make_unique<StageList>(db(), &database(), state); }

    // The key rows of the lists, as the list reads its selection.
    std::vector<PurchaseKeyRowValues> Keys(int state, const std::vector<std::int32_t>& lists) {
        std::vector<PurchaseKeyRowValues> keys;
        for (const std::int32_t list : lists)
            keys.push_back(*KeyIn(state, list));
        return keys;
    }
};

} // namespace orvel::test
