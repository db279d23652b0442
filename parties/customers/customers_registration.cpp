/*
 * Registers the customer windows at program start: two list windows for the menus and three
 * builders for the picker factory. Each builder creates a list, opens its table on a named index,
 * sets it up from the request and releases it to the caller as a plain QWidget pointer.
 */
#include "parties/customers/customer_groups.h"

#include "core/runs_at_start.h"
#include "parties/customers/customer_list.h"
#include "parties/parties_subsystem.h"
#include "parties/party_contacts.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <memory>

namespace orvel {

namespace {

// Flag 1 gives the plain list, other values the fuller one with its extra menus off. Both get the
// same pick code, so a receiver has one code to test.
QWidget* BuildCustomerPicker(const PickerRequest& request) {
    std::unique_ptr<TUIL3Asiakas> list;
    if (request.flag == 1)
        list = std::make_unique<TUIL3Asiakas>(request.owner);
    else {
        auto full = std::make_unique<TUIL3AsiakasA>(request.owner);
        full->ShowExtraMenus(false);
        list = std::move(full);
    }
    list->OpenTableWithIndex(QStringLiteral("UNQ_ASIAKAS_NIMI"));
    list->SetPickMode(ListWindowId::TUIL3Asiakas);
    list->GotoAlphaKey(request.text);
    return list.release();
}

QWidget* BuildCustomerGroupPicker(const PickerRequest& request) {
    auto list = std::make_unique<TUIL3Asiaryhm>(request.owner);
    list->OpenTableWithIndex(QStringLiteral("UNQ_SIDOSLAJI"));
    list->SetPickMode(ListWindowId::TUIL3Asiaryhm);
    // Number 0 means no group to seek, so the list stays where it opened.
    if (request.number != 0)
        list->GotoCode(static_cast<std::int16_t>(request.number));
    return list.release();
}

QWidget* BuildCustomerContactPicker(const PickerRequest& request) {
    auto list = std::make_unique<TUIL3Asiahenk>(request.owner);
    list->OpenTableWithIndex(QStringLiteral("UNQ_SIDOSHENK"));
    if (request.flag != 0)
        list->SetPickMode(ListWindowId::TUIL3Asiahenk);
    return list.release();
}

} // namespace

ORVEL_RUNS_AT_START void RegisterCustomerWindows() {
    RegisterMenuWindow<TUIL3AsiakasA>(ListWindowId::TUIL3Asiakas);
    RegisterMenuWindow<TUIL3Asiaryhm>(ListWindowId::TUIL3Asiaryhm);
    SetPickerBuilder(PickerKind::Customer, BuildCustomerPicker);
    SetPickerBuilder(PickerKind::CustomerGroup, BuildCustomerGroupPicker);
    SetPickerBuilder(PickerKind::CustomerContact, BuildCustomerContactPicker);
}

} // namespace orvel
