/*
 * Turns what is typed or picked on the offer's product page into changes of the current row, and
 * keeps the offer total in step. Focus events and lookup messages come in through the event
 * filter, field exits and menu items through connected slots. A change of amounts notes the row's
 * gross amount first, alters the row and then hands the old figure to RecomputeRow, which moves
 * TARJOUSYHT by the difference. The window's Busy is raised while fields are refilled, and the
 * field exits return at once while it is set, so refilling does not count as typing.
 */
#include "sales_windows/offer_editor/offer_row_entry.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/registers/register_lookups.h"
#include "data/sales/offer_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup_widgets.h"
#include "sales/offers/offer_business.h"
#include "sales_windows/offer_editor/offer_editor_rules.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/order_window/order_entry_data.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace orvel {

namespace {

// The row lookup searches by name only in this mode.
constexpr int kOfferSearchByName = 2;

} // namespace

OfferRowEntry::OfferRowEntry(TUIE3TarjousE& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OfferRowEntry"));
    TUIE3TarjousE& w = window;
    lookup_ = std::make_unique<DocumentProductLookup>(&window, 0, w.EditRyhma, w.EditTuotetunnus, w.EditTuotenimi,
                                                      w.SBTuote, w.NumMaara, nullptr, 0);
    // The window is watched for its messages, the three fields for FocusIn, which notes the text
    // that NumberOrNameExit later compares with.
    window.installEventFilter(this);
    for (QWidget* field : {static_cast<QWidget*>(w.EditRyhma), static_cast<QWidget*>(w.EditTuotetunnus),
                           static_cast<QWidget*>(w.EditTuotenimi)})
        field->installEventFilter(this);
    connect(w.EditTuotetunnus, &QLineEdit::editingFinished, this, [this] { NumberOrNameExit(false); });
    connect(w.EditTuotenimi, &QLineEdit::editingFinished, this, [this] { NumberOrNameExit(true); });
    for (QLineEdit* amount : {static_cast<QLineEdit*>(w.NumMaara), static_cast<QLineEdit*>(w.NumHinta),
                              static_cast<QLineEdit*>(w.EditAlennus)})
        connect(amount, &QLineEdit::editingFinished, this, &OfferRowEntry::AmountsExit);
    connect(w.NumAlvkoodi, &QLineEdit::editingFinished, this, &OfferRowEntry::VatCodeExit);
    connect(w.EditKommentti, &QLineEdit::editingFinished, this, &OfferRowEntry::CommentExit);

    connect(w.MenuMLisrivi, &QAction::triggered, this, &OfferRowEntry::InsertRow);
    connect(w.MenuMPoisrivi, &QAction::triggered, this, &OfferRowEntry::DeleteRow);
    connect(w.MenuMKommentti, &QAction::triggered, this, &OfferRowEntry::MakeCommentRow);
    connect(w.MenuNHinta, &QAction::triggered, this, &OfferRowEntry::ShowPriceWindow);
    connect(w.MenuCtrlEnter, &QAction::triggered, this, &OfferRowEntry::SkipLookup);
    // The lambdas below keep a reference to this object, so lookup_ must not be replaced while the
    // menu items are connected.
    CUIP2Tuotehaku& lookup = lookup_->Lookup();
    const auto search = [&](QAction* item, void (CUIP2Tuotehaku::*run)()) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [&lookup, run] { (lookup.*run)(); });
    };
    search(w.MenuHTuotelista, &CUIP2Tuotehaku::OpenProductList);
    search(w.MenuHHaeTuote, &CUIP2Tuotehaku::OpenSearchForm);
    search(w.MenuHTuotenumerolla, &CUIP2Tuotehaku::SearchByNumber);
    search(w.MenuHTuotenimella, &CUIP2Tuotehaku::SearchByName);
    search(w.MenuHViivakoodilla, &CUIP2Tuotehaku::SearchByBarcode);
}

// Defined here because the header only forward-declares DocumentProductLookup, and unique_ptr
// needs the full type to delete it.
OfferRowEntry::~OfferRowEntry() = default;

CUIP2Tuotehaku& OfferRowEntry::Lookup() {
    return lookup_->Lookup();
}

// Only window messages can be consumed here; focus events return false so that the fields still
// handle them.
bool OfferRowEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_)
        return HandleMessage(event);
    if (event->type() == QEvent::FocusIn) {
        TUIE3TarjousE& w = window_;
        if (watched == w.EditRyhma) {
            Lookup().GroupFieldEnter();
        } else if (watched == w.EditTuotetunnus) {
            // The lookup goes first, so the text noted is the one the field holds after its enter
            // handling.
            Lookup().NumberFieldEnter();
            numberOnEntry_ = w.EditTuotetunnus->text();
        } else if (watched == w.EditTuotenimi) {
            Lookup().NameFieldEnter();
            nameOnEntry_ = w.EditTuotenimi->text();
        }
    }
    return false;
}

