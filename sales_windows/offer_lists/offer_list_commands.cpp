/*
 * Carries out the offer list's commands: changing the state of offers, deleting, filtering,
 * showing weights and printing. State changes and printing go through a separate CBUS3Tarjous on
 * the list's database, while the list's own cursor serves to find and select rows.
 * SelectedOfferIds and UnselectOffer return that cursor to where it was; GotoFirstSelected and
 * GotoOffer leave it on the row found. Filter commands build their condition in filter_ and end in
 * ApplyFilter.
 */
#include "sales_windows/offer_lists/offer_list_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/offer_tables.h"
#include "parties/staff_prompt.h"
#include "platform/print/outputs.h"
#include "platform/ui/grid_model.h"
#include "printing/offers/offer_print_controller.h"
#include "sales/offers/offer_business.h"
#include "sales/offers/offer_list_view.h"
#include "sales/stagelists/document_weight_hook.h"
#include "sales_windows/offer_lists/offer_list_logging.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/window_ids.h"

#include <QAction>

#include <exception>

namespace orvel {

namespace {

// Print destinations of the offer print.
constexpr int kOfferToPrinter = 0;
constexpr int kOfferElectronic = 2;

} // namespace

// Cancelling ends an edit still open on the offer's table and drops its unposted changes. A closed
// or merely browsing cursor is left alone.
void ReleaseOfferLock(CBUS3Tarjous& business) {
    store::Cursor& cursor = business.OfferDao()->GetTable()->VEKTable;
    if (cursor.Active() && cursor.State() != store::CursorState::Browse)
        cursor.Cancel();
}

void PrintOfferThroughForm(QWidget* owner, CBUS3Tarjous& business, int destination) {
    // The format setting counts only for electronic output; a printer destination never asks for
    // RTF.
    const bool rtf = destination == kOfferElectronic && Settings().ElectronicPrintFormat == 1;
    CUIQ3Tarjoustulo printer(owner, rtf, &business);
    printer.Print(kOfferPrintKind, destination);
}

TVEK3Database* TUIL3Tarjous::ListDatabase() const {
    TVEK3Table* table = Table();
    return table != nullptr ? table->Database : nullptr;
}

// The business comes back positioned on the offer but not yet read, so the caller must call Read.
// Null means id 0 or an offer that was not found.
std::unique_ptr<CBUS3Tarjous> TUIL3Tarjous::BusinessOnOffer(std::int32_t offerId, TVEK3Database* database) {
    auto business = std::make_unique<CBUS3Tarjous>(std::make_unique<TDB3Tarjous>(database, true));
    if (offerId == 0 || !business->OfferDao()->GetTable()->GotoId(offerId))
        return nullptr;
    return business;
}

std::int32_t TUIL3Tarjous::CurrentOfferId() {
    if (IsEmpty())
        return 0;
    return Table()->VEKTable.FieldByName(QStringLiteral("TARJOUSID")).AsInteger();
}

QString TUIL3Tarjous::CurrentOfferNumber() {
    if (IsEmpty())
        return {};
    return Table()->VEKTable.FieldByName(QStringLiteral("TARJOUSNO")).AsString();
}

std::vector<std::int32_t> TUIL3Tarjous::SelectedOfferIds() {
    std::vector<std::int32_t> ids;
    if (IsEmpty())
        return ids;
    store::Cursor& cursor = Table()->VEKTable;
    // Collecting the ids moves the list's cursor, so its place is kept and restored. Bookmarks
    // that no longer lead to a row are skipped.
    const store::Bookmark start = cursor.GetBookmark();
    for (const store::Bookmark& bookmark : GridForm->source()->SelectedBookmarks()) {
        if (cursor.GotoBookmark(bookmark))
            ids.push_back(cursor.FieldByName(QStringLiteral("TARJOUSID")).AsInteger());
    }
    cursor.GotoBookmark(start);
    GridForm->FollowCursor();
    return ids;
}

// Leaves the cursor on the row found. PrintSelectedTo relies on this to know its next offer, and
// on false to stop.
bool TUIL3Tarjous::GotoFirstSelected() {
    if (IsEmpty())
        return false;
    for (const store::Bookmark& bookmark : GridForm->source()->SelectedBookmarks()) {
        if (Table()->VEKTable.GotoBookmark(bookmark)) {
            GridForm->FollowCursor();
            return true;
        }
    }
    return false;
}

bool TUIL3Tarjous::GotoOffer(std::int32_t offerId) {
    if (IsEmpty() || offerId == 0)
        return false;
    const bool found = Table()->VEKTable.Locate(QStringLiteral("TARJOUSID"), {offerId});
    GridForm->FollowCursor();
    return found;
}

void TUIL3Tarjous::UnselectOffer(std::int32_t offerId) {
    if (IsEmpty() || offerId == 0)
        return;
    store::Cursor& cursor = Table()->VEKTable;
    const store::Bookmark start = cursor.GetBookmark();
    // UnselectRow works on the grid's current row, so the cursor goes to the offer and the grid
    // follows before the mark is cleared.
    if (cursor.Locate(QStringLiteral("TARJOUSID"), {offerId})) {
        GridForm->FollowCursor();
        GridForm->UnselectRow();
    }
    cursor.GotoBookmark(start);
    GridForm->FollowCursor();
}

void TUIL3Tarjous::MoveSelected(std::int32_t state) {
    if (RowHeldByEditor())
        return;
    // The ids are copied before anything changes, so the work does not depend on bookmarks while
    // states move.
    const std::vector<std::int32_t> ids = SelectedOfferIds();
    if (!ids.empty()) {
        CBUS3Tarjous mover(std::make_unique<TDB3Tarjous>(ListDatabase(), true));
        // On any other result the selection is kept, so the command can be repeated; the list is
        // refreshed either way.
        if (mover.SetStateOfSelected(state, ids) == 0)
            GridForm->UnselectAll();
        RefreshList();
    }
    UpdateMenuState();
}

void TUIL3Tarjous::DeleteSelected() {
    if (RowHeldByEditor() || GridForm->source()->SelectedCount() == 0)
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskQuestion(kQuestionDeleteOffers);
    }
    if (answer == kResultYes)
        MoveSelected(kOfferDeleted);
}

