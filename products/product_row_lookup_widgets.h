#pragma once

#include "products/product_row_lookup.h"

#include <QPointer>

#include <memory>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace orvel {

// The owner side of the row lookup on a document window's widgets: the
// three entry fields, the list button, the control after them, and the
// messages sent to the window (UM_PRODUCTLOOKUP, UM_COMMAND).
class WidgetLookupOwner : public ProductLookupOwner {
public:
    // Number and name fields get the lengths ProductNumberLength and ProductNameLength.
    WidgetLookupOwner(QWidget* owner, QLineEdit* group, QLineEdit* number, QLineEdit* name, QAbstractButton* listButton,
                      QWidget* nextControl);

    QString FieldText(Field field) const override;
    void SetFieldText(Field field, const QString& text) override;
    void FocusField(Field field) override;
    void FocusNextControl() override;
    void EnableFields(bool on) override;
    int ProductLookup(int wParam) override;
    void DropPickedRow() override;

private:
    QLineEdit* FieldOf(Field field) const;

    QPointer<QWidget> owner_;
    QPointer<QLineEdit> group_;
    QPointer<QLineEdit> number_;
    QPointer<QLineEdit> name_;
    QPointer<QAbstractButton> listButton_;
    QPointer<QWidget> nextControl_;
};

// The windows of the row lookup: the price window, the search prompt, the
// product search window and the product list from the picker registry, all
// owned by the document window.
class WidgetLookupScreens : public ProductLookupScreens {
public:
    // database: the older module the windows' tables live on (null: the
    // session's modules as each window names them).
    explicit WidgetLookupScreens(QWidget* owner, TVEK1Database* database = nullptr);

    std::unique_ptr<ProductPriceWindow> MakePriceWindow(std::uint8_t navigation, ProductKeyKind key,
                                                        int priceLevel) override;
    bool AskSearchText(const QString& caption, const QString& label, int maxLength, QString& text) override;
    std::unique_ptr<ProductSearchWindow> MakeSearchWindow(const QString& number, const QString& name) override;
    std::unique_ptr<ProductListPicker> MakeProductList() override;

private:
    QPointer<QWidget> owner_;
    TVEK1Database* database_;
};

// The lookup as a document window makes it: the widget owner, the windows
// and CUIP2Tuotehaku together, with the list button opening the product
// list. The window calls the lookup's handlers from its fields' focus
// changes and its menus, and hands it UM_PRODUCTLOOKUP 241 and the product
// list's answers.
class DocumentProductLookup {
public:
    DocumentProductLookup(QWidget* owner, std::uint8_t readOnly, QLineEdit* group, QLineEdit* number, QLineEdit* name,
                          QAbstractButton* listButton, QWidget* nextControl, TDB1ATuotteet* products,
                          std::uint8_t autoOpen, TVEK1Database* database = nullptr);
    ~DocumentProductLookup();

    CUIP2Tuotehaku& Lookup() { return *lookup_; }

private:
    WidgetLookupOwner owner_;
    WidgetLookupScreens screens_;
    std::unique_ptr<CUIP2Tuotehaku> lookup_;
};

} // namespace orvel
