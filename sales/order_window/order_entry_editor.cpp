/*
 * Connects the order window's product fields to the product lookup, the row pricing and the
 * quantity checks. Entering a field records its value; leaving the number or name field with
 * changed text starts a lookup, and a filled lookup is announced to the window by a message that
 * the event filter turns into ApplyLookupProduct. Leaving the quantity field runs QuantityExit,
 * which stores the row, corrects the order total and then handles margin and stock. The row worked
 * on is the window's current one, and the field exits do nothing while the window is Busy.
 */
#include "sales/order_window/order_entry_editor.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/products/contract_prices.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_lookups.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup_widgets.h"
#include "sales/model/row_pricing.h"
#include "sales/model/sales_order.h"
#include "sales/order_window/order_entry_quantity.h"
#include "sales/order_window/sales_order_window.h"
#include "shell/windows/window_messages.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

// The row lookup searches by name only in this mode.
constexpr int kSearchByName = 2;

} // namespace

// The filter sits on the window for the lookup's message and on the four fields for their focus
// events. The window is the QObject parent, so it deletes this object along with its other
// children.
OrderEntryEditor::OrderEntryEditor(TEPxMyyntila& window) : QObject(&window), window_(window) {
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
}

// Defined here, where DocumentProductLookup is a complete type; the header only forward-declares
// it, and unique_ptr needs the full type to delete it.
OrderEntryEditor::~OrderEntryEditor() = default;

bool OrderEntryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message != nullptr && message->message() == UM_PRODUCTLOOKUP && message->wParam == kProductLookupFilled) {
            ApplyLookupProduct();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        CUIP2Tuotehaku& lookup = lookup_->Lookup();
        if (watched == window_.EditRyhma) {
            lookup.GroupFieldEnter();
        } else if (watched == window_.EditTuotenumero) {
            lookup.NumberFieldEnter();
            numberOnEnter_ = window_.EditTuotenumero->text();
        } else if (watched == window_.EditTuotenimi) {
            lookup.NameFieldEnter();
            nameOnEnter_ = window_.EditTuotenimi->text();
        } else if (watched == window_.NumMaara) {
            quantityOnEnter_ = window_.NumMaara->value();
        }
    }
    // False lets the field handle its own focus event as well.
    return false;
}

void OrderEntryEditor::NumberOrNameExit(bool nameField) {
    const bool byName = Settings().ProductRowSearchMode == kSearchByName;
    // Just one of the two fields starts a search: the name field in name mode, the number field in
    // any other.
    if (nameField != byName || window_.Busy != 0)
        return;
    const QString text = nameField ? window_.EditTuotenimi->text() : window_.EditTuotenumero->text();
    // editingFinished can fire twice for one entry, on Enter and again when the focus leaves. The
    // text is remembered before the search, so the second call finds no change and stops here.
    if (text == (nameField ? nameOnEnter_ : numberOnEnter_))
        return;
    (nameField ? nameOnEnter_ : numberOnEnter_) = text;
    lookup_->Lookup().LookupTypedProduct();
}

void OrderEntryEditor::ApplyLookupProduct() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    const CUIP2Tuotehaku& lookup = lookup_->Lookup();
    const COB1Tuotteet& product = lookup.CurrentProduct();

    // group and contract own what input points to, so both have to live until ApplyProductToRow
    // has returned.
    const std::unique_ptr<COB1Tuoteryhma> group = FindProductGroup(product.Ryhmaindex);
    RowPricingInput input;
    input.product = &product;
    input.group = group.get();
    std::unique_ptr<COB1Asiahint> contract;
    if (const DO3Asiakas* customer = order.InvoicingCustomer.get()) {
        input.customer.priceLevel = customer->HINTARYHMA;
        input.customer.hasContractPrices = customer->Flags.HasContractPrices;
        input.customer.rowDiscount = customer->RIVIALENNUS;
        if (input.customer.hasContractPrices)
            contract = FindCustomerPrice(customer->RecordId, product.TuoteID);
    }
    input.contractPrice = contract.get();
    input.order.invoiceType = order.Key.Laskutyyppi;
    input.order.currency = order.Valuutta;
    input.order.currencyFactor = window_.CurrencyFactor();
    input.chosenPriceLevel = lookup.PriceLevel();
    if (product.RecyclingFeeClass != 0) {
        if (const std::unique_ptr<DO3Kiermaksu> fee = ReadKiermaksuByCode(product.RecyclingFeeClass, 0))
            input.recyclingFee = fee->KIERMAKSU;
    }
    input.settings = PricingSettings::FromProcessSettings();

    const RowPricingResult result = ApplyProductToRow(row, input);
    if (!result.priced)
        return;
    row.CalcRowTotals();
    window_.ShowCurrentRow(false);
    window_.RedrawRows();
    quantityOnEnter_ = row.Maara;
    if (result.notifyContractPrice)
        ShowNotice(1);
}

void OrderEntryEditor::QuantityExit() {
    BC1Myyntila& order = window_.Order();
    const int index = window_.CurrentRow();
    if (window_.Busy != 0 || index < 0 || index >= static_cast<int>(order.Rows.size()))
        return;
    BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
    if (row.IsComment != 0)
        return;
    QuantityExitInput input;
    // Taken ahead of StoreCurrentRow, so that it is the price the row had before this exit's field
    // values are stored.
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

    // The shown total is moved by the row's change instead of being summed again: 500 with a row
    // going from 100 to 150 becomes 550.
    const double total = window_.NumTilausyhtT->value() - outcome.oldRowTotal + outcome.newRowTotal;
    window_.NumTilausyhtT->setValue(total);
    window_.NumTilausyhtM->setValue(total);
    window_.ShowCurrentRow(false);
    window_.RedrawRows();
    if (outcome.marginError)
        ShowErrorMessage(11);
    switch (outcome.stock) {
    case StockFollowUp::BackorderDialog:
        // With 10 on the row and 4 available this passes 6 and 4; with -3 available it passes 10
        // and 0, so a negative stock never makes the split larger than the row.
        window_.SplitBackorder(outcome.available < 0 ? row.Maara : row.Maara - outcome.available,
                               outcome.available < 0 ? 0 : outcome.available);
        break;
    case StockFollowUp::CheckStockNotice:
        ShowNotice(3);
        break;
    case StockFollowUp::AskRestToBackorder:
        ApplyRestAnswer(row, outcome.rest,
                        AskQuestion(4, RestToBackorderQuestion(outcome.rest, row.Yksikko)) == kResultYes);
        break;
    case StockFollowUp::None:
        break;
    }
    // Read after the follow-ups, which may have changed the quantity, so that the next exit
    // compares with what the field now shows.
    quantityOnEnter_ = window_.NumMaara->value();
}

} // namespace orvel
