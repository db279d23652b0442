/*
 * Asks for the quantity, unit, price, discount and VAT code of a row. The VAT code drives the
 * rest: each change of its text runs ShowVatCode, which looks up the included percent and words
 * the price caption to match. A code chosen in the picker is written to the same field and so
 * takes the same path. The picker stays in pickers_ until the choice is read or its window closes.
 */
#include "sales_windows/order_window/order_quantity_price_dialog.h"

#include "core/settings_values.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/vat_rate_table.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

// Amount fields: "##########.##".
} // namespace

TUIP3Myynhint::TUIP3Myynhint(QWidget* owner, const QString& priceCaption, const QString& currency) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Myynhint"));
    setWindowTitle(QStringLiteral("Määrä ja hinta"));
    NumMaara = MakeNumberField(PanelForm, QStringLiteral("NumMaara"), kAmountDigits, QuantityDecimals);
    EditYksikko = MakeTextField(PanelForm, QStringLiteral("EditYksikko"), 4);
    NumHinta = MakeNumberField(PanelForm, QStringLiteral("NumHinta"), kAmountDigits, Settings().SalesPriceDecimals);
    EditValuutta = MakeViewField(PanelForm, QStringLiteral("EditValuutta"), 3);
    EditValuutta->setText(currency);
    EditAlennus = MakeTextField(PanelForm, QStringLiteral("EditAlennus"), 5);
    NumAlvkoodi = MakeNumberField(PanelForm, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    SBAlvkoodi = new QToolButton(PanelForm);
    SBAlvkoodi->setObjectName(QStringLiteral("SBAlvkoodi"));
    SBAlvkoodi->setText(QStringLiteral("..."));
    SBAlvkoodi->setToolTip(QStringLiteral("Näytä alvkoodit"));
    // The button stays out of the tab order, and a click on it leaves the focus where it was.
    SBAlvkoodi->setFocusPolicy(Qt::NoFocus);
    NumAlvpros = MakeNumberField(PanelForm, QStringLiteral("NumAlvpros"), 2, 1, false);
    // Derived from the VAT code by ShowVatCode, so it is shown but never typed into.
    NumAlvpros->setReadOnly(true);
    NumAlvpros->setFocusPolicy(Qt::NoFocus);

    AddDialogField(this, NumMaara, QStringLiteral("Määrä"));
    AddDialogField(this, EditYksikko, QStringLiteral("Yksikkö"));
    auto* price = new QWidget(PanelForm);
    auto* priceRow = new QHBoxLayout(price);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(NumHinta);
    priceRow->addWidget(EditValuutta);
    priceRow->addStretch();
    // The caption stands beside the container, so its buddy is set to the price field inside. The
    // given priceCaption lasts until the VAT code first changes.
    LblHinta = AddDialogField(this, price, priceCaption);
    LblHinta->setObjectName(QStringLiteral("LblHinta"));
    LblHinta->setBuddy(NumHinta);
    AddDialogField(this, EditAlennus, QStringLiteral("Alennus"));
    auto* vat = new QWidget(PanelForm);
    vat->setObjectName(QStringLiteral("Alvkoodi"));
    auto* vatRow = new QHBoxLayout(vat);
    vatRow->setContentsMargins(0, 0, 0, 0);
    vatRow->addWidget(NumAlvkoodi);
    vatRow->addWidget(SBAlvkoodi);
    vatRow->addStretch();
    AddDialogField(this, vat, QStringLiteral("Alv-koodi"))->setBuddy(NumAlvkoodi);
    AddDialogField(this, NumAlvpros, QStringLiteral("Hin. sis alv %"));

    // Connected after all fields are made, since ShowVatCode writes to NumAlvpros and LblHinta.
    connect(NumAlvkoodi, &QLineEdit::textChanged, this, [this] { ShowVatCode(); });
    connect(SBAlvkoodi, &QToolButton::clicked, this, [this] { SBAlvkoodiClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBAlvkoodiClick(); });
    NumMaara->setFocus();
}

// Runs while the members still exist. The child fields are deleted later by the base class, when
// their signals must no longer reach this dialog.
TUIP3Myynhint::~TUIP3Myynhint() {
    DisconnectFields(this);
}

void TUIP3Myynhint::ShowVatCode() {
    const int code = static_cast<int>(NumAlvkoodi->Value());
    // A code outside the table counts as 0 percent, which also gives the caption for a price
    // without VAT. An included percent of 24 shows 24 and "Bruttohinta sis alv".
    const double included =
        code >= 0 && code < kVatRateEntries ? VatRateTable[static_cast<std::size_t>(code)].includedPercent : 0.0;
    NumAlvpros->SetValue(included);
    LblHinta->setText(included != 0 ? QStringLiteral("Bruttohinta sis alv") : QStringLiteral("Bruttohinta ei alv"));
}

void TUIP3Myynhint::SBAlvkoodiClick() {
    ShowPicker(pickers_, ListWindowId::TUIL4Alvkoodi,
               [this] { return CreateVatCodePicker(this, static_cast<std::int16_t>(NumAlvkoodi->Value())); });
}

void TUIP3Myynhint::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Alvkoodi)
        return;
    // The row is read before ChildClosed releases the picker it comes from. If it is no VAT code,
    // the field keeps its value and the picker still closes.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* code = dynamic_cast<const DO3Alvkoodi*>(picked.get()))
        NumAlvkoodi->SetValue(code->ALVTUNNUS);
    ChildClosed(pickCode);
}

void TUIP3Myynhint::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Alvkoodi)
        pickers_.Release(windowId);
}

} // namespace orvel
