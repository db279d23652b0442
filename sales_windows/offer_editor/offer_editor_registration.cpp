#include "sales_windows/offer_editor/offer_editor_registration.h"

#include "core/runs_at_start.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "shell/menus/menu_window_registry.h"

namespace orvel {

ORVEL_RUNS_AT_START void RegisterOfferEditorWindow() {
    MenuWindowClass windowClass;
    windowClass.constructions = 1u << static_cast<unsigned>(Construction::OwnerOffer);
    // A new offer: no business object given (the window makes its own), no
    // owner notification, window state 0.
    windowClass.create = [](const WindowOrder& order) -> QWidget* {
        if (order.row.construction != Construction::OwnerOffer)
            throw MissingWindowStep("no constructor for the command");
        return new TUIE3TarjousE(order.owner, nullptr, false, 0, order.text);
    };
    windowClass.run = [](QWidget*, unsigned, const MenuRow&) {
        throw MissingWindowStep("the window class has no such step");
    };
    RegisterMenuWindowClass(kOfferEditorWindowId, std::move(windowClass));
}

} // namespace orvel
