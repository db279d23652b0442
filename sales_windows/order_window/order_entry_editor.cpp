/*
 * Runs the typing of order rows on the product page, tying the window's row fields, the product
 * lookup and the row menus to the order's row list. A product found by the lookup comes back as a
 * window message, is priced into the current row by ApplyLookupProduct and may bring comment rows
 * after it. Leaving the quantity, price or discount goes through QuantityExit, which stores the
 * fields and follows up stock. The shown order total is kept by adding differences, so code that
 * changes a row's total must add new minus old exactly once.
 */
#include "sales_windows/order_window/order_entry_editor.h"

#include "sales/preorder_import/preorder_import.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/products/contract_prices.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_lookups.h"
#include "data/registers/vat_rate_table.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup_widgets.h"
#include "sales/model/row_pricing.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_entry_checks.h"
#include "sales_windows/order_window/order_entry_data.h"
#include "sales_windows/order_window/order_entry_quantity.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_quantity_price_dialog.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace orvel {

namespace {

// The row lookup searches by name only in this mode.
constexpr int kSearchByName = 2;

} // namespace

OrderEntryEditor::OrderEntryEditor(TEPxMyyntila& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OrderEntryEditor"));
    lookup_ =
        std::make_unique<DocumentProductLookup>(&window, 0, window.EditRyhma, window.EditTuotenumero,
                                                window.EditTuotenimi, window.SBTuote, window.NumMaara, nullptr, 0);
    window.installEventFilter(this);
    for (QWidget* field : {static_cast<QWidget*>(window.EditRyhma), static_cast<QWidget*>(window.EditTuotenumero),
                           static_cast<QWidget*>(window.EditTuotenimi), static_cast<QWidget*>(window.NumMaara)})
        field->installEventFilter(this);
    connect(window.EditTuotenumero, &QLineEdit::editingFinished, this, [this] { NumberOrNameExit(false); });
    connect(window.EditTuotenimi, &QLineEdit::editingFinished, this, [this] { NumberOrNameExit(true); });
    connect(window.NumMaara, &NumberEdit::editingFinished, this, &OrderEntryEditor::QuantityExit);
    // A changed price or discount is followed through as a changed quantity is.
    connect(window.NumHinta, &NumberEdit::editingFinished, this, &OrderEntryEditor::QuantityExit);
    connect(window.EditAlennus, &QLineEdit::editingFinished, this, &OrderEntryEditor::QuantityExit);
    connect(window.EditKommentti, &QLineEdit::editingFinished, this, &OrderEntryEditor::CommentExit);
    connect(window.NumAlvkoodi, &NumberEdit::editingFinished, this, &OrderEntryEditor::VatCodeExit);

    connect(window.MenuMLisrivi, &QAction::triggered, this, &OrderEntryEditor::InsertRow);
    connect(window.MenuMPoisrivi, &QAction::triggered, this, &OrderEntryEditor::DeleteRow);
    connect(window.MenuMKommentti, &QAction::triggered, this, &OrderEntryEditor::MakeCommentRow);
    connect(window.MenuMAsiakhinta, &QAction::triggered, this, [this] { StoreContractPrice(); });
    connect(window.MenuNHinta, &QAction::triggered, this, &OrderEntryEditor::ShowPriceWindow);
    connect(window.MenuCtrlEnter, &QAction::triggered, this, &OrderEntryEditor::SkipLookup);
    // Leaving the product page ends the row's editing as leaving its quantity
    // does; coming to it starts the lookup on the row.
    connect(window.PageControl, &QTabWidget::currentChanged, this, [this] {
        if (!window_.ProductPageActive()) {
            QuantityExit();
            return;
        }
        AfterShowRow(true);
    });

    QMenu* search = window.MenuHaeT;
    // The menu actions keep a reference to this object, so lookup_ must hold the same lookup for
    // as long as they can be triggered.
    CUIP2Tuotehaku& lookup = lookup_->Lookup();
    const auto item = [&](const char* name, const char* caption, const QKeySequence& keys, auto run) {
        QAction* action = AddMenuItem(search, QString::fromLatin1(name), QString::fromUtf8(caption), keys);
        connect(action, &QAction::triggered, this, [&lookup, run] { (lookup.*run)(); });
        return action;
    };
    item("MenuHTuotelistalta", "&Tuotelistalta", {}, &CUIP2Tuotehaku::OpenProductList);
    item("MenuCtrlF", "&Hae tuote", QKeySequence(Qt::CTRL | Qt::Key_F), &CUIP2Tuotehaku::OpenSearchForm);
    item("MenuHTuote", "&Tuotenumerolla", QKeySequence(Qt::CTRL | Qt::Key_T), &CUIP2Tuotehaku::SearchByNumber);
    item("MenuHNimi", "T&uotenimellä", {}, &CUIP2Tuotehaku::SearchByName);
    item("MenuHViiva", "&Viivakoodilla", {}, &CUIP2Tuotehaku::SearchByBarcode);
}

