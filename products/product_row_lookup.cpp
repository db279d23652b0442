/*
 * Turns what is typed or picked for a document row into one product and hands it to the owner.
 * Typed text comes in through LookupTypedProduct, which branches on the search mode; menu
 * searches, the product list and the search window have their own entry points. They all end in
 * ApplyProduct, which fills the fields, keeps a copy and notifies the owner. The remembered texts
 * are the shared baseline: they tell a changed field from an untouched one and are what a
 * cancelled price window restores. The owner must arm and take that baseline on entering a row,
 * before a field is left.
 */
#include "products/product_row_lookup.h"

#include "core/message_catalogue.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "data/products/product_dao.h"
#include "data/products/stock_groups.h"
#include "products/products_logging.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QScopedValueRollback>

namespace orvel {

namespace {

// The barcode prompt's field: the longest code the table's field holds.
constexpr int kBarcodeLength = 24;

} // namespace

CUIP2Tuotehaku::CUIP2Tuotehaku(ProductLookupOwner& owner, ProductLookupScreens& screens, std::uint8_t readOnly,
                               TDB1ATuotteet* products, std::uint8_t autoOpen)
    : owner_(owner), screens_(screens), readOnly_(readOnly), products_(products), autoOpen_(autoOpen) {
    // The owner is called back from this constructor, so it must be fully built before the lookup
    // is made. Only the value 1 means read-only.
    owner_.EnableFields(readOnly_ != 1);
}

CUIP2Tuotehaku::~CUIP2Tuotehaku() = default;

int CUIP2Tuotehaku::SearchMode() const {
    // Nothing is cached here: focus and search each ask again, so both follow the setting as it
    // stands at that moment.
    return WorkstationGroup().ProductRowSearchMode;
}

// The baseline is taken once per arming. If a row is entered with number 100 and the user types
// 200 and moves to another field, the second Enter call finds the flag at 0 and the baseline stays
// 100, so the change is still noticed.
void CUIP2Tuotehaku::RememberTexts() {
    if (RememberArmed != 1)
        return;
    rememberedGroup_ = owner_.FieldText(Field::Group);
    rememberedNumber_ = owner_.FieldText(Field::Number);
    rememberedName_ = owner_.FieldText(Field::Name);
    RememberArmed = 0;
}

// A read-only row skips its product fields altogether. With Active at 0 the baseline is still
// taken, but the focus stays where it is.
void CUIP2Tuotehaku::FocusStartField() {
    if (readOnly_ == 1) {
        owner_.FocusNextControl();
        return;
    }
    RememberTexts();
    if (Active != 1)
        return;
    switch (SearchMode()) {
    case 0:
        owner_.FocusField(Field::Group);
        // The list opens by itself only for a row whose three texts were all empty when
        // remembered; a row holding just a name does not trigger it.
        if (autoOpen_ == 1 && WorkstationGroup().AutoShowGroupWindow && rememberedGroup_.isEmpty() &&
            rememberedNumber_.isEmpty() && rememberedName_.isEmpty())
            OpenProductList();
        break;
    case 2:
        owner_.FocusField(Field::Name);
        break;
    default: // 1 number, 3 the barcode typed into the number field
        owner_.FocusField(Field::Number);
        break;
    }
}

void CUIP2Tuotehaku::LookupTypedProduct() {
    // The field being left again while a window of this lookup is up (focus
    // moves to that window) is the same exit, not a second one.
    if (readOnly_ == 1 || productList_ || Active != 1 || lookingUp_)
        return;
    // The guard is released on every one of the returns below, including those after a modal
    // window, and also if something throws.
    const QScopedValueRollback<bool> busy(lookingUp_, true);
    const QString group = owner_.FieldText(Field::Group);
    const QString number = owner_.FieldText(Field::Number);
    switch (SearchMode()) {
    case 0: {
        if (!group.isEmpty() && !number.isEmpty()) {
            // Both texts must match the baseline, and the comparison is case-sensitive: ab typed
            // over AB counts as a change and is searched again.
            if (group == rememberedGroup_ && number == rememberedNumber_)
                return;
            // Groups are keyed by their code in upper case, whatever was typed.
            std::unique_ptr<COB1Tuotteet> found =
                CDAO1Tuotteet::FindByGroupAndNumber(StockGroupKey(group), number, products_);
            if (found)
                ApplyProduct(std::move(found));
            else
                OpenProductList();
        } else if (!group.isEmpty()) {
            // A group alone names no single product, so the list opens on that group at each exit,
            // with no comparison against the baseline. A number without a group does nothing in
            // this mode.
            OpenProductList();
        }
        return;
    }
    case 1: {
        // Tabbing through an untouched number opens nothing. Clearing a remembered number counts
        // as a change and goes on to the search with an empty key.
        if (number == rememberedNumber_)
            return;
        std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, ProductKeyKind::Number, priceLevel_);
        if (!window)
            return;
        const QString key = number.toUpper();
        // An exact hit fills the row without the window ever being shown.
        if (window->LocateByKey(key, kLocateExact) == 1) {
            TakeFromPriceWindow(*window);
            return;
        }
        // Without an exact hit the window opens at the closest number and the user decides;
        // cancelling puts back the texts from before the typing.
        window->LocateByKey(key, kLocateNearest);
        if (window->ShowModal() == kModalResultOk)
            TakeFromPriceWindow(*window);
        else
            RestoreTexts();
        return;
    }
    case 2: {
        const QString name = owner_.FieldText(Field::Name);
        if (name == rememberedName_)
            return;
        std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, ProductKeyKind::Name, priceLevel_);
        if (!window)
            return;
        // A name goes straight to the nearest match, with no silent exact hit as for numbers, so
        // the user always confirms the product. The text is passed as typed, not in upper case.
        window->LocateByKey(name, kLocateNearest);
        if (window->ShowModal() == kModalResultOk)
            TakeFromPriceWindow(*window);
        else
            RestoreTexts();
        return;
    }
    case 3: {
        if (number == rememberedNumber_)
            return;
        std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, ProductKeyKind::Barcode, priceLevel_);
        if (!window)
            return;
        // A nearest barcode would be a different product, so only an exact match counts. After a
        // miss the typed code stays in the field and the baseline is unchanged, so leaving the
        // field again repeats the search.
        if (window->LocateByKey(number, kLocateExact) == 1)
            TakeFromPriceWindow(*window);
        else
            ShowErrorMessage(kErrorBarcodeNotFound);
        return;
    }
    default:
        return;
    }
}

