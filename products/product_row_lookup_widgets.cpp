/*
 * Connects the row lookup to real widgets and windows. One class maps the lookup's field, focus
 * and message calls onto a document window's controls, another makes the windows it asks for, and
 * DocumentProductLookup ties both to the lookup itself. Widgets are held through QPointer, so one
 * that is missing or already destroyed is passed over instead of being touched. A window that
 * cannot be made comes back as null, which the lookup takes as the end of that search.
 */
#include "products/product_row_lookup_widgets.h"

#include "core/settings_operating_conditions.h"
#include "products/product_info_window.h"
#include "products/product_search_window.h"
#include "products/products_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace orvel {

namespace {

// The product list made by the picker registry, held by the lookup: freed
// with the handle unless its owner has freed it first.
class PickerHandle : public ProductListPicker {
public:
    // Both pointers refer to one object, seen as a widget and as a picker. The QPointer on the
    // widget side tells whether it still exists, so each call below tests window_ before using
    // list_.
    PickerHandle(QWidget* window, ProductListPicker* list) : window_(window), list_(list) {}
    ~PickerHandle() override {
        if (window_)
            delete window_.data();
    }
    // Not copyable: whichever of two handles went first would delete the list the other still
    // uses.
    PickerHandle(const PickerHandle&) = delete;
    PickerHandle& operator=(const PickerHandle&) = delete;

    void SetPickMode(int pickCode, bool multiSelect) override {
        if (window_)
            list_->SetPickMode(pickCode, multiSelect);
    }
    void PositionOn(const QString& groupKey, const QString& number) override {
        if (window_)
            list_->PositionOn(groupKey, number);
    }
    void SetCurrency(const QString& code, double factor) override {
        if (window_)
            list_->SetCurrency(code, factor);
    }
    void ShowList() override {
        if (window_)
            list_->ShowList();
    }
    std::unique_ptr<COB1Tuotteet> TakePickedProduct() override {
        // A vanished list reads as nothing picked, which AcceptListPick handles like an empty
        // answer.
        return window_ ? list_->TakePickedProduct() : nullptr;
    }
    void DropPickedRow() override {
        if (window_)
            list_->DropPickedRow();
    }
    void HoldOpen(bool held) override {
        if (window_)
            list_->HoldOpen(held);
    }

private:
    QPointer<QWidget> window_;
    // Not cleared when the widget dies; valid only while window_ is set.
    ProductListPicker* list_;
};

} // namespace

WidgetLookupOwner::WidgetLookupOwner(QWidget* owner, QLineEdit* group, QLineEdit* number, QLineEdit* name,
                                     QAbstractButton* listButton, QWidget* nextControl)
    : owner_(owner), group_(group), number_(number), name_(name), listButton_(listButton), nextControl_(nextControl) {
    // QLineEdit applies the limit to text set by the program as well, so a longer product number
    // would appear cut in the field.
    if (number_)
        number_->setMaxLength(OperatingConditionGroup().ProductNumberLength);
    if (name_)
        name_->setMaxLength(OperatingConditionGroup().ProductNameLength);
}

// Gives null for a field the window does not have or has already destroyed; the callers test for
// it.
QLineEdit* WidgetLookupOwner::FieldOf(Field field) const {
    switch (field) {
    case Field::Group:
        return group_;
    case Field::Number:
        return number_;
    case Field::Name:
        return name_;
    }
    return nullptr;
}

QString WidgetLookupOwner::FieldText(Field field) const {
    QLineEdit* edit = FieldOf(field);
    // A missing field reads as empty, which the lookup treats as nothing typed.
    return edit ? edit->text() : QString();
}

void WidgetLookupOwner::SetFieldText(Field field, const QString& text) {
    if (QLineEdit* edit = FieldOf(field))
        edit->setText(text);
}

void WidgetLookupOwner::FocusField(Field field) {
    if (QLineEdit* edit = FieldOf(field))
        edit->setFocus();
}

