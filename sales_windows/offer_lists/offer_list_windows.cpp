/*
 * Defines the open, processed and template lists on top of TUIL3Tarjous, each with its state,
 * title and own commands. The open list turns its selected offers into orders one at a time:
 * MakeOrderFromOffer fills an order window, and when that closes, OrderWindowClosed settles the
 * offer and posts a command that starts the next. The chain ends when no offer is selected or the
 * user declines to make an order. The template list opens a template in the editor and turns it
 * into a new offer.
 */
#include "sales_windows/offer_lists/offer_list_windows.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "data/sales/offer_objects.h"
#include "platform/ui/form_building.h"
#include "sales/offers/offer_business.h"
#include "sales/offers/offer_list_view.h"
#include "sales/offers/offer_to_order.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/offer_lists/offer_list_logging.h"
#include "sales_windows/offer_lists/offer_order_target.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolBar>

#include <exception>

namespace orvel {

namespace {

// Hiding is what keeps a command off later, since the updates in TUIL3Tarjous enable such items
// just when they are visible. Disabling covers the time until the first update.
void HideItems(std::initializer_list<QAction*> items) {
    for (QAction* item : items) {
        item->setVisible(false);
        item->setEnabled(false);
    }
}

// The first item of the file menu, so that a list's own command leads it.
QAction* FirstFileItem(QMenu* menu) {
    // Null for an empty menu is fine for the callers, because insertAction with a null position
    // appends.
    return menu->actions().isEmpty() ? nullptr : menu->actions().front();
}

} // namespace

// ---- TUIL3TarjousAvoi

TUIL3TarjousAvoi::TUIL3TarjousAvoi(QWidget* owner)
    : TUIL3Tarjous(owner, ListWindowId::TUIL3TarjousAvoi, kOfferOpen, QStringLiteral("Avoimet tarjoukset")) {
    setObjectName(QStringLiteral("TUIL3TarjousAvoi"));
    HideItems({MenuTAvoimeksi});
    // Taken before the new items are added, as in an empty menu one of them would otherwise be the
    // first.
    QAction* first = FirstFileItem(MenuTiedosto);
    MenuTMuodosta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTMuodosta"), QStringLiteral("&Muodosta tilaus"));
    MenuTMuodostaN = AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTMuodostaN"));
    // Both go in front of the same old first item, so they keep their order: command, separator,
    // then the old items.
    for (QAction* item : {MenuTMuodosta, MenuTMuodostaN}) {
        MenuTiedosto->removeAction(item);
        MenuTiedosto->insertAction(first, item);
    }
    connect(MenuTMuodosta, &QAction::triggered, this, [this] { MakeOrderFromOffer(); });
    // The window has this list as its parent, and the flag makes it a window of its own instead of
    // a part of the list.
    MakeOrderWindow = [](QWidget* owner) -> std::unique_ptr<TEPxMyyntila> {
        auto window = std::make_unique<TEPxMyyntilaLA>(owner, QStringLiteral("Uusi tilaus"), 0);
        window->setWindowFlag(Qt::Window, true);
        return window;
    };
}

namespace {

// The order window's field editors follow the focus of its fields: the focus
// leaves them while the window is whole, busy so that no field's exit runs,
// and not while its fields are being destroyed.
void ReleaseOrderWindowFocus(TEPxMyyntila& window) {
    window.Busy = 1;
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
}

} // namespace

TUIL3TarjousAvoi::~TUIL3TarjousAvoi() {
    // Deleted here and not left to the parent's clean-up, so that the focus is released while the
    // order window is still whole.
    if (OrderWindow != nullptr) {
        ReleaseOrderWindowFocus(*OrderWindow);
        delete OrderWindow.data();
    }
}

// Works on the first selected offer. Until the window is released to OrderWindow at the end, the
// unique_ptr owns it, so each early return also discards the half-made order.
void TUIL3TarjousAvoi::MakeOrderFromOffer() {
    if (RowHeldByEditor() || !GotoFirstSelected())
        return;
    // The id and texts are copied now, since the list may stand elsewhere when they are needed
    // again.
    OrderOffer offer;
    offer.id = CurrentOfferId();
    offer.number = CurrentOfferNumber();
    offer.customerName = View()->CurrentLookupText(QStringLiteral("LOOK_ASIAKAS"));
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskQuestion(kTextOnly, MakeOrderQuestion(offer.number, offer.customerName));
    }
    // One order window at a time: while one is open, a yes has no effect.
    if (answer != kResultYes || OrderWindow != nullptr || !MakeOrderWindow)
        return;
    std::unique_ptr<TEPxMyyntila> window = MakeOrderWindow(this);
    if (!window)
        return;
    // The offer is read and locked through a business object of its own, so
    // an editor open on another offer keeps its offer.
    std::unique_ptr<CBUS3Tarjous> business = BusinessOnOffer(offer.id, ListDatabase());
    if (!business || business->Read() != 0)
        return;
    // If filling fails, the error is logged and the lock released before leaving, so the offer
    // does not stay locked for an order that was not made.
    try {
        WindowOfferOrderTarget target(*window);
        FillOrderFromOffer(*business->Offer(), target, ProductDatabase);
    } catch (const std::exception& error) {
        qCWarning(lcOfferLists) << "making an order of offer" << offer.number << ":" << error.what();
        ReleaseOfferLock(*business);
        return;
    }
    // The order window has its data by now, so the lock is not held while the user works on the
    // order.
    ReleaseOfferLock(*business);
    if (OrderSaveCommands* commands = window->SaveCommands())
        commands->Procedure().SingleOrderWindow = true;
    // Only the offer the order was made from is asked about when the window
    // closes, wherever the list stands by then.
    orderOffer_ = offer;
    OrderWindow = window.release();
    OrderWindow->show();
    OrderWindow->raise();
    OrderWindow->activateWindow();
}