OrderEntryEditor::~OrderEntryEditor() = default;

CUIP2Tuotehaku& OrderEntryEditor::Lookup() {
    return lookup_->Lookup();
}

bool OrderEntryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message == nullptr)
            return false;
        if (message->message() == UM_PRODUCTLOOKUP) {
            switch (message->wParam) {
            case kProductLookupFilled:
                ApplyLookupProduct();
                return true;
            case kProductLookupMultiPick: {
                // Each product picked from the list gets a row of its own;
                // a cancelled dialog drops the product again.
                const int result = EditRowInDialog();
                message->result = result;
                QuantityExit();
                // stepCount_ is 1 for the product's row plus one for each text row AddProductTexts
                // put after it: a product with two texts is left by three steps, so the next pick
                // lands beyond its comments.
                if (result == kModalResultOk)
                    for (int i = 0; i < stepCount_; ++i)
                        window_.NextRow();
                stepCount_ = 1;
                return true;
            }
            case kProductLookupSearchAccepted:
                Lookup().AcceptSearchPick();
                return true;
            default:
                return false;
            }
        }
        if (message->message() == UM_PRODUCTPICKED && message->wParam == ListWindowId::TLPxTuotteet) {
            Lookup().AcceptListPick(1);
            return true;
        }
        if (message->message() == UM_COMMAND && message->wParam == UMC_DROPPICKEDROW) {
            DeleteRowAt();
            if (window_.Order().Rows.size() > 1)
                window_.NextRow();
            return true;
        }
        if (message->message() == UM_COMMAND && message->wParam == UMC_DELETELASTROW) {
            // DeleteRowAt refuses an order of one row, so this deletes something only when the
            // step forward has given the order a second row; the step back returns to the row to
            // be deleted.
            window_.NextRow();
            window_.PreviousRow();
            DeleteRowAt();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        CUIP2Tuotehaku& lookup = Lookup();
        if (watched == window_.EditRyhma) {
            lookup.GroupFieldEnter();
        } else if (watched == window_.EditTuotenumero) {
            lookup.NumberFieldEnter();
            numberOnEnter_ = window_.EditTuotenumero->text();
        } else if (watched == window_.EditTuotenimi) {
            lookup.NameFieldEnter();
            nameOnEnter_ = window_.EditTuotenimi->text();
        } else if (watched == window_.NumMaara) {
            quantityOnEnter_ = window_.NumMaara->Value();
        }
    }
    return false;
}

// Looks the typed product up, but only from the field the search mode names and only when its text
// differs from the last text seen. The new text is remembered before the lookup, so a second
// editingFinished for the same text, as Enter followed by a focus change gives, does not search
// again.
void OrderEntryEditor::NumberOrNameExit(bool nameField) {
    const bool byName = Settings().ProductRowSearchMode == kSearchByName;
    if (nameField != byName || window_.Busy != 0)
        return;
    const QString text = nameField ? window_.EditTuotenimi->text() : window_.EditTuotenumero->text();
    if (text == (nameField ? nameOnEnter_ : numberOnEnter_))
        return;
    (nameField ? nameOnEnter_ : numberOnEnter_) = text;
    if (skipLookup_) {
        skipLookup_ = false;
        return;
    }
    Lookup().LookupTypedProduct();
}

void OrderEntryEditor::SkipLookup() {
    QWidget* focused = window_.focusWidget();
    if (focused != window_.EditRyhma && focused != window_.EditTuotenumero && focused != window_.EditTuotenimi)
        return;
    // Must be set before the focus moves: setFocus makes the left field emit editingFinished at
    // once, and NumberOrNameExit has to find the flag then.
    skipLookup_ = true;
    if (Settings().ProductRowSearchMode == kSearchByName)
        window_.NumMaara->setFocus();
    else
        window_.EditTuotenimi->setFocus();
}

