#pragma once

#include "purchasing_windows/dialogs/purchase_row_editor_base.h"

namespace orvel {

class COB1Vartilli;

// The editor of one order-list row (VARTILLI, tab "Tilattava tuote"): the
// product to order, its quantity and unit, the wanted delivery date and,
// optionally, the supplier. The owning list shows a row with RowToFields and
// takes it back with FieldsToRow within the save protocol of TVEKEditdb; a
// row without a found product is refused (error 5). In modify mode the
// product cannot be changed.
class TEPxTilalist : public PurchaseRowEditorBase {
    Q_OBJECT
public:
    TEPxTilalist(QWidget* ownerList, std::uint8_t newMode);

    void RowToFields(const COB1Vartilli& row);
    // The field being typed is taken first.
    void FieldsToRow(COB1Vartilli& row);

    // Empty fields, the delivery date today; 1, or 0 when that failed.
    std::uint8_t ClearFields() override;

protected:
    void InitDefaults() override;
};

} // namespace orvel
