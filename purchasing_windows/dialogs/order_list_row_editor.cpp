/*
 * Shows one order-list row in fields and writes the fields back to a COB1Vartilli. No price is
 * involved, so nothing is computed between the fields. The supplier's name and department come
 * from the row itself, while the product and supplier ids wait in members until FieldsToRow.
 */
#include "purchasing_windows/dialogs/order_list_row_editor.h"

#include "core/date_helpers.h"
#include "data/products/stock_records.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/date_prompts.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>

namespace orvel {

namespace {

// "#########.##"
constexpr int kOrderListQuantityDigits = 9;

} // namespace

TEPxTilalist::TEPxTilalist(QWidget* ownerList, std::uint8_t newMode)
    : PurchaseRowEditorBase(ownerList, newMode, QStringLiteral("Tilattava tuote")) {
    setObjectName(QStringLiteral("TEPxTilalist"));
    AddProductFields();
    NumMaara = AddNumberField(QStringLiteral("NumMaara"), QStringLiteral("Määrä"), kOrderListQuantityDigits, 2);
    EditYksikko = AddTextField(QStringLiteral("EditYksikko"), QStringLiteral("Yksikkö"), 4);
    AddDateField(QStringLiteral("Toimituspäivä"));
    AddSupplierFields();
    FinishFields(NumMaara, {EditRyhma, EditTuotenumero, EditTuotenimi, NumMaara, EditYksikko, EditPaiva->Edit(),
                            EditToimittaja, EditOsasto});
    // For a newMode other than 1 the F5 action stays disabled.
    MenuF5->setEnabled(newMode == 1);
    // Called after AddDateField, since the override below writes to EditPaiva.
    InitDefaults();
    UpdateCaption();
    FocusFirstField();
}

void TEPxTilalist::InitDefaults() {
    PurchaseRowEditorBase::InitDefaults();
    SetFieldDayNumber(EditPaiva, DateToDayNumber(QDate::currentDate()));
    // Today's date was put in by the code, so the field must not count as edited by the user.
    EditPaiva->Edit()->setModified(false);
}

void TEPxTilalist::RowToFields(const COB1Vartilli& row) {
    EditRyhma->setText(row.Ryhma);
    EditTuotenumero->setText(row.Tuotenumero);
    EditTuotenimi->setText(row.Tuotenimi);
    EditToimittaja->setText(row.Toimittajanimi);
    EditOsasto->setText(row.Toimittajaosasto);
    NumMaara->SetValue(row.Maara);
    EditYksikko->setText(row.Yksikko);
    SetFieldDayNumber(EditPaiva, row.Paiva);
    // The ids have no field of their own; they must be set together with the texts, or FieldsToRow
    // would pair these texts with another row's product and supplier.
    productId_ = row.TuoteID;
    supplierId_ = row.ToimID;
}

void TEPxTilalist::FieldsToRow(COB1Vartilli& row) {
    // The focus leaves the field being typed in, so that its pending edit is finished before the
    // values are read.
    focusNextChild();
    row.Ryhma = EditRyhma->text();
    row.Tuotenumero = EditTuotenumero->text();
    row.Tuotenimi = EditTuotenimi->text();
    row.Toimittajanimi = EditToimittaja->text();
    row.Toimittajaosasto = EditOsasto->text();
    row.Maara = NumMaara->Value();
    row.Yksikko = EditYksikko->text();
    row.Paiva = DayNumberOfField(EditPaiva);
    row.TuoteID = productId_;
    row.ToimID = supplierId_;
}

std::uint8_t TEPxTilalist::ClearFields() {
    return ResetFields(true);
}

} // namespace orvel