void OrderEntryEditor::ApplyLookupProduct() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    const CUIP2Tuotehaku& lookup = Lookup();
    const COB1Tuotteet& product = lookup.CurrentProduct();

    // Kept from before the pricing, which may change the row's product: looking the same product
    // up again must not insert its texts a second time.
    const std::int32_t productBefore = row.Tuoteindex;
    const RowPricingResult result =
        PriceRowForOrder(order, row, product, window_.CurrencyFactor(), lookup.PriceLevel());
    if (!result.priced)
        return;
    row.CalcRowTotals();
    window_.ShowCurrentRow(false);
    stepCount_ = 1;
    if (product.HasSalesTexts != 0 && product.TuoteID != productBefore)
        AddProductTexts();
    window_.RedrawRows();
    // Setting a line edit's text in code clears its modified flag, so the flags are set after the
    // row has been shown.
    for (QLineEdit* field : {window_.EditRyhma, window_.EditTuotenumero, window_.EditTuotenimi})
        field->setModified(true);
    window_.Modified = 1;
    // The quantity now in the row becomes the starting point, so it does not count as typed by the
    // user at the next exit.
    quantityOnEnter_ = row.Maara;
    if (result.notifyContractPrice)
        ShowNotice(kNoticeContractPrice);
}

// Puts the product's texts as comment rows straight after its row, in the order read: two texts
// for row index 3 become indexes 4 and 5, and stepCount_ ends at 3. The caller resets stepCount_
// to 1 first.
void OrderEntryEditor::AddProductTexts() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    const BC1Myynrivi& product = *order.Rows[static_cast<std::size_t>(index)];
    const QStringList texts = ReadProductSalesTexts(product.Tuoteindex);
    int at = index;
    for (const QString& text : texts) {
        auto comment = std::make_unique<BC1Myynrivi>(static_cast<std::uint8_t>(order.Tila != 0 ? 1 : 0));
        comment->IsComment = 1;
        comment->CommentText = text;
        ++at;
        order.Rows.insert(order.Rows.begin() + at, std::move(comment));
        ++stepCount_;
    }
    if (!texts.isEmpty())
        window_.ShowRowAt(index, false);
}

// Closes the editing of a product row: the fields are stored, RunQuantityExit works out the totals
// and the stock follow-up, and the shown total gets the change. Page changes, row steps and VAT
// changes come through here too, so it also runs when no quantity was typed.
void OrderEntryEditor::QuantityExit() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (window_.Busy != 0 || index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    if (row.IsComment != 0)
        return;
    QuantityExitInput input;
    // The old net price has to be read before StoreCurrentRow writes the typed fields into the
    // row.
    input.netUnitPriceBefore = row.NetUnitPrice;
    window_.StoreCurrentRow();
    input.quantityOnEnter = quantityOnEnter_;
    input.currencyFactor = window_.CurrencyFactor();
    input.callerState = window_.CallerState();
    input.creditMode = window_.CreditMode != 0;
    input.openedFromList = window_.CallerState() != 0;
    const QString discount = order.InvoicingCustomer ? order.InvoicingCustomer->RIVIALENNUS.trimmed() : QString();
    // Every quantity exit ends credit mode.
    window_.CreditMode = 0;
    const QuantityExitOutcome outcome = RunQuantityExit(row, input, discount);

    // A row going from 100.00 to 124.00 adds 24.00 to the shown total.
    AddToShownTotal(outcome.newRowTotal - outcome.oldRowTotal);
    window_.ShowCurrentRow(false);
    window_.RedrawRows();
    if (outcome.marginError)
        ShowErrorMessage(kErrorMarginFault);
    switch (outcome.stock) {
    case StockFollowUp::BackorderDialog: {
        // The arguments are the part for later and the part delivered now: quantity 10 with 4
        // available gives 6 and 4; with -2 available it gives 10 and 0, since a negative stock can
        // deliver nothing.
        window_.SplitBackorder(outcome.available < 0 ? row.Maara : row.Maara - outcome.available,
                               outcome.available < 0 ? 0 : outcome.available);
        // The shown total holds the row as typed; the split may have left
        // part of it for later delivery.
        row.CalcRowTotals();
        // newRowTotal has already been counted above, so only the split's effect goes in: 124.00
        // as typed and 49.60 after the split adds -74.40.
        AddToShownTotal(row.GrossTotal - outcome.newRowTotal);
        break;
    }
    case StockFollowUp::CheckStockNotice:
        ShowNotice(kNoticeCheckStock);
        break;
    case StockFollowUp::AskRestToBackorder:
        ApplyRestAnswer(row, outcome.rest,
                        AskQuestion(kQuestionRestToBackorder, RestToBackorderAmount(outcome.rest, row.Yksikko)) ==
                            kResultYes);
        break;
    case StockFollowUp::None:
        break;
    }
    // Read from the field after the follow-ups, so the next exit measures its change from the
    // quantity now shown.
    quantityOnEnter_ = window_.NumMaara->Value();
}