int TUIL3Tarjous::SetCurrentState(std::int32_t offerId, std::int32_t state) {
    // Done before the change and refresh, while the offer can still be located in the list.
    UnselectOffer(offerId);
    CBUS3Tarjous mover(std::make_unique<TDB3Tarjous>(ListDatabase(), true));
    const int result = mover.SetState(state, offerId);
    RefreshList();
    return result;
}

void TUIL3Tarjous::ShowCustomerOffers() {
    if (IsEmpty())
        return;
    // Party and name are read before ApplyFilter, while the cursor is still on the chosen row.
    const OfferRowRefs refs = View()->CurrentRefs();
    const QString name = View()->CurrentLookupText(QStringLiteral("CALC_ASIAKASNIMI"));
    ApplyFilter(filter_.ForCustomer(refs.partyId, refs.nameId), name);
}

void TUIL3Tarjous::ShowHandlerOffers() {
    TUIP3Henkvalinta prompt(this);
    prompt.SetPerson(handler_.get());
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted)
            return;
    }
    handler_.reset();
    if (const DO3Henkkunta* chosen = prompt.Selection()) {
        // The choice is copied into an object of the list's own, because the prompt ends with this
        // method. The copy is offered as the person next time. Accepting with nobody chosen
        // filters by handler 0 with an empty name.
        handler_ = std::make_unique<DO3Henkkunta>();
        handler_->Assign(chosen);
    }
    ApplyFilter(filter_.ForHandler(handler_ ? handler_->RecordId : 0), handler_ ? handler_->GetFullName() : QString());
}

void TUIL3Tarjous::ShowOfferDateRange() {
    TUIP3Aikavali prompt(this);
    // The range now in force is offered as the starting value, so it can be adjusted rather than
    // typed anew.
    prompt.SetStartDate(filter_.OfferDateFrom());
    prompt.SetEndDate(filter_.OfferDateTo());
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted)
            return;
    }
    ApplyFilter(filter_.ForOfferDates(prompt.GetStartDate(), prompt.GetEndDate()), {});
}

