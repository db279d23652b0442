#pragma once

#include "data/products/product_tables.h"
#include "products/product_browser.h"
#include "products/product_list_picker.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// Price level handed over when the user picked none: the owner then uses its
// own default (the customer's price group in the sales order).
inline constexpr int kNoPriceLevel = 99;

// The document window whose row the lookup fills: its three entry fields,
// the control after them, and the messages the lookup sends to it.
class ProductLookupOwner {
public:
    enum class Field { Group, Number, Name };

    virtual ~ProductLookupOwner() = default;

    virtual QString FieldText(Field field) const = 0;
    virtual void SetFieldText(Field field, const QString& text) = 0;
    virtual void FocusField(Field field) = 0;
    // The quantity field in the sales order.
    virtual void FocusNextControl() = 0;
    // The three fields and the list button on or off (off for a read-only row).
    virtual void EnableFields(bool on) = 0;
    // UM_PRODUCTLOOKUP, sent: wParam 27 a product was chosen (the owner reads
    // CurrentProduct and PriceLevel now); 213 during a multi pick, whether the
    // picked row is done (2 drops it). Returns the message's result.
    virtual int ProductLookup(int wParam) = 0;
    // UM_COMMAND UMC_DROPPICKEDROW sent to the owner.
    virtual void DropPickedRow() = 0;
};

// The price window as the lookup drives it (TUIP3Tuotetieto).
class ProductPriceWindow {
public:
    virtual ~ProductPriceWindow() = default;
    // kLocateExact or kLocateNearest on the window's key; 1 = found. A nearest
    // seek also shows the product reached.
    virtual int LocateByKey(const QString& text, int mode) = 0;
    virtual int LocateProduct(std::int32_t id) = 0;
    // Shows the current row's product.
    virtual void ShowCurrentProduct() = 0;
    // kModalResultOk or kModalResultCancel.
    virtual int ShowModal() = 0;
    virtual std::unique_ptr<COB1Tuotteet> GetCurrentProduct() = 0;
    virtual int PriceLevel() const = 0;
};

// The product search window as the lookup drives it (TUIH3Tuotehaku). While
// ShowModal runs, accepting a row sends UM_PRODUCTLOOKUP 241 to the owner,
// which calls AcceptSearchPick; the window still exists then.
class ProductSearchWindow {
public:
    virtual ~ProductSearchWindow() = default;
    virtual void RunSearch() = 0;
    virtual void ShowModal() = 0;
    // TuoteID of the row under the cursor; 0 when there is none.
    virtual std::int32_t GetSelectedId() const = 0;
};

// Makes the windows the lookup opens.
class ProductLookupScreens {
public:
    virtual ~ProductLookupScreens() = default;
    // null when it cannot be made (its failure shown).
    virtual std::unique_ptr<ProductPriceWindow> MakePriceWindow(std::uint8_t navigation, ProductKeyKind key,
                                                                int priceLevel) = 0;
    // The one-field search prompt (text mode); true when accepted, text then holds what was typed.
    virtual bool AskSearchText(const QString& caption, const QString& label, int maxLength, QString& text) = 0;
    virtual std::unique_ptr<ProductSearchWindow> MakeSearchWindow(const QString& number, const QString& name) = 0;
    // The product list as a picker; null while no product list is built or it failed.
    virtual std::unique_ptr<ProductListPicker> MakeProductList() = 0;
};

// The row lookup of the document windows: turns what the user types into a
// row's stock group, product number and name fields into one product, by the
// search mode of the operating conditions (ProductRowSearchMode: 0 group and
// number, 1 number, 2 name, 3 barcode), falling back to the product list, the
// price window or the search window. It fills the three fields, keeps a copy
// of the product, and tells the owner (ProductLookup 27), which prices the row
// with the price level handed over (kNoPriceLevel unless the user chose one in
// the price window). After every handover the price level is kNoPriceLevel
// again.
//
// The owner makes it when it is made and frees it when it goes; it calls
// FocusStartField when the user enters the row's product part, the Enter
// handlers of the fields, LookupTypedProduct when the number or name field is
// left, and the accept calls when the product list or the search window
// answers.
class CUIP2Tuotehaku {
public:
    // products: the owner's products table (group-and-number search, search
    // pick); it stays the owner's. autoOpen 1: an empty row opens the product
    // list by itself in mode 0 when AutoShowGroupWindow is set.
    CUIP2Tuotehaku(ProductLookupOwner& owner, ProductLookupScreens& screens, std::uint8_t readOnly,
                   TDB1ATuotteet* products, std::uint8_t autoOpen);
    ~CUIP2Tuotehaku();
    CUIP2Tuotehaku(const CUIP2Tuotehaku&) = delete;
    CUIP2Tuotehaku& operator=(const CUIP2Tuotehaku&) = delete;

    void FocusStartField();
    void GroupFieldEnter() { RememberTexts(); }
    void NumberFieldEnter() { RememberTexts(); }
    void NameFieldEnter() { RememberTexts(); }
    // Copies the field texts while RememberArmed is 1, and disarms it.
    void RememberTexts();
    void LookupTypedProduct();
    void OpenProductList();
    // multi 0: the list accepted a row (and is freed); 1: it picked one and stays open.
    void AcceptListPick(std::uint8_t multi);
    void CloseProductList();
    void SearchByNumber();
    void SearchByName();
    void SearchByBarcode();
    void ShowPriceWindow(std::int32_t productId);
    void OpenSearchForm();
    void AcceptSearchPick();
    // An absent code counts as the empty text.
    void SetCurrency(const QString& code, double factor);

    // Read by the owner while it handles ProductLookup 27.
    const COB1Tuotteet& CurrentProduct() const { return current_; }
    int PriceLevel() const { return priceLevel_; }
    bool ProductListOpen() const { return productList_ != nullptr; }
    const QString& CurrencyCode() const { return currencyCode_; }
    double CurrencyFactor() const { return currencyFactor_; }

    // Set to 1 by the owner when the user enters a row.
    std::uint8_t RememberArmed = 0;
    // 0 while the owner fills the fields itself: nothing opens or searches.
    std::uint8_t Active = 1;

private:
    using Field = ProductLookupOwner::Field;

    void ApplyProduct(std::unique_ptr<COB1Tuotteet> product);
    void RestoreTexts();
    // The price window's product and level into the row; false when it has none.
    bool TakeFromPriceWindow(ProductPriceWindow& window);
    void PromptAndShow(const QString& caption, const QString& label, int maxLength, ProductKeyKind key, bool upperCase);
    int SearchMode() const;

    ProductLookupOwner& owner_;
    ProductLookupScreens& screens_;
    std::uint8_t readOnly_;
    TDB1ATuotteet* products_;
    std::uint8_t autoOpen_;
    QString rememberedGroup_;
    QString rememberedNumber_;
    QString rememberedName_;
    std::unique_ptr<ProductListPicker> productList_;
    ProductSearchWindow* searchWindow_ = nullptr;
    QString currencyCode_ = QStringLiteral("EUR");
    double currencyFactor_ = 1.0;
    COB1Tuotteet current_;
    int priceLevel_ = kNoPriceLevel;
    bool lookingUp_ = false;
};

} // namespace orvel