void OrderEntryEditor::AddToShownTotal(double amount) {
    window_.AddToShownTotal(amount);
}

// Call it while the row being left is still current, because QuantityExit works on CurrentRow;
// after the step it would close the wrong row.
void OrderEntryEditor::BeforeRowStep() {
    if (!window_.ProductPageActive())
        return;
    QuantityExit();
    Lookup().RememberArmed = 1;
}

void OrderEntryEditor::AfterShowRow(bool focus) {
    const BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    const BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    const bool comment = row.IsComment != 0;
    // The actions are found by the object names the constructor gave them, so a renamed action
    // must be renamed here too. The product list and the search form stay enabled on a comment
    // row.
    for (const char* name : {"MenuHTuote", "MenuHNimi", "MenuHViiva"})
        if (auto* item = window_.findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(!comment);
    // A row can become current without NumMaara getting the focus, so the starting quantity is set
    // here too.
    quantityOnEnter_ = comment ? 0 : row.Maara;
    if (focus && !comment && window_.ProductPageActive() && window_.Busy == 0) {
        Lookup().RememberArmed = 1;
        Lookup().FocusStartField();
    }
}

void OrderEntryEditor::ApplyCurrency() {
    Lookup().SetCurrency(window_.Order().Valuutta, window_.CurrencyFactor());
}

void OrderEntryEditor::InsertRow() {
    if (!window_.ProductPageActive() || window_.Busy != 0)
        return;
    window_.StoreCurrentRow();
    BC1Myyntila& order = window_.Order();
    auto row = std::make_unique<BC1Myynrivi>(static_cast<std::uint8_t>(order.Tila != 0 ? 1 : 0));
    // Inserting at the current index puts the new row in front of the current one; the same index
    // then means the new row.
    order.Rows.insert(order.Rows.begin() + window_.CurrentRow(), std::move(row));
    window_.ShowRowAt(window_.CurrentRow(), true);
}

void OrderEntryEditor::DeleteRow() {
    if (!window_.ProductPageActive() || window_.Busy != 0)
        return;
    // DeleteRowAt keeps at least one row, so a sole row is left to eventFilter, which steps
    // forward and back before deleting.
    if (window_.Order().Rows.size() < 2) {
        PostWindowMessage(&window_, UM_COMMAND, UMC_DELETELASTROW);
        return;
    }
    DeleteRowAt();
}

void OrderEntryEditor::DeleteRowAt() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()) || order.Rows.size() < 2)
        return;
    std::unique_ptr<BC1Myynrivi>& row = order.Rows[static_cast<std::size_t>(index)];
    if (row->IsComment == 0) {
        AddToShownTotal(-row->GrossTotal);
        // A stored row is logged as cancelled when the order is saved.
        if (row->MyynriviID != 0 && !row->Tuotenumero.trimmed().isEmpty())
            order.RemovedRows.push_back(std::make_unique<BC1Myynrivi>(row.get()));
    }
    // row refers into the vector, so the total and the copy for RemovedRows have to be taken
    // before this erase.
    order.Rows.erase(order.Rows.begin() + index);
    // The following row moves up to the same index; after deleting index 2 of three rows the limit
    // gives 1, the new last row.
    window_.ShowRowAt(std::min(index, static_cast<int>(order.Rows.size()) - 1), true);
    window_.Modified = 1;
}

