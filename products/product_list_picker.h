#pragma once

#include "data/products/product_record.h"

#include <QString>

#include <memory>

namespace orvel {

// What the row lookup asks of the product list opened as its picker (window
// and pick code 27). The product list window implements it; the picker
// registry's CreateProductPicker makes that window, and a window that does
// not implement it is not taken as a picker.
class ProductListPicker {
public:
    virtual ~ProductListPicker() = default;

    // Pick mode with the code; multiSelect lets "Poimi" (and +) pick rows
    // one after another while the list stays open.
    virtual void SetPickMode(int pickCode, bool multiSelect) = 0;
    // On the group's first product at or after the number.
    virtual void PositionOn(const QString& groupKey, const QString& number) = 0;
    // The document's currency, for the prices the list shows.
    virtual void SetCurrency(const QString& code, double factor) = 0;
    // Shown, not modally.
    virtual void ShowList() = 0;
    // The product of the row just accepted or picked, or null.
    virtual std::unique_ptr<COB1Tuotteet> TakePickedProduct() = 0;
    // UM_COMMAND UMC_DROPPICKEDROW: the row just picked is dropped from the pick.
    virtual void DropPickedRow() = 0;
    // While the owner asks about the row just picked (its quantity and
    // price), the list stays open behind that dialog instead of closing as a
    // picker that lost activation.
    virtual void HoldOpen(bool /*held*/) {}
};

} // namespace orvel