// The list is made on first use and kept; later calls position and show the same one again. While
// it is held, LookupTypedProduct does nothing, because focus moving to the list would otherwise
// start another search.
void CUIP2Tuotehaku::OpenProductList() {
    if (readOnly_ == 1 || Active != 1)
        return;
    try {
        if (!productList_) {
            productList_ = screens_.MakeProductList();
            if (!productList_)
                return;
        }
        productList_->SetPickMode(ListWindowId::TLPxTuotteet, true);
        productList_->PositionOn(StockGroupKey(owner_.FieldText(Field::Group)), owner_.FieldText(Field::Number));
        productList_->SetCurrency(currencyCode_, currencyFactor_);
        productList_->ShowList();
    } catch (...) {
        // The list is dropped after a failure, since a half-prepared one left in productList_
        // would keep blocking LookupTypedProduct.
        LogProductFailure("opening the product list");
        productList_.reset();
    }
}

void CUIP2Tuotehaku::AcceptListPick(std::uint8_t multi) {
    if (!productList_)
        return;
    std::unique_ptr<COB1Tuotteet> product = productList_->TakePickedProduct();
    // Noted before the move, because the pointer is empty once ApplyProduct has taken the product.
    const bool applied = product != nullptr;
    if (applied)
        ApplyProduct(std::move(product));
    if (multi == 0) {
        productList_.reset();
        return;
    }
    // Only a row that was filled can be dropped again.
    if (!applied)
        return;
    // The list is held open while the owner handles the picked row. The owner may call
    // CloseProductList meanwhile, so the pointer is tested again after the answer.
    productList_->HoldOpen(true);
    const int answer = owner_.ProductLookup(kProductLookupMultiPick);
    if (productList_)
        productList_->HoldOpen(false);
    if (answer == kProductLookupDropProduct) {
        if (productList_)
            productList_->DropPickedRow();
        owner_.DropPickedRow();
    }
}

void CUIP2Tuotehaku::CloseProductList() {
    productList_.reset();
}

// Shared by the number and name searches. Cancelling the price window leaves the row alone;
// nothing was typed into its fields, so there is nothing to restore.
void CUIP2Tuotehaku::PromptAndShow(const QString& caption, const QString& label, int maxLength, ProductKeyKind key,
                                   bool upperCase) {
    if (readOnly_ == 1)
        return;
    QString text;
    if (!screens_.AskSearchText(caption, label, maxLength, text))
        return;
    std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, key, priceLevel_);
    if (!window)
        return;
    window->LocateByKey(upperCase ? text.toUpper() : text, kLocateNearest);
    if (window->ShowModal() == kModalResultOk)
        TakeFromPriceWindow(*window);
}

void CUIP2Tuotehaku::SearchByNumber() {
    PromptAndShow(QStringLiteral("Haetaan tuotetta tuotenumerolla"), QStringLiteral("Anna tuotenumero"),
                  OperatingConditionGroup().ProductNumberLength, ProductKeyKind::Number, true);
}

void CUIP2Tuotehaku::SearchByName() {
    PromptAndShow(QStringLiteral("Haetaan tuotetta tuotenimellä"), QStringLiteral("Anna tuotenimi"),
                  OperatingConditionGroup().ProductNameLength, ProductKeyKind::Name, false);
}