bool OfferRowEntry::HandleMessage(QEvent* event) {
    WindowMessageEvent* message = AsWindowMessage(event);
    if (message == nullptr)
        return false;
    switch (message->message()) {
    case UM_PRODUCTLOOKUP:
        if (message->wParam == kProductLookupFilled) {
            ApplyLookupProduct();
            return true;
        }
        if (message->wParam == kProductLookupSearchAccepted) {
            Lookup().AcceptSearchPick();
            return true;
        }
        return false;
    case UM_PRODUCTPICKED:
        if (message->wParam != ListWindowId::TLPxTuotteet)
            return false;
        Lookup().AcceptListPick(1);
        return true;
    case UM_COMMAND:
        // Consumed even when nothing is deleted: a sole row stays.
        if (message->wParam == UMC_DROPPICKEDROW) {
            if (window_.Offer().GetRowCount() >= 2)
                DeleteCurrentRow();
            return true;
        }
        // Posted by DeleteRow for a sole row. The count goes from 1 to 2 and the cursor from 0 to
        // 1 and back, so DeleteCurrentRow passes its two-row test and the empty row is what
        // remains.
        if (message->wParam == UMC_DELETELASTROW) {
            // Stepping forward appends an empty row, so the only row can go.
            window_.NextRow();
            window_.PreviousRow();
            DeleteCurrentRow();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Connected to both fields, but only the one matching the search mode acts: the name field in mode
// 2, the number field in any other. Leaving a field with its text unchanged looks nothing up, so
// tabbing through a priced row does not price it again.
void OfferRowEntry::NumberOrNameExit(bool nameField) {
    TUIE3TarjousE& w = window_;
    const bool byName = Settings().ProductRowSearchMode == kOfferSearchByName;
    if (nameField != byName || w.Busy != 0)
        return;
    const QString text = nameField ? w.EditTuotenimi->text() : w.EditTuotetunnus->text();
    QString& onEntry = nameField ? nameOnEntry_ : numberOnEntry_;
    if (text == onEntry)
        return;
    // Noted before the lookup, since editingFinished can come twice for one text, on Enter and
    // again on losing the focus.
    onEntry = text;
    // The skip is good for one changed text; the next one is looked up again.
    if (skipLookup_) {
        skipLookup_ = false;
        return;
    }
    Lookup().LookupTypedProduct();
}

void OfferRowEntry::CommentExit() {
    TUIE3TarjousE& w = window_;
    if (w.Busy != 0 || !w.Row().IsComment)
        return;
    w.Row().TEKSTI = w.EditKommentti->text();
    w.RedrawRows();
}

void OfferRowEntry::SkipLookup() {
    TUIE3TarjousE& w = window_;
    QWidget* focused = w.focusWidget();
    if (focused != w.EditRyhma && focused != w.EditTuotetunnus)
        return;
    // Raised before the focus moves, because leaving the number field runs NumberOrNameExit within
    // setFocus.
    skipLookup_ = true;
    w.EditTuotenimi->setFocus();
}

// The caller must read grossBefore before altering the row, as CalcAmounts overwrites GrossAmount.
// With a total of 500 and a row going from 100 to 124, the total becomes 524.
void OfferRowEntry::RecomputeRow(double grossBefore, bool amountsOnly) {
    TUIE3TarjousE& w = window_;
    DO3Tilausrivi& row = w.Row();
    row.CalcAmounts();
    DO3Tarjous& offer = w.Offer();
    offer.TARJOUSYHT = ReplaceInTotal(offer.TARJOUSYHT, grossBefore, row.GrossAmount);
    if (amountsOnly)
        w.ShowRowAmounts();
    else
        w.ShowCurrentRow(false);
    w.RedrawRows();
}

// Row position and gross amount are noted before pricing changes the row. For a comment row, or
// with no current row, the product is ignored.
void OfferRowEntry::ApplyLookupProduct() {
    TUIE3TarjousE& w = window_;
    DO3Tarjous& offer = w.Offer();
    if (offer.GetCurrentRow() == nullptr || offer.GetCurrentRow()->IsComment)
        return;
    const int index = offer.RowCursor;
    const bool wasLast = index == offer.GetRowCount() - 1;
    const double grossBefore = w.Row().GrossAmount;
    const COB1Tuotteet& product = Lookup().CurrentProduct();
    w.Business().PriceRowFromProduct(product, Lookup().PriceLevel());
    // Read straight after pricing, which sets it; the sales texts are added only for a different
    // product, so pricing the same one again does not repeat them.
    const bool different = w.Business().DifferentProduct;
    w.Busy = 1;
    RecomputeRow(grossBefore, false);
    w.Busy = 0;
    if (product.HasSalesTexts != 0 && different)
        AddProductTexts(product.TuoteID, wasLast);
    for (QLineEdit* field : {w.EditRyhma, w.EditTuotetunnus, w.EditTuotenimi})
        field->setModified(true);
    // The fields now hold the product's own number and name. Taking these as the entry texts keeps
    // the focus change below from starting another lookup.
    numberOnEntry_ = w.EditTuotetunnus->text();
    nameOnEntry_ = w.EditTuotenimi->text();
    w.Modified = 1;
    w.NumMaara->setFocus();
}

// On the last row NextRow itself appends the row for the text. Elsewhere it steps onto the
// following row, and InsertRow makes room before that one: rows P, X with texts a, b become P, a,
// b, X.
void OfferRowEntry::AddProductTexts(std::int32_t productId, bool wasLast) {
    TUIE3TarjousE& w = window_;
    DO3Tarjous& offer = w.Offer();
    const QStringList texts = ReadProductSalesTexts(productId);
    if (texts.isEmpty())
        return;
    const int priced = offer.RowCursor;
    for (const QString& text : texts) {
        offer.NextRow();
        if (!wasLast)
            offer.InsertRow();
        offer.MakeCommentRow();
        offer.GetCurrentRow()->TEKSTI = text;
    }
    // Back to the priced row, where the quantity is typed next.
    offer.RowCursor = priced;
    w.Busy = 1;
    w.ShowCurrentRow(false);
    w.RedrawRows();
    w.Busy = 0;
}

void OfferRowEntry::AmountsExit() {
    TUIE3TarjousE& w = window_;
    if (w.Busy != 0 || w.Row().IsComment)
        return;
    DO3Tilausrivi& row = w.Row();
    // Taken before StoreCurrentRow and the recalculation, so the total moves by the whole change.
    const double grossBefore = row.GrossAmount;
    w.StoreCurrentRow();
    w.Busy = 1;
    RecomputeRow(grossBefore, true);
    w.Busy = 0;
}

// An unchanged code does nothing and a known one is set at once. A code that cannot be read opens
// the picker, reusing one already held, and the row keeps its old VAT code until a choice arrives
// in PickAccepted.
void OfferRowEntry::VatCodeExit() {
    TUIE3TarjousE& w = window_;
    if (w.Busy != 0 || w.Row().IsComment)
        return;
    const auto code = static_cast<std::int16_t>(w.NumAlvkoodi->Value());
    const DO3Alvkoodi* current = w.Row().VatCode.get();
    if (current != nullptr && current->ALVTUNNUS == code)
        return;
    std::unique_ptr<DO3Alvkoodi> found = ReadAlvkoodiByCode(code, 0);
    if (found != nullptr && found->ReadResult == 0) {
        SetRowVatCode(std::move(found));
        return;
    }
    QWidget* picker = pickers_.Get(ListWindowId::TUIL4Alvkoodi);
    if (picker == nullptr)
        picker = CreateVatCodePicker(&w, code);
    if (picker == nullptr)
        return;
    pickers_.Keep(ListWindowId::TUIL4Alvkoodi, picker);
    picker->show();
    picker->raise();
}

// Both a typed code and a picked one end here. The fields are stored first, so the recalculation
// uses the amounts as typed.
void OfferRowEntry::SetRowVatCode(std::unique_ptr<DO3Alvkoodi> vatCode) {
    TUIE3TarjousE& w = window_;
    const double grossBefore = w.Row().GrossAmount;
    w.StoreCurrentRow();
    w.Business().SetRowVatCode(std::move(vatCode));
    w.Busy = 1;
    RecomputeRow(grossBefore, true);
    w.Busy = 0;
    w.Modified = 1;
}

void OfferRowEntry::InsertRow() {
    TUIE3TarjousE& w = window_;
    if (!w.ProductPageActive() || w.Busy != 0)
        return;
    // A menu command need not take the focus from an amount field, so its exit is run by hand;
    // otherwise a fresh amount would miss the offer total.
    AmountsExit();
    w.StoreCurrentRow();
    w.Offer().InsertRow();
    w.ShowCurrentRow(true);
    w.RedrawRows();
}

void OfferRowEntry::DeleteRow() {
    TUIE3TarjousE& w = window_;
    if (!w.ProductPageActive() || w.Busy != 0)
        return;
    // Deleting needs two rows, so a sole row is left to HandleMessage, which adds an empty one
    // first.
    if (w.Offer().GetRowCount() < 2) {
        PostWindowMessage(&w, UM_COMMAND, UMC_DELETELASTROW);
        return;
    }
    DeleteCurrentRow();
}

void OfferRowEntry::DeleteCurrentRow() {
    TUIE3TarjousE& w = window_;
    DO3Tarjous& offer = w.Offer();
    if (offer.GetRowCount() < 2 || offer.GetCurrentRow() == nullptr)
        return;
    // The total is lowered while the row still exists: 300 less a row of 120.50 leaves 179.50.
    // Comment rows are not counted in the total.
    const DO3Tilausrivi& row = *offer.GetCurrentRow();
    if (!row.IsComment)
        offer.TARJOUSYHT = RoundHalfAway(offer.TARJOUSYHT - row.GrossAmount, 4);
    offer.DeleteRow();
    // Deleting the last of three rows leaves the cursor at 2 with a count of 2, so it steps back
    // to 1.
    if (offer.RowCursor >= offer.GetRowCount())
        offer.RowCursor = offer.GetRowCount() - 1;
    // Shown twice on purpose: first with Busy up so the exits stay quiet, then with Busy down,
    // because AfterShowRow gives the focus only when Busy is 0.
    w.Busy = 1;
    w.ShowCurrentRow(false);
    w.RedrawRows();
    w.Busy = 0;
    w.ShowCurrentRow(true);
    w.Modified = 1;
}

void OfferRowEntry::MakeCommentRow() {
    TUIE3TarjousE& w = window_;
    if (!w.ProductPageActive() || w.Busy != 0)
        return;
    // Stored first so that a quantity just typed counts: a row with quantity 1 stays a product
    // row.
    w.StoreCurrentRow();
    if (!IsZeroAt(w.Row().MAARA, 2) || w.Row().IsComment)
        return;
    w.Offer().MakeCommentRow();
    w.ShowCurrentRow(true);
    w.RedrawRows();
}

void OfferRowEntry::PickForFocusedField() {
    TUIE3TarjousE& w = window_;
    QWidget* focused = w.focusWidget();
    if (focused == w.EditRyhma || focused == w.EditTuotetunnus || focused == w.EditTuotenimi) {
        Lookup().OpenProductList();
    } else if (focused == w.NumAlvkoodi) {
        QWidget* picker = pickers_.Get(ListWindowId::TUIL4Alvkoodi);
        if (picker == nullptr)
            picker = CreateVatCodePicker(&w, static_cast<std::int16_t>(w.NumAlvkoodi->Value()));
        if (picker == nullptr)
            return;
        pickers_.Keep(ListWindowId::TUIL4Alvkoodi, picker);
        picker->show();
        picker->raise();
    }
}

void OfferRowEntry::ShowPriceWindow() {
    const DO3Tilausrivi& row = window_.Row();
    if (row.IsComment || row.Product == nullptr || row.Product->RecordId == 0)
        return;
    Lookup().ShowPriceWindow(row.Product->RecordId);
}

void OfferRowEntry::AfterShowRow(bool focus) {
    TUIE3TarjousE& w = window_;
    const bool comment = w.Row().IsComment;
    for (QAction* item : {w.MenuHTuotenumerolla, w.MenuHTuotenimella, w.MenuHViivakoodilla})
        item->setEnabled(!comment);
    if (focus && !comment && w.ProductPageActive() && w.Busy == 0) {
        // Set before the focus moves, as the FocusIn can come back through eventFilter into the
        // lookup.
        Lookup().RememberArmed = 1;
        Lookup().FocusStartField();
    }
}

void OfferRowEntry::ApplyCurrency() {
    const DO3Tarjous& offer = window_.Offer();
    // The offer's rate is used only together with its own currency code; otherwise prices are in
    // EUR at 1.0.
    const bool own = offer.Currency != nullptr && !offer.Currency->VALUUTTATUNNUS.isEmpty();
    Lookup().SetCurrency(own ? offer.Currency->VALUUTTATUNNUS : QStringLiteral("EUR"), own ? offer.VALKURSSI : 1.0);
}

bool OfferRowEntry::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TLPxTuotteet) {
        Lookup().AcceptListPick(0);
        return true;
    }
    if (pickCode != ListWindowId::TUIL4Alvkoodi)
        return false;
    // The row is read before the picker is released.
    std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    pickers_.Release(pickCode);
    if (auto* code = dynamic_cast<DO3Alvkoodi*>(picked.get())) {
        // Ownership passes on only if the cast succeeds; any other object stays in picked and is
        // freed there.
        picked.release();
        SetRowVatCode(std::unique_ptr<DO3Alvkoodi>(code));
    }
    if (window_.ProductPageActive())
        window_.NumAlvkoodi->setFocus();
    return true;
}

bool OfferRowEntry::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TLPxTuotteet) {
        Lookup().CloseProductList();
        return true;
    }
    if (windowId != ListWindowId::TUIL4Alvkoodi)
        return false;
    // Closed without a choice: the reference is dropped, so the next request creates a new picker.
    pickers_.Release(windowId);
    return true;
}

void OfferRowEntry::ReleasePickers() {
    pickers_.ReleaseAll();
}

} // namespace orvel
