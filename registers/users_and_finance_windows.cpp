/*
 * Connects the user, VAT code and account registers to the menu window registry, and hands the
 * picker factory one builder per picker kind. Each builder is a lambda without captures that makes
 * its window from the request alone when it is called.
 */
#include "registers/users_and_finance_windows.h"

#include "core/runs_at_start.h"
#include "registers/accounts_register.h"
#include "registers/print_layouts_register.h"
#include "registers/print_settings_dialog.h"
#include "registers/users_register.h"
#include "registers/vat_codes_register.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <memory>

namespace orvel {

ORVEL_RUNS_AT_START void RegisterFinanceRegisterWindows() {
    RegisterMenuWindow<TUIL4Kayttaja>(ListWindowId::TUIL4Kayttaja);
    RegisterMenuWindow<TUIL4Alvkoodi>(ListWindowId::TUIL4Alvkoodi);
    RegisterMenuWindow<TUIL4Kptili>(ListWindowId::TUIL4Kptili);

    // Number 0 stands for no preset code and becomes an empty string; 24 becomes "24".
    SetPickerBuilder(PickerKind::VatCode, [](const PickerRequest& request) -> QWidget* {
        return BuildRegisterPicker<TUIL4Alvkoodi>(request.owner,
                                                  request.number != 0 ? QString::number(request.number) : QString());
    });
    SetPickerBuilder(PickerKind::Account, [](const PickerRequest& request) -> QWidget* {
        // The cast relies on BuildRegisterPicker creating the very type named as its template
        // argument.
        auto* list = static_cast<TUIL4Kptili*>(BuildRegisterPicker<TUIL4Kptili>(
            request.owner, request.number != 0 ? QString::number(request.number) : QString()));
        // The caller's read-only flag always holds; the register's own level too.
        if (request.flag == 1)
            list->EnableEditing(false);
        return list;
    });
    SetPickerBuilder(PickerKind::PrintForm, [](const PickerRequest& request) -> QWidget* {
        // Held by a unique_ptr while it is being set up, so an exception in one of these steps
        // deletes the half-made list; release then passes it to the caller.
        auto list = std::make_unique<TUIL4Lomake>(request.owner, 1);
        list->OpenSorted();
        list->SetPickMode(list->WindowId);
        list->SetPrintType(static_cast<std::int16_t>(request.number2));
        if (request.number != 0)
            list->GotoCode(QString::number(request.number));
        return list.release();
    });
    SetLayoutPickerHook(&PickPrintLayoutNumber);
}

} // namespace orvel