void OrderEntryEditor::MakeCommentRow() {
    if (!window_.ProductPageActive() || window_.Busy != 0)
        return;
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    // The quantity is read from the field, so one typed but not yet stored also blocks the change.
    // The product row is replaced as a whole, not kept behind the comment.
    if (!IsZeroAt(window_.NumMaara->Value(), QuantityDecimals))
        return;
    // IsNewRow is carried over because the old row is destroyed when the comment takes its place.
    auto comment = std::make_unique<BC1Myynrivi>(order.Rows[static_cast<std::size_t>(index)]->IsNewRow);
    comment->IsComment = 1;
    order.Rows[static_cast<std::size_t>(index)] = std::move(comment);
    window_.ShowRowAt(index, true);
    window_.Modified = 1;
}

void OrderEntryEditor::CommentExit() {
    const BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (window_.Busy != 0 || index < 0 || index >= static_cast<int>(order.Rows.size()) ||
        order.Rows[static_cast<std::size_t>(index)]->IsComment == 0)
        return;
    // isModified is true after typing, so merely passing through the field does not mark the order
    // changed.
    if (window_.EditKommentti->isModified())
        window_.Modified = 1;
    window_.StoreCurrentRow();
    window_.RedrawRows();
}

// Passes the code on only when it differs from the row's, so leaving the field untouched starts
// neither the register check nor a quantity exit.
void OrderEntryEditor::VatCodeExit() {
    const BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (window_.Busy != 0 || index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    const int code = static_cast<int>(window_.NumAlvkoodi->Value());
    if (code != order.Rows[static_cast<std::size_t>(index)]->Alvkoodi)
        SetRowVatCode(code);
}

// Gives the current row a VAT code, whether from the field, the row dialog or the picker. The
// range check comes first because the code is the index into VatRateTable below; a code outside
// it, or a comment row, changes nothing.
void OrderEntryEditor::SetRowVatCode(int vatCode) {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (vatCode < 0 || vatCode >= kVatRateEntries || index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    if (row.IsComment != 0)
        return;
    if (!VatCodeInRegister(vatCode)) {
        window_.NumAlvkoodi->SetValue(row.Alvkoodi);
        ShowErrorMessage(kTextOnly, VatCodeNotInRegisterText(vatCode));
        return;
    }
    // The row's total before the change leaves the shown order total here:
    // the quantity exit that follows sees the new rates as the row's own.
    row.CalcRowTotals();
    const double before = row.GrossTotal;
    const VatRate& rate = VatRateTable[static_cast<std::size_t>(vatCode)];
    row.Alvkoodi = static_cast<std::int16_t>(vatCode);
    row.Sisalvpros = TenthsOf(rate.includedPercent);
    row.Maksalvpros = TenthsOf(rate.vatPercent);
    row.CalcRowTotals();
    AddToShownTotal(row.GrossTotal - before);
    // The field must hold the new code before QuantityExit, since StoreCurrentRow takes the fields
    // into the row and an old code would come back.
    window_.NumAlvkoodi->SetValue(vatCode);
    window_.Modified = 1;
    QuantityExit();
}

// Edits the row's quantity, unit, price, discount and VAT code in a dialog filled from the
// window's fields. The fields change only on OK; closing it in another way is reported as a
// cancel.
int OrderEntryEditor::EditRowInDialog() {
    TEPxMyyntila& w = window_;
    // The quantity exit after the dialog sees a quantity changed in it.
    quantityOnEnter_ = w.NumMaara->Value();
    TUIP3Myynhint dialog(&w, w.LblBrhinta->text(), w.Order().Valuutta);
    dialog.NumMaara->SetValue(w.NumMaara->Value());
    dialog.EditYksikko->setText(w.EditYksikko->text());
    dialog.NumHinta->SetValue(w.NumHinta->Value());
    dialog.EditAlennus->setText(w.EditAlennus->text());
    dialog.NumAlvkoodi->SetValue(w.NumAlvkoodi->Value());
    dialog.ShowVatCode();
    // A set AnswerRowDialog stands in for exec and has to set the dialog's result itself, because
    // result() is read next.
    if (AnswerRowDialog)
        AnswerRowDialog(dialog);
    else
        dialog.exec();
    const int result = dialog.result() == kModalResultOk ? kModalResultOk : kModalResultCancel;
    if (result != kModalResultOk)
        return result;
    w.NumMaara->SetValue(dialog.NumMaara->Value());
    w.EditYksikko->setText(dialog.EditYksikko->text());
    w.NumHinta->SetValue(dialog.NumHinta->Value());
    w.EditAlennus->setText(dialog.EditAlennus->text());
    // Goes last: it can run QuantityExit, which stores the fields, so the quantity, price and
    // discount must already be in them.
    SetRowVatCode(static_cast<int>(dialog.NumAlvkoodi->Value()));
    return result;
}

// Stores the current row's price as the invoicing customer's contract price. Price, discount and
// VAT code come from the fields, so values not yet stored in the row count. Returns 0 when
// written, and 1 when there is no customer record or product, the user declines or the write
// fails.
int OrderEntryEditor::StoreContractPrice() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (!order.InvoicingCustomer || order.InvoicingCustomer->RecordId == 0 || index < 0 ||
        index >= static_cast<int>(order.Rows.size()))
        return 1;
    const BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    if (row.IsComment != 0 || row.Tuoteindex == 0)
        return 1;
    RowContractPrice values;
    values.customerId = order.InvoicingCustomer->RecordId;
    values.productId = row.Tuoteindex;
    values.price = window_.NumHinta->Value();
    values.discountText = window_.EditAlennus->text();
    values.vatCode = static_cast<std::int16_t>(window_.NumAlvkoodi->Value());
    values.currency = order.Valuutta;
    values.salesRate = order.Myyntikurssi;
    COB1Asiahint price;
    FillContractPriceFromRow(price, values);
    if (ContractPriceExists(values.customerId, values.productId) &&
        AskQuestion(kQuestionUpdateContractPrice) != kResultYes)
        return 1;
    if (WriteContractPrice(price) != 0)
        return 1;
    DO3Asiakas& customer = *order.InvoicingCustomer;
    if (!customer.Flags.HasContractPrices) {
        // The customer's flag follows a successful price write, and the copy in memory follows the
        // register: if the register update fails it stays false and the next stored price tries
        // again. The price itself still counts as stored.
        if (CDAO3Asiakas::SetHasContractPrices(customer.RecordId, true) == 0)
            customer.Flags.HasContractPrices = true;
    }
    ShowNotice(kNoticeContractPriceStored);
    return 0;
}

void OrderEntryEditor::ShowPriceWindow() {
    const BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    const BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    if (row.IsComment != 0 || row.Tuoteindex == 0)
        return;
    Lookup().ShowPriceWindow(row.Tuoteindex);
}

void OrderEntryEditor::PickForFocusedField() {
    QWidget* focused = window_.focusWidget();
    if (focused == window_.EditRyhma || focused == window_.EditTuotenumero || focused == window_.EditTuotenimi)
        Lookup().OpenProductList();
    else if (focused == window_.NumAlvkoodi)
        OpenVatCodePicker();
}

void OrderEntryEditor::OpenVatCodePicker() {
    if (vatPicker_ == nullptr) {
        vatPicker_ = CreateVatCodePicker(&window_, static_cast<std::int16_t>(window_.NumAlvkoodi->Value()));
        if (vatPicker_ == nullptr)
            return;
    }
    vatPicker_->show();
    vatPicker_->raise();
}

bool OrderEntryEditor::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TLPxTuotteet) {
        Lookup().AcceptListPick(0);
        return true;
    }
    if (pickCode != ListWindowId::TUIL4Alvkoodi)
        return false;
    // The row must be read before ChildClosed, which clears vatPicker_ and schedules the picker's
    // deletion.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(vatPicker_);
    ChildClosed(pickCode);
    if (const auto* code = dynamic_cast<const DO3Alvkoodi*>(picked.get()))
        SetRowVatCode(code->ALVTUNNUS);
    return true;
}

bool OrderEntryEditor::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TLPxTuotteet) {
        Lookup().CloseProductList();
        return true;
    }
    if (windowId != ListWindowId::TUIL4Alvkoodi)
        return false;
    // deleteLater leaves the picker alive until control returns to the event loop, as this can run
    // while the picker is still handling the pick or its closing.
    if (vatPicker_ != nullptr)
        vatPicker_->deleteLater();
    vatPicker_ = nullptr;
    return true;
}

} // namespace orvel