void TUIL3Tarjous::ShowFollowUpRange() {
    TUIP3Aikavali prompt(this);
    prompt.SetStartDate(filter_.FollowUpFrom());
    prompt.SetEndDate(filter_.FollowUpTo());
    {
        OwnWindowScope scope(this);
        if (prompt.exec() != QDialog::Accepted)
            return;
    }
    ApplyFilter(filter_.ForFollowUpDates(prompt.GetStartDate(), prompt.GetEndDate()), {});
}

void TUIL3Tarjous::ShowAllOffers() {
    // Forgotten too, so the next handler prompt starts with nobody.
    handler_.reset();
    ApplyFilter(filter_.All(), {});
}

void TUIL3Tarjous::ShowOfferWeight() {
    const DocumentWeightWindowMaker& maker = DocumentWeightWindowFactory();
    if (!maker || IsEmpty())
        return;
    // Declared outside the try so that the warning can name the offer; it is still 0 if reading
    // failed.
    std::int32_t offerId = 0;
    try {
        std::unique_ptr<DO3Tarjous> offer = ReadNewAs<DO3Tarjous>(*Table());
        if (!offer)
            return;
        offerId = offer->RecordId;
        CBUS3Tarjous::LoadParty(*offer);
        // A weight window already open is reused and filled with this offer.
        if (WeightWindow == nullptr)
            WeightWindow = maker(this, nullptr);
        auto* weights = dynamic_cast<DocumentWeightWindow*>(WeightWindow.data());
        if (weights == nullptr)
            return;
        WeightWindow->show();
        WeightWindow->raise();
        WeightWindow->activateWindow();
        weights->ShowDocumentWeight(offerId, offer->Customer ? offer->Customer->NIMI : QString(), 1);
    } catch (const std::exception& error) {
        qCWarning(lcOfferLists) << "showing the weights of offer" << offerId << ":" << error.what();
        // Removed so that no window stays up with missing or half-filled weights.
        delete WeightWindow.data();
    }
}

void TUIL3Tarjous::PrintSelected(bool electronic) {
    if (RowHeldByEditor() || GridForm->source()->SelectedCount() == 0)
        return;
    int destination = electronic ? kOfferElectronic : kOfferToPrinter;
    bool chosen = false;
    {
        OwnWindowScope scope(this);
        chosen = ChoosePrint && ChoosePrint(this, electronic, destination);
    }
    // An electronic print stays electronic whatever destination the prompt left; otherwise the
    // prompt's choice is used. With no ChoosePrint set, nothing is printed.
    if (chosen)
        PrintSelectedTo(electronic ? kOfferElectronic : destination);
}

// Each pass takes the first selected offer and unselects it once printed, so the selection is the
// queue. On a failure the loop stops and the rest stay selected: with three selected and the
// second unreadable, it returns 1 and two remain.
int TUIL3Tarjous::PrintSelectedTo(int destination) {
    int printed = 0;
    while (GotoFirstSelected()) {
        const std::int32_t offerId = CurrentOfferId();
        std::unique_ptr<CBUS3Tarjous> business = BusinessOnOffer(offerId, ListDatabase());
        if (!business || business->Read() != 0)
            break;
        // Declared after business, so it is destroyed first and can still use it. It runs at the
        // end of every pass, also on break or an exception.
        const struct LockRelease {
            CBUS3Tarjous& business;
            ~LockRelease() { ReleaseOfferLock(business); }
        } release{*business};
        business->Offer()->CalcTotals();
        try {
            OwnWindowScope scope(this);
            if (PrintOffer)
                PrintOffer(this, *business, destination);
        } catch (const PrintError& error) {
            ShowErrorMessage(kTextOnly, error.text());
            break;
        }
        // Without this GotoFirstSelected would find the same offer again and the loop would not
        // end.
        UnselectOffer(offerId);
        ++printed;
    }
    UpdateMenuState();
    return printed;
}

void TUIL3Tarjous::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIR3Myynpaino && WeightWindow != nullptr) {
        // Forgotten now, deleted once the events of its closing are through.
        WeightWindow->deleteLater();
        WeightWindow = nullptr;
        return;
    }
    TUIL3Tilaus::ChildClosed(windowId);
}

} // namespace orvel
