/*
 * Shows one arrived purchase row in fields and writes the fields back to a COB1Ostorivi. The row
 * stores a total, not a unit price, so unitPrice_ is kept beside the fields: a found product or a
 * shown row sets it, leaving the quantity computes the total from it, and leaving the total
 * derives it again. The product and supplier ids are held in members as well, because no field of
 * the form shows them.
 */
#include "purchasing_windows/dialogs/arrival_row_editor.h"

#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_row_record.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup.h"
#include "purchasing/model/arrival_row_prices.h"
#include "shell/dialogs/date_prompts.h"

#include <QLineEdit>

namespace orvel {

namespace {

// "#########.##" of quantity, total and the stock figures; "###.#" of VAT.
constexpr int kArrivalAmountDigits = 9;
constexpr int kArrivalVatDigits = 3;

} // namespace

// The Add calls must precede FinishFields, whose list already dereferences EditPaiva and names the
// supplier fields.
TEPxSaaplist::TEPxSaaplist(QWidget* ownerList, std::uint8_t newMode, std::uint8_t quantityEnabled)
    : PurchaseRowEditorBase(ownerList, newMode, QStringLiteral("Saapunut tuote")) {
    setObjectName(QStringLiteral("TEPxSaaplist"));
    AddProductFields();
    NumMaara = AddNumberField(QStringLiteral("NumMaara"), QStringLiteral("Määrä"), kArrivalAmountDigits, 2);
    EditYksikko = AddTextField(QStringLiteral("EditYksikko"), QStringLiteral("Yksikkö"), 4);
    NumHintayht = AddNumberField(QStringLiteral("NumHintayht"), QStringLiteral("Hinta yht."), kArrivalAmountDigits, 2);
    EditAlennus = AddTextField(QStringLiteral("EditAlennus"), QStringLiteral("Alennus %"), 5);
    NumAlvpros = AddNumberField(QStringLiteral("NumAlvpros"), QStringLiteral("Sis. alv %"), kArrivalVatDigits, 1);
    AddDateField(QStringLiteral("Saapumispäivä"));
    NumVarastossa =
        AddNumberField(QStringLiteral("NumVarastossa"), QStringLiteral("Varastossa oli"), kArrivalAmountDigits, 2);
    const int priceDecimals = Settings().PurchasePriceDecimals;
    NumHinnalla = AddNumberField(QStringLiteral("NumHinnalla"), QStringLiteral("Keskihinnalla"), kArrivalAmountDigits,
                                 priceDecimals);
    // The stock and the average price are filled in by TakeProduct or RowToFields, not typed, so
    // they take no focus.
    for (NumberEdit* view : {NumVarastossa, NumHinnalla}) {
        view->setReadOnly(true);
        view->setFocusPolicy(Qt::NoFocus);
    }
    AddSupplierFields();
    FinishFields(EditToimittaja,
                 {EditRyhma, EditTuotenumero, EditTuotenimi, NumMaara, EditYksikko, NumHintayht, EditAlennus,
                  NumAlvpros, EditPaiva->Edit(), NumVarastossa, NumHinnalla, EditToimittaja, EditOsasto});
    NumMaara->setEnabled(quantityEnabled != 0);
    // Qt emits editingFinished on Enter as well as on loss of focus, so both handlers must give a
    // sound result when they run repeatedly with unchanged values.
    connect(NumMaara, &QLineEdit::editingFinished, this, [this] { NumMaaraExit(); });
    connect(NumHintayht, &QLineEdit::editingFinished, this, [this] { NumHintayhtExit(); });
    // A virtual call made while the base is being constructed does not reach this class's
    // override, so the defaults are set here, once the fields exist.
    InitDefaults();
    UpdateCaption();
    FocusFirstField();
}

void TEPxSaaplist::InitDefaults() {
    PurchaseRowEditorBase::InitDefaults();
    // Without this, a quantity entered for the next product would be multiplied by the previous
    // product's price.
    unitPrice_ = 0;
}

void TEPxSaaplist::ProductFound() {
    TakeProduct(Lookup().CurrentProduct());
}

// The total is not touched here; it follows when the quantity is left. With a purchase price of
// 2.50 and a quantity of 4, NumMaaraExit then shows 10.00.
void TEPxSaaplist::TakeProduct(const COB1Tuotteet& product) {
    productId_ = product.TuoteID;
    NumVarastossa->SetValue(product.Varastossa);
    NumHinnalla->SetValue(product.Keskihinta);
    unitPrice_ = product.Ostohinta;
}

void TEPxSaaplist::NumMaaraExit() {
    NumHintayht->SetValue(ArrivalRowTotal(NumMaara->Value(), unitPrice_));
}

void TEPxSaaplist::NumHintayhtExit() {
    // With a quantity of zero there is no result, and the earlier unit price stays for the next
    // quantity entered.
    if (const std::optional<double> unit =
            ArrivalUnitPrice(NumHintayht->Value(), NumMaara->Value(), Settings().PurchasePriceDecimals))
        unitPrice_ = *unit;
}

void TEPxSaaplist::RowToFields(const COB1Ostorivi& row, const QString& supplierName,
                               const QString& supplierDepartment) {
    EditRyhma->setText(row.Ryhma);
    EditTuotenumero->setText(row.Tuotenumero);
    EditTuotenimi->setText(row.Tuotenimi);
    NumMaara->SetValue(row.Maara);
    EditYksikko->setText(row.Yksikko);
    EditAlennus->setText(row.Alennus);
    EditToimittaja->setText(supplierName);
    EditOsasto->setText(supplierDepartment);
    NumHintayht->SetValue(row.Hinta);
    NumAlvpros->SetValue(row.Sisalvpros);
    SetFieldDayNumber(EditPaiva, row.Toimpaiva);
    // Luku1 and Luku2 carry the stock and the average price stored with the row; the product is
    // not read again for them.
    NumVarastossa->SetValue(row.Luku1);
    NumHinnalla->SetValue(row.Luku2);
    productId_ = row.TuoteID;
    supplierId_ = row.ToimID;
    // The unit price is worked out from the row itself: a total of 10.00 for 4 gives 2.50, so
    // changing the quantity to 6 later makes the total 15.00.
    if (const std::optional<double> unit = ArrivalUnitPrice(row.Hinta, row.Maara, Settings().PurchasePriceDecimals))
        unitPrice_ = *unit;
}

void TEPxSaaplist::FieldsToRow(COB1Ostorivi& row) {
    // Moving the focus makes the field being typed in finish its editing, so NumMaaraExit or
    // NumHintayhtExit has run before the values are read below.
    focusNextChild();
    row.Ryhma = EditRyhma->text();
    row.Tuotenumero = EditTuotenumero->text();
    row.Tuotenimi = EditTuotenimi->text();
    row.Maara = NumMaara->Value();
    row.Yksikko = EditYksikko->text();
    row.Alennus = EditAlennus->text();
    row.Hinta = NumHintayht->Value();
    row.Sisalvpros = VatPercentInTenths(NumAlvpros->Value());
    // The form has a single VAT field, so both percentages of the row get the same value, already
    // brought to tenths.
    row.Hyvalvpros = row.Sisalvpros;
    row.Toimpaiva = DayNumberOfField(EditPaiva);
    row.Luku1 = NumVarastossa->Value();
    row.Luku2 = NumHinnalla->Value();
    row.TuoteID = productId_;
    row.ToimID = supplierId_;
}

std::uint8_t TEPxSaaplist::ClearFields() {
    return ResetFields(false);
}

} // namespace orvel
