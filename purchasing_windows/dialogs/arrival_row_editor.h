#pragma once

#include "purchasing_windows/dialogs/purchase_row_editor_base.h"

#include <QString>

namespace orvel {

class COB1Ostorivi;
class COB1Tuotteet;

// The editor of one purchase row waiting for its goods or its price (tab
// "Saapunut tuote"), for the arrival and the unpriced-arrival lists. Its
// price is the total of the row ("Hinta yht."): the editor keeps a unit price
// only to compute that total when the quantity is left, and takes the unit
// price back from the total when the total is left. The supplier's name and
// department are not in the row: the list hands them in. A row without a
// found product is refused (error 5).
class TEPxSaaplist : public PurchaseRowEditorBase {
    Q_OBJECT
public:
    // quantityEnabled 0: the quantity cannot be changed (unpriced arrivals).
    TEPxSaaplist(QWidget* ownerList, std::uint8_t newMode, std::uint8_t quantityEnabled);

    void RowToFields(const COB1Ostorivi& row, const QString& supplierName, const QString& supplierDepartment);
    // Into a row the caller has cleared; the field being typed is taken first.
    void FieldsToRow(COB1Ostorivi& row);

    // Every field emptied, the date too; 1, or 0 when that failed.
    std::uint8_t ClearFields() override;

    // Leaving the quantity: the total from the unit price.
    void NumMaaraExit();
    // Leaving the total: the unit price from it, unless the quantity is zero.
    void NumHintayhtExit();
    double UnitPrice() const { return unitPrice_; }
    // The product the lookup found: its id, its stock and average price then,
    // and its purchase price as the unit price.
    void TakeProduct(const COB1Tuotteet& product);

    NumberEdit* NumHintayht;
    QLineEdit* EditAlennus;
    NumberEdit* NumAlvpros;
    NumberEdit* NumVarastossa;
    NumberEdit* NumHinnalla;

protected:
    void InitDefaults() override;
    void ProductFound() override;

private:
    double unitPrice_ = 0;
};

} // namespace orvel
