/*
 * Registers the supplier windows at start-up: two for the main menu and three picker builders.
 * Each builder creates a list, opens its table on a named index, then sets the pick mode where
 * wanted and moves to the requested row. The caller receives a raw pointer to the finished window.
 */
#include "parties/parties_subsystem.h"

#include "core/runs_at_start.h"
#include "parties/party_contacts.h"
#include "parties/suppliers/supplier_groups.h"
#include "parties/suppliers/supplier_list.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <memory>

namespace orvel {

namespace {

QWidget* BuildSupplierPicker(const PickerRequest& request) {
    std::unique_ptr<TUIL3Toimitta> list;
    // Flag 1 gives the plain list, which has no editor. Any other value gives the main-menu list,
    // whose card remains available, with its extra menus hidden.
    if (request.flag == 1) {
        list = std::make_unique<TUIL3Toimitta>(request.owner);
    } else {
        auto full = std::make_unique<TUIL3ToimittaA>(request.owner);
        full->ShowExtraMenus(false);
        list = std::move(full);
    }
    list->OpenTableWithIndex(QStringLiteral("UNQ_TOIMITTA_NIMI"));
    list->SetPickMode(ListWindowId::TUIL3Toimitta);
    // Positioning comes last, since it needs the table opened above.
    list->GotoAlphaKey(request.text);
    return list.release();
}

QWidget* BuildSupplierGroupPicker(const PickerRequest& request) {
    auto list = std::make_unique<TUIL3Toimryhm>(request.owner);
    list->OpenTableWithIndex(QStringLiteral("UNQ_SIDOSLAJI"));
    list->SetPickMode(ListWindowId::TUIL3Toimryhm);
    // Number 0 means no group was asked for, and the list stays where it opened.
    if (request.number != 0)
        list->GotoCode(static_cast<std::int16_t>(request.number));
    return list.release();
}

QWidget* BuildSupplierContactPicker(const PickerRequest& request) {
    auto list = std::make_unique<TUIL3Toimhenk>(request.owner);
    list->OpenTableWithIndex(QStringLiteral("UNQ_SIDOSHENK"));
    // With flag 0 the contacts open as an ordinary list, without pick mode.
    if (request.flag != 0)
        list->SetPickMode(ListWindowId::TUIL3Toimhenk);
    return list.release();
}

} // namespace

ORVEL_RUNS_AT_START void RegisterSupplierWindows() {
    RegisterMenuWindow<TUIL3ToimittaA>(ListWindowId::TUIL3Toimitta);
    RegisterMenuWindow<TUIL3Toimryhm>(ListWindowId::TUIL3Toimryhm);
    SetPickerBuilder(PickerKind::Supplier, BuildSupplierPicker);
    SetPickerBuilder(PickerKind::SupplierGroup, BuildSupplierGroupPicker);
    SetPickerBuilder(PickerKind::SupplierContact, BuildSupplierContactPicker);
}

} // namespace orvel
