/*
 * Ties the code registers' list types to the two places that open them: the menu window registry,
 * by window id, and the picker factory, by picker kind. RegisterCodeRegisterWindows does both,
 * since it ends by installing the pickers. A picker is built when asked for, from the request's
 * owner and starting code; staff also heeds a read-only flag, and recycling fees turn a number
 * into text.
 */
#include "registers/code_registers_windows.h"

#include "core/runs_at_start.h"
#include "registers/code_registers_lists.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterCodeRegisterWindows() {
    RegisterMenuWindow<TUIL4Toimtapa>(ListWindowId::TUIL4Toimtapa);
    RegisterMenuWindow<TUIL4Toimehto>(ListWindowId::TUIL4Toimehto);
    RegisterMenuWindow<TUIL4Valuutta>(ListWindowId::TUIL4Valuutta);
    RegisterMenuWindow<TUIL4Henkkunta>(ListWindowId::TUIL4Henkkunta);
    RegisterMenuWindow<TUIL4Kiermaksu>(ListWindowId::TUIL4Kiermaksu);
    RegisterMenuWindow<TUIL4Titteli>(ListWindowId::TUIL4Titteli);
    RegisterMenuWindow<TUIL4Myynpiiri>(ListWindowId::TUIL4Myynpiiri);
    InstallCodeRegisterPickers();
}

namespace {

// A picker of a register whose callers hand the code as text.
template <typename List> ORVEL_RUNS_AT_START void InstallCodePicker(PickerKind kind) {
    SetPickerBuilder(kind, [](const PickerRequest& request) -> QWidget* {
        return BuildRegisterPicker<List>(request.owner, request.text);
    });
}

} // namespace

ORVEL_RUNS_AT_START void InstallCodeRegisterPickers() {
    InstallCodePicker<TUIL4Valuutta>(PickerKind::Currency);
    InstallCodePicker<TUIL4Toimehto>(PickerKind::DeliveryTerms);
    InstallCodePicker<TUIL4Toimtapa>(PickerKind::DeliveryMethod);
    InstallCodePicker<TUIL4Titteli>(PickerKind::Title);
    InstallCodePicker<TUIL4Myynpiiri>(PickerKind::SalesDistrict);
    SetPickerBuilder(PickerKind::Staff, [](const PickerRequest& request) -> QWidget* {
        // The cast gives back the list type that EnableEditing is called on, so it must name the
        // same type as the template argument.
        auto* list = static_cast<TUIL4Henkkunta*>(BuildRegisterPicker<TUIL4Henkkunta>(request.owner, request.text));
        // The caller's read-only flag; otherwise the user's level decides.
        if (request.flag == 1)
            list->EnableEditing(false);
        return list;
    });
    SetPickerBuilder(PickerKind::RecyclingFee, [](const PickerRequest& request) -> QWidget* {
        // Number 0 stands for no code and gives an empty text; 12 gives "12".
        const QString code = request.number != 0 ? QString::number(request.number) : QString();
        return BuildRegisterPicker<TUIL4Kiermaksu>(request.owner, code);
    });
}

} // namespace orvel
