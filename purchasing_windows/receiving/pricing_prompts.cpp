/*
 * Builds three small OK dialogs for pricing arrivals: the price basis, the currency rate, and the
 * additional costs with their VAT percentage. Each takes its starting value in the constructor and
 * keeps the answer in its own fields. Only the rate dialog has a further path: its button or F5
 * opens a currency picker, PickAccepted copies the picked currency's rate into the field, and
 * ChildClosed releases the picker.
 */
#include "purchasing_windows/receiving/pricing_prompts.h"

#include "data/registers/register_objects_finance.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "registers/code_registers_lists.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// The lower limit is 0 for every prompt, while decimals and maximum are given by the caller.
NumberEdit* PricingPromptField(QWidget* parent, const QString& name, int decimals, double maximum) {
    auto* field = new NumberEdit(decimals, 0, maximum, parent);
    field->setObjectName(name);
    // The width is measured from nine digits, a comma and two decimals, the longest amount the
    // cost fields take (999999999,99), plus 16 pixels. The narrower fields get the same width, so
    // the column lines up.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000000,00")) + 16);
    return field;
}

void PricingPromptRow(TVEK3OK& dialog, int row, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, dialog.PanelForm);
    label->setBuddy(field);
    dialog.PanelLayout()->addWidget(label, row, 0);
    dialog.PanelLayout()->addWidget(field, row, 1);
}

} // namespace

TUIP3Hintaval::TUIP3Hintaval(QWidget* owner, int basis) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Hintaval"));
    setWindowTitle(QStringLiteral("Valitse hinta"));
    RGKaythint = new QGroupBox(QStringLiteral("Mistä hinta lasketaan"), PanelForm);
    RGKaythint->setObjectName(QStringLiteral("RGKaythint"));
    auto* layout = new QVBoxLayout(RGKaythint);
    Items = new QButtonGroup(this);
    int id = 0;
    for (const char* text : {"Ostohinnasta", "Tehdashinnasta"}) {
        auto* item = new QRadioButton(QString::fromUtf8(text), RGKaythint);
        item->setObjectName(QStringLiteral("RGKaythint%1").arg(id));
        Items->addButton(item, id++);
        layout->addWidget(item);
    }
    // button() returns null for an unknown id, so the basis is forced into 0..1 first: -1 selects
    // "Ostohinnasta" and 5 selects "Tehdashinnasta".
    Items->button(std::clamp(basis, 0, 1))->setChecked(true);
    PanelLayout()->addWidget(RGKaythint, 0, 0);
}

int TUIP3Hintaval::ChosenBasis() const {
    // With nothing checked checkedId is -1, which is read as basis 0, "Ostohinnasta".
    return std::max(0, Items->checkedId());
}

TUIP3Valkurssi::TUIP3Valkurssi(QWidget* owner, double rate) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Valkurssi"));
    setWindowTitle(QStringLiteral("Valuuttakurssi"));
    NumValkurssi = PricingPromptField(PanelForm, QStringLiteral("NumValkurssi"), 6, 99999.999999);
    NumValkurssi->SetValue(rate);
    SBValkurssi = new QToolButton(PanelForm);
    SBValkurssi->setObjectName(QStringLiteral("SBValkurssi"));
    SBValkurssi->setText(QStringLiteral("..."));
    // The number and its button share one widget so that both fit in the single field column; the
    // zero margins keep the number level with its label.
    auto* field = new QWidget(PanelForm);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NumValkurssi);
    row->addWidget(SBValkurssi);
    auto* label = new QLabel(QStringLiteral("Anna valuuttakurssi"), PanelForm);
    label->setObjectName(QStringLiteral("LblValkurssi"));
    label->setBuddy(NumValkurssi);
    PanelLayout()->addWidget(label, 0, 0);
    PanelLayout()->addWidget(field, 0, 1);
    connect(SBValkurssi, &QToolButton::clicked, this, [this] { MenuF5Click(); });
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    NumValkurssi->setFocus();
}

TUIP3Valkurssi::~TUIP3Valkurssi() = default;

double TUIP3Valkurssi::Rate() const {
    return NumValkurssi->Value();
}

void TUIP3Valkurssi::MenuF5Click() {
    ShowPicker(pickers_, ListWindowId::TUIL4Valuutta, [this] { return CreateCurrencyPicker(this, QString()); });
}

// Codes of other pickers are ignored. The row is read before ChildClosed, because that releases
// the picker it comes from.
void TUIP3Valkurssi::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Valuutta)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    // The cast gives null both when no row was read and when the row is of another type; the rate
    // already in the field then stays as it was.
    if (const auto* currency = dynamic_cast<const DO3Valuutta*>(picked.get()))
        NumValkurssi->SetValue(PickedCurrencyRate(*currency));
    ChildClosed(pickCode);
}

void TUIP3Valkurssi::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Valuutta)
        pickers_.Release(windowId);
}

TUIP3Saapkust::TUIP3Saapkust(QWidget* owner, double total) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Saapkust"));
    setWindowTitle(QStringLiteral("Lisäkustannukset"));
    NumHintyht = PricingPromptField(PanelForm, QStringLiteral("NumHintyht"), 2, 999999999.99);
    NumHintyht->SetValue(total);
    // The total is shown only for reference: it cannot be edited, and without a focus policy Tab
    // and clicks pass it by, so typing starts in the additional costs.
    NumHintyht->setReadOnly(true);
    NumHintyht->setFocusPolicy(Qt::NoFocus);
    NumLisakust = PricingPromptField(PanelForm, QStringLiteral("NumLisakust"), 2, 999999999.99);
    // One decimal with a maximum of 99.9, so a rate such as 25.5 can be entered but 100 cannot.
    NumAlvpros = PricingPromptField(PanelForm, QStringLiteral("NumAlvpros"), 1, 99.9);
    PricingPromptRow(*this, 0, QStringLiteral("Hinnat yhteensä"), NumHintyht);
    PricingPromptRow(*this, 1, QStringLiteral("Lisäkustannukset"), NumLisakust);
    PricingPromptRow(*this, 2, QStringLiteral("Lisäkust. alv %"), NumAlvpros);
    NumLisakust->setFocus();
}

} // namespace orvel
