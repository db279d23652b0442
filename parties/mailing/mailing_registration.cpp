/*
 * Enters the label window and the mailing list window under their window ids, and makes
 * BuildMailingListPicker the builder for pickers of kind MailingList, with the request's text as
 * the name to seek.
 */
#include "parties/mailing/label_window.h"

#include "core/runs_at_start.h"
#include "parties/mailing/mailing_list_window.h"
#include "parties/parties_subsystem.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterMailingWindows() {
    RegisterMenuWindow<TUIL3Sidostarra>(ListWindowId::TUIL3Sidostarra);
    RegisterMenuWindow<TUIL3Postlista>(ListWindowId::TUIL3Postlista);
    SetPickerBuilder(PickerKind::MailingList,
                     [](const PickerRequest& request) { return BuildMailingListPicker(request.owner, request.text); });
}

} // namespace orvel