// Handles the command OrderWindowClosed posts to itself; other codes are ignored.
void TUIL3TarjousAvoi::DoCommand(int code) {
    if (code == kNextOrderCommand)
        MakeOrderFromOffer();
}

void TUIL3TarjousAvoi::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TEPxMyyntilaLA && OrderWindow != nullptr) {
        OrderWindowClosed();
        return;
    }
    TUIL3Tarjous::ChildClosed(windowId);
}

void TUIL3TarjousAvoi::OrderWindowClosed() {
    ReleaseOrderWindowFocus(*OrderWindow);
    // Deleted once the events of its closing are through.
    OrderWindow->deleteLater();
    // Cleared at once although the window lives on until the event loop deletes it; otherwise
    // MakeOrderFromOffer would take it for an open one and stop.
    OrderWindow = nullptr;
    const OrderOffer offer = std::exchange(orderOffer_, OrderOffer{});
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskQuestion(kTextOnly, MarkProcessedQuestion(offer.number, offer.customerName));
    }
    if (answer == kResultYes) {
        // SetCurrentState takes the offer out of the selection itself. If the move fails, the
        // whole selection is dropped, which also ends the chain of orders.
        if (SetCurrentState(offer.id, kOfferProcessed) != 0) {
            ShowErrorMessage(kTextOnly, OfferStateNotChangedText(offer.number, offer.customerName));
            GridForm->UnselectAll();
        }
    } else {
        // Without this the next round would start with the same offer again. With 5, 8 and 9
        // selected, a no for 5 leaves 8 and 9.
        UnselectOffer(offer.id);
    }
    UpdateMenuState();
    // Posted and not called, so that the closing of this order window is finished before the next
    // offer is asked about.
    PostWindowMessage(this, UM_COMMAND, kNextOrderCommand);
}

// ---- TUIL3TarjousKast

TUIL3TarjousKast::TUIL3TarjousKast(QWidget* owner)
    : TUIL3Tarjous(owner, ListWindowId::TUIL3TarjousKast, kOfferProcessed, QStringLiteral("Käsitellyt tarjoukset")) {
    setObjectName(QStringLiteral("TUIL3TarjousKast"));
    HideItems({MenuTKasitellyksi});
    // Just the texts change to "show"; CreateDocument opens TUIE3TarjousA for this state.
    MenuMMuuta->setText(QStringLiteral("&Näytä"));
    TBMuuta->setText(QStringLiteral("Näytä"));
    TBMuuta->setToolTip(QStringLiteral("Näytä"));
}

// ---- TUIL3TarjousPohj

TUIL3TarjousPohj::TUIL3TarjousPohj(QWidget* owner)
    : TUIL3Tarjous(owner, ListWindowId::TUIL3TarjousPohj, kOfferTemplate, QStringLiteral("Tarjous pohjat")) {
    setObjectName(QStringLiteral("TUIL3TarjousPohj"));
    HideItems({MenuTAvoimeksi, MenuTKasitellyksi, MenuTPohjaksi, MenuTEsikat, MenuTTulosta, TBTulosta, MenuTN3,
               MenuTSahkoinen});
    QAction* first = FirstFileItem(MenuTiedosto);
    MenuTMuodostaTarjous =
        AddMenuItem(MenuTiedosto, QStringLiteral("MenuTMuodostaTarjous"), QStringLiteral("Muodosta tarjous"));
    MenuTiedosto->removeAction(MenuTMuodostaTarjous);
    MenuTiedosto->insertAction(first, MenuTMuodostaTarjous);
    connect(MenuTMuodostaTarjous, &QAction::triggered, this, [this] { MakeOfferFromTemplate(); });
}

// Needs a current template and no editor already open, as the editor works on the list's one
// business object.
void TUIL3TarjousPohj::MakeOfferFromTemplate() {
    if (DocumentEditor() != nullptr || IsEmpty())
        return;
    {
        // CreateDocument reads the flag during OpenEditor. The rollback resets it at the end of
        // the block, also after an exception, so later openings get the ordinary editor.
        const QScopedValueRollback fromTemplate(newFromTemplate_, true);
        OpenEditor(0);
    }
    // Null when no editor was opened; the business object is then left as it is.
    auto* editor = qobject_cast<TUIE3TarjousA*>(DocumentEditor());
    if (editor == nullptr)
        return;
    // The loaded template becomes a new offer; its save stores a new open
    // offer and leaves the template as it was.
    OfferBusiness()->ClearForNew();
    editor->TurnIntoNewOffer();
}

// Each id must match the one the class passes to its base constructor.
ORVEL_RUNS_AT_START void InitOfferListWindows() {
    RegisterMenuWindow<TUIL3TarjousAvoi>(ListWindowId::TUIL3TarjousAvoi);
    RegisterMenuWindow<TUIL3TarjousKast>(ListWindowId::TUIL3TarjousKast);
    RegisterMenuWindow<TUIL3TarjousPohj>(ListWindowId::TUIL3TarjousPohj);
}

} // namespace orvel
