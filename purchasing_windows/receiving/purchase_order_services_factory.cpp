#include "purchasing_windows/receiving/purchase_order_services_factory.h"

#include "data/parties/party_objects.h"
#include "data/products/stock_records.h"
#include "data/session.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing_windows/order_window/purchase_order_viewer.h"
#include "purchasing_windows/receiving/order_list_window.h"
#include "purchasing_windows/receiving/supplier_back_order_picker.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/windows/window_messages.h"

#include <QCloseEvent>
#include <QPointer>

#include <exception>

namespace orvel {
namespace {

// Tells the order window that its back-order picker closed, so that it frees
// the picker (the picker itself knows nothing of its owner's protocol).
class BackorderPickerCloseNotice final : public QObject {
public:
    BackorderPickerCloseNotice(QWidget* picker, QWidget* owner) : QObject(picker), owner_(owner) {
        picker->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == parent())
            PostWindowMessage(owner_, UM_CHILDCLOSED, TUIR3Toimjalktoim::kWindowId, 0);
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

// The order window's supplier record for the picker's caption; a bare record
// of the party id when the owner is no order window or has another supplier.
void LoadBackorders(TUIR3Toimjalktoim& picker, QWidget* owner, std::int32_t supplierId) {
    if (const auto* window = dynamic_cast<const TOstotilaEditA*>(owner)) {
        const auto* party = dynamic_cast<const DO3Sidosdet*>(window->Order().Header.SupplierParty.get());
        if (party != nullptr && party->RecordId == supplierId) {
            picker.LoadForSupplier(*party);
            return;
        }
    }
    DO3Sidosdet bare;
    bare.RecordId = supplierId;
    picker.LoadForSupplier(bare);
}

BackorderPickerHandle OpenBackorderPicker(QWidget* owner, std::int32_t supplierId, TVEK1Database* database) {
    QPointer<TUIR3Toimjalktoim> picker;
    try {
        picker = new TUIR3Toimjalktoim(owner, database);
        LoadBackorders(*picker, owner, supplierId);
    } catch (const std::exception& error) {
        qWarning("making the back-order picker failed: %s", error.what());
        delete picker.data();
        return {};
    }
    QPointer<QWidget> target = owner;
    // The owner takes the rows while the picker waits for it.
    picker->Accepted = [target] { SendWindowMessage(target, UM_PICKACCEPTED, TUIR3Toimjalktoim::kWindowId, 0); };
    new BackorderPickerCloseNotice(picker, owner);

    BackorderPickerHandle handle;
    handle.window = picker;
    handle.chosenRows = [picker] {
        std::vector<BackorderRowRef> refs;
        if (!picker)
            return refs;
        for (const std::unique_ptr<DO3Raportti>& row : picker->GetSelectedRows())
            refs.push_back({row->LISTA, static_cast<std::int16_t>(row->RIVI)});
        return refs;
    };
    handle.dropRow = [picker](const BackorderRowRef& ref) {
        if (!picker)
            return;
        DO3Raportti row(ref.list);
        row.RIVI = ref.row;
        picker->RemoveRow(row);
    };
    return handle;
}

TLPxTilalistVal* StockGroupWindowOf(QWidget* owner) {
    return owner != nullptr ? owner->findChild<TLPxTilalistVal*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The stock type asked first; the chosen groups' order list then hands its
// chosen rows to the owner. Cancel frees the stock-group window.
bool OpenOrderListFor(QWidget* owner, TVEK1Database* database) {
    TLPxTilalistVal* groups = StockGroupWindowOf(owner);
    if (groups == nullptr) {
        try {
            // The list windows need a module; the menu gives them the session's first.
            groups = new TLPxTilalistVal(owner, database != nullptr ? database : GetSession()->GetParadoxDatabase1());
        } catch (const std::exception& error) {
            qWarning("making the stock-group window failed: %s", error.what());
            return false;
        }
    }
    TUIP3Tilauslistval prompt(owner);
    if (prompt.exec() != kModalResultOk) {
        delete groups;
        return false;
    }
    if (const int item = prompt.ChosenItem(); item == 0)
        groups->SelectAllGroups();
    else
        groups->SelectGroupsOfStockType(item - 1);
    groups->show();
    groups->MenuTTilalistClick();
    TLPxTilalist* list = groups->OrderList();
    if (list == nullptr)
        return false;
    list->SetOrderTarget(2, owner);
    return true;
}

bool TakeOrderListRowFor(QWidget* owner, OrderListRow& row) {
    TLPxTilalistVal* groups = StockGroupWindowOf(owner);
    TLPxTilalist* list = groups != nullptr ? groups->OrderList() : nullptr;
    if (list == nullptr || !list->GotoFirstSelected())
        return false;
    COB1Vartilli item;
    if (list->ReadCurrentRow(item) != 0)
        return false;
    row.productId = item.TuoteID;
    row.quantity = item.Maara;
    list->ConsumeCurrentRow();
    return true;
}

// Freed at once, so that a later command makes a new one: hidden rather than
// closed, since a close would tell the owner again, and that notice could
// arrive after the next command had made the new window.
void CloseOrderListFor(QWidget* owner) {
    TLPxTilalistVal* groups = StockGroupWindowOf(owner);
    if (groups == nullptr)
        return;
    groups->hide();
    delete groups;
}

} // namespace

PurchaseOrderWindowServices MakePurchaseOrderWindowServices(TVEK1Database* database) {
    PurchaseOrderWindowServices services;
    services.backorderPicker = [database](QWidget* owner, std::int32_t supplierId) {
        return OpenBackorderPicker(owner, supplierId, database);
    };
    services.openOrderList = [database](QWidget* owner) { return OpenOrderListFor(owner, database); };
    services.takeOrderListRow = TakeOrderListRowFor;
    services.closeOrderList = CloseOrderListFor;
    return services;
}

} // namespace orvel