void WidgetLookupOwner::FocusNextControl() {
    if (nextControl_)
        nextControl_->setFocus();
}

void WidgetLookupOwner::EnableFields(bool on) {
    // The casts bring the different widget types to one pointer type, which the braced list needs.
    for (QWidget* widget : {static_cast<QWidget*>(group_), static_cast<QWidget*>(number_), static_cast<QWidget*>(name_),
                            static_cast<QWidget*>(listButton_)}) {
        if (widget)
            widget->setEnabled(on);
    }
}

int WidgetLookupOwner::ProductLookup(int wParam) {
    // The message has to be handled before this returns: ApplyProduct resets the price level right
    // afterwards, and AcceptListPick acts on the answer.
    return SendWindowMessage(owner_, UM_PRODUCTLOOKUP, wParam);
}

void WidgetLookupOwner::DropPickedRow() {
    SendWindowMessage(owner_, UM_COMMAND, UMC_DROPPICKEDROW);
}

WidgetLookupScreens::WidgetLookupScreens(QWidget* owner, TVEK1Database* database)
    : owner_(owner), database_(database) {}

// Exceptions stop here, so the lookup only has to test for null and never sees a window that was
// partly built.
std::unique_ptr<ProductPriceWindow> WidgetLookupScreens::MakePriceWindow(std::uint8_t navigation, ProductKeyKind key,
                                                                         int priceLevel) {
    try {
        return std::make_unique<TUIP3Tuotetieto>(owner_, navigation, key, priceLevel, database_);
    } catch (...) {
        // The table frame has shown why the products could not be opened.
        LogProductFailure("opening the price window", QStringLiteral("TUOTTEET"));
        return nullptr;
    }
}

bool WidgetLookupScreens::AskSearchText(const QString& caption, const QString& label, int maxLength, QString& text) {
    // The length is narrowed to 16 bits, so it must lie between 0 and 65535.
    return RunSearchPrompt(owner_, caption, label, static_cast<std::uint16_t>(maxLength), text, 1);
}

std::unique_ptr<ProductSearchWindow> WidgetLookupScreens::MakeSearchWindow(const QString& number, const QString& name) {
    try {
        return std::make_unique<TUIH3Tuotehaku>(owner_, number, name, database_);
    } catch (...) {
        LogProductFailure("opening the product search", QStringLiteral("TUOTTEET"));
        return nullptr;
    }
}

std::unique_ptr<ProductListPicker> WidgetLookupScreens::MakeProductList() {
    QWidget* window = CreateProductPicker(owner_);
    if (!window)
        return nullptr;
    // The factory returns a plain widget, so whether it can act as a picker is only known at run
    // time.
    auto* list = dynamic_cast<ProductListPicker*>(window);
    if (!list) {
        qCWarning(lcProducts) << "the product picker" << window->objectName() << "cannot pick for a document row";
        // No handle has taken the widget yet, so it has to be freed here.
        delete window;
        return nullptr;
    }
    return std::make_unique<PickerHandle>(window, list);
}

// The lookup keeps references to owner_ and screens_, so these must be declared before it: they
// are then built first and destroyed last, after the lookup has released its list.
DocumentProductLookup::DocumentProductLookup(QWidget* owner, std::uint8_t readOnly, QLineEdit* group, QLineEdit* number,
                                             QLineEdit* name, QAbstractButton* listButton, QWidget* nextControl,
                                             TDB1ATuotteet* products, std::uint8_t autoOpen, TVEK1Database* database)
    : owner_(owner, group, number, name, listButton, nextControl), screens_(owner, database),
      lookup_(std::make_unique<CUIP2Tuotehaku>(owner_, screens_, readOnly, products, autoOpen)) {
    if (listButton)
        QObject::connect(listButton, &QAbstractButton::clicked, listButton, [this] { lookup_->OpenProductList(); });
}

DocumentProductLookup::~DocumentProductLookup() = default;

} // namespace orvel
