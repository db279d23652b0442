/*
 * Lets the user enter a purchase row's quantity and price, and keeps the VAT percentage and the
 * price caption in step with the VAT code. A typed code and a picked code both end in
 * NumAlvkoodiExit, which looks up the percentage, shows it and has UpdatePriceLabel choose the
 * caption from it. The code list opens through ShowPicker and reports back through PickAccepted,
 * which takes the row and then releases the list.
 */
#include "purchasing_windows/dialogs/purchase_price_dialog.h"

#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/vat_rate_table.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "purchasing/model/purchase_invoice_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

// "##########.##" of the quantity and, by default, the price.
constexpr int kPriceDialogDigits = 10;
constexpr int kPriceDialogDecimals = 2;

// Puts a field and a companion widget side by side, with the stretch keeping them at the left. The
// companion may be null, and need not be a button: the price row passes the currency field.
QWidget* FieldWithButton(QWidget* parent, const QString& name, QWidget* field, QWidget* button) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    if (button != nullptr)
        layout->addWidget(button);
    layout->addStretch();
    return row;
}

} // namespace

TUIP3Ostohinta::TUIP3Ostohinta(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostohinta"));
    setWindowTitle(QStringLiteral("Määrä ja hinta"));
    QWidget* panel = PanelForm;
    NumMaara = MakeNumberField(panel, QStringLiteral("NumMaara"), kPriceDialogDigits, kPriceDialogDecimals);
    EditYksikko = MakeTextField(panel, QStringLiteral("EditYksikko"), 4);
    const int priceDecimals = Settings().PurchasePriceDecimals;
    // The quantity stays at two decimals while the price follows the setting: a setting of 4 gives
    // ten digits before the point and four after.
    NumHinta = MakeNumberField(panel, QStringLiteral("NumHinta"), kPriceDialogDigits,
                               priceDecimals != kPriceDialogDecimals ? priceDecimals : kPriceDialogDecimals);
    EditVal1 = MakeViewField(panel, QStringLiteral("EditVal1"), 3);
    EditAlennus = MakeTextField(panel, QStringLiteral("EditAlennus"), 5);
    EditAlennus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NumAlvkoodi = MakeNumberField(panel, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    SBAlv = new QToolButton(panel);
    SBAlv->setObjectName(QStringLiteral("SBAlv"));
    SBAlv->setText(QStringLiteral("..."));
    SBAlv->setToolTip(QStringLiteral("Näytä alvkoodit"));
    SBAlv->setFocusPolicy(Qt::NoFocus);
    NumAlvprosrivi = MakeNumberField(panel, QStringLiteral("NumAlvprosrivi"), 2, 1, false);
    // The percentage is derived from the code, so it can be neither typed nor reached with Tab.
    NumAlvprosrivi->setReadOnly(true);
    NumAlvprosrivi->setFocusPolicy(Qt::NoFocus);

    AddDialogField(this, NumMaara, QStringLiteral("Määrä"));
    AddDialogField(this, EditYksikko, QStringLiteral("Yksikkö"));
    LblHinta = AddDialogField(this, FieldWithButton(panel, QStringLiteral("HintaRivi"), NumHinta, EditVal1),
                              PurchasePriceCaption(0));
    LblHinta->setObjectName(QStringLiteral("LblHinta"));
    // The label was created for the wrapper row, so its buddy is set by hand to the field that
    // takes the input.
    LblHinta->setBuddy(NumHinta);
    AddDialogField(this, EditAlennus, QStringLiteral("Alennus %"));
    AddDialogField(this, FieldWithButton(panel, QStringLiteral("AlvkoodiRivi"), NumAlvkoodi, SBAlv),
                   QStringLiteral("Alvkoodi"))
        ->setBuddy(NumAlvkoodi);
    AddDialogField(this, NumAlvprosrivi, QStringLiteral("Hin. sis alv %"));

    connect(NumAlvkoodi, &QLineEdit::editingFinished, this, [this] { NumAlvkoodiExit(); });
    connect(SBAlv, &QToolButton::clicked, this, [this] { SBAlvClick(); });
    // F5 opens the VAT codes from whichever field has the focus, as this is the one list the
    // dialog offers.
    connect(MenuF5, &QAction::triggered, this, [this] { SBAlvClick(); });
    NumMaara->setFocus();
}

TUIP3Ostohinta::~TUIP3Ostohinta() {
    // Done before the QWidget destructor deletes the fields, so a field losing its focus during
    // the teardown cannot call NumAlvkoodiExit.
    DisconnectFields(this);
}

// A code outside 0 to kVatRateEntries - 1 is not looked up but shown as 0 percent, with the same
// caption the dialog opens with. The range test must stay ahead of the array access.
void TUIP3Ostohinta::NumAlvkoodiExit() {
    const int code = static_cast<int>(NumAlvkoodi->Value());
    const double included =
        code >= 0 && code < kVatRateEntries ? VatRateTable[static_cast<std::size_t>(code)].includedPercent : 0.0;
    NumAlvprosrivi->SetValue(included);
    UpdatePriceLabel();
}

void TUIP3Ostohinta::UpdatePriceLabel() {
    // Reads the shown percentage, not the code, so NumAlvprosrivi has to be set first.
    LblHinta->setText(PurchasePriceCaption(NumAlvprosrivi->Value()));
}

void TUIP3Ostohinta::SBAlvClick() {
    ShowPicker(pickers_, ListWindowId::TUIL4Alvkoodi,
               [this] { return CreateVatCodePicker(this, static_cast<std::int16_t>(NumAlvkoodi->Value())); });
}

// The row is read into an object of its own before ChildClosed releases the picker; the other way
// round there would be no picker left to read.
void TUIP3Ostohinta::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Alvkoodi)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    ChildClosed(pickCode);
    // The cast gives null for a missing row or one of another type, and the typed code then stays.
    if (const auto* code = dynamic_cast<const DO3Alvkoodi*>(picked.get())) {
        NumAlvkoodi->SetValue(code->ALVTUNNUS);
        // editingFinished comes from the user's editing, so a code set by the program needs this
        // call to update the percentage and caption.
        NumAlvkoodiExit();
    }
    NumAlvkoodi->setFocus();
}

void TUIP3Ostohinta::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Alvkoodi)
        pickers_.Release(windowId);
}

} // namespace orvel