void CUIP2Tuotehaku::SearchByBarcode() {
    if (readOnly_ == 1)
        return;
    QString text;
    if (!screens_.AskSearchText(QStringLiteral("Haetaan tuotetta viivakoodilla"), QStringLiteral("Anna viivakoodi"),
                                kBarcodeLength, text))
        return;
    std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, ProductKeyKind::Barcode, priceLevel_);
    if (!window)
        return;
    if (window->LocateByKey(text, kLocateExact) == 1)
        TakeFromPriceWindow(*window);
    else
        ShowErrorMessage(kErrorBarcodeNotFound);
}

void CUIP2Tuotehaku::ShowPriceWindow(std::int32_t productId) {
    if (readOnly_ == 1)
        return;
    std::unique_ptr<ProductPriceWindow> window = screens_.MakePriceWindow(1, ProductKeyKind::Unchanged, priceLevel_);
    // The window is shown only when the product was found; otherwise the call ends silently.
    if (!window || window->LocateProduct(productId) != 1)
        return;
    window->ShowCurrentProduct();
    // The user may have stepped to another product with F3 and F4.
    if (window->ShowModal() == kModalResultOk)
        TakeFromPriceWindow(*window);
}

void CUIP2Tuotehaku::OpenSearchForm() {
    if (readOnly_ == 1)
        return;
    const QString number = owner_.FieldText(Field::Number);
    const QString name = owner_.FieldText(Field::Name);
    if (number.isEmpty() && name.isEmpty()) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Tuotenumero tai tuotenimi annettava"));
        return;
    }
    std::unique_ptr<ProductSearchWindow> window = screens_.MakeSearchWindow(number, name);
    if (!window)
        return;
    // A borrowed pointer, set only while the window runs. The owner calls AcceptSearchPick from
    // inside ShowModal, and the pointer is cleared before the window is freed on return.
    searchWindow_ = window.get();
    window->RunSearch();
    window->ShowModal();
    searchWindow_ = nullptr;
}

void CUIP2Tuotehaku::AcceptSearchPick() {
    if (!searchWindow_)
        return;
    const std::int32_t id = searchWindow_->GetSelectedId();
    if (id == 0)
        return;
    // Holds the products object made when the owner gave no table. It must live until ReadInto is
    // done, since table then points into it.
    std::unique_ptr<CDAO1Tuotteet> own;
    TDB1ATuotteet* table = products_;
    try {
        if (!table) {
            own = std::make_unique<CDAO1Tuotteet>();
            table = own->Products();
        }
        table->SetIndexName(QString());
        if (!table->GotoId(id))
            return;
    } catch (...) {
        LogProductFailure("finding the chosen product", QStringLiteral("TUOTTEET"));
        return;
    }
    auto product = std::make_unique<COB1Tuotteet>();
    // Only a result of 0 fills the row; with any other the fields and baseline stay as they were.
    if (table->ReadInto(product.get()) == 0)
        ApplyProduct(std::move(product));
}

// The list receives these values only in OpenProductList, so a list already showing keeps the
// earlier currency until it is opened again.
void CUIP2Tuotehaku::SetCurrency(const QString& code, double factor) {
    currencyCode_ = code.isNull() ? QString(QLatin1String("")) : code;
    currencyFactor_ = factor;
}

bool CUIP2Tuotehaku::TakeFromPriceWindow(ProductPriceWindow& window) {
    std::unique_ptr<COB1Tuotteet> product = window.GetCurrentProduct();
    if (!product)
        return false;
    // The level must be stored before ApplyProduct, which notifies the owner and then resets it.
    // Without a product the level is not taken over either.
    priceLevel_ = window.PriceLevel();
    ApplyProduct(std::move(product));
    return true;
}

// The product must not be null; each caller checks first.
void CUIP2Tuotehaku::ApplyProduct(std::unique_ptr<COB1Tuotteet> product) {
    owner_.SetFieldText(Field::Group, product->Ryhmaindex);
    owner_.SetFieldText(Field::Number, product->Tuotenumero);
    owner_.SetFieldText(Field::Name, product->Tuotenimi);
    // The baseline follows the new texts before the focus moves on. Otherwise leaving the field
    // would look like a fresh change and start another search.
    rememberedGroup_ = product->Ryhmaindex;
    rememberedNumber_ = product->Tuotenumero;
    rememberedName_ = product->Tuotenimi;
    current_.Assign(product.get());
    product.reset();
    // The owner reads CurrentProduct and PriceLevel during this call, so the copy comes before it
    // and the level is reset only afterwards.
    owner_.ProductLookup(kProductLookupFilled);
    owner_.FocusNextControl();
    priceLevel_ = kNoPriceLevel;
}

void CUIP2Tuotehaku::RestoreTexts() {
    owner_.SetFieldText(Field::Group, rememberedGroup_);
    owner_.SetFieldText(Field::Number, rememberedNumber_);
    owner_.SetFieldText(Field::Name, rememberedName_);
    // Puts the user back in the field the search mode starts from, to type again.
    FocusStartField();
}

} // namespace orvel
