/*
 * Small dialogs of the offer editor: a row's cost price, the offer's totals, its currency terms
 * and the choice of what to print. The two that edit hold a reference to the caller's object and
 * write to it only when closed with OK, so that object must outlive the dialog. The currency
 * dialog works on its own copy of the currency, which a typed code or a picked row replaces, and
 * hands it over at the end. The print dialog changes nothing outside itself and just records the
 * choice.
 */
#include "sales_windows/offer_editor/offer_dialogs.h"

#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/registers/register_lookups.h"
#include "data/sales/offer_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/form_controls.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Cost prices and totals: "##########.##".
constexpr int kOfferDialogDigits = 10;

} // namespace

TUIP3Tarjousostohinta::TUIP3Tarjousostohinta(QWidget* owner, DO3Myyntirivi& row) : TVEK3OK(owner), row_(row) {
    setObjectName(QStringLiteral("TUIP3Tarjousostohinta"));
    setWindowTitle(QStringLiteral("Ostohinta"));
    const int decimals = Settings().PurchasePriceDecimals;
    NumOstohinta = MakeNumberField(PanelForm, QStringLiteral("NumOstohinta"), kOfferDialogDigits, decimals);
    // The number of decimals is a setting. With two, the field stays as MakeNumberField built it;
    // any other number gets a mask that makes the decimals optional.
    if (decimals != 2)
        SetPictureMask(NumOstohinta, MakeOptionalDecimalsMask(decimals));
    AddDialogField(this, NumOstohinta, QStringLiteral("Ostohinta"));
    NumOstohinta->SetValue(row.KATEHINTA);
    NumOstohinta->setFocus();
}

// Both OK and Cancel close the dialog through here, so the result has to be tested before the row
// is changed. The price is written before the base call, so the row is up to date once the dialog
// reports that it has finished.
void TUIP3Tarjousostohinta::done(int result) {
    if (result == kModalResultOk)
        row_.KATEHINTA = NumOstohinta->Value();
    TVEK3OK::done(result);
}

// Takes its figures from the offer while it is being built and keeps no reference to it, so later
// changes in the offer do not show.
TUIP3Tarjoussumm::TUIP3Tarjoussumm(QWidget* owner, const DO3Tarjous& offer) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Tarjoussumm"));
    setWindowTitle(QStringLiteral("Summatiedot"));
    EditValuutta = MakeViewField(PanelForm, QStringLiteral("EditValuutta"), 3);
    NumAlvosuus = MakeNumberField(PanelForm, QStringLiteral("NumAlvosuus"), kOfferDialogDigits, 2);
    NumVeroton = MakeNumberField(PanelForm, QStringLiteral("NumVeroton"), kOfferDialogDigits, 2);
    NumYhteensa = MakeNumberField(PanelForm, QStringLiteral("NumYhteensa"), kOfferDialogDigits, 2);
    AddDialogField(this, EditValuutta, QStringLiteral("Valuutta"));
    AddDialogField(this, NumAlvosuus, QStringLiteral("Alv osuus"));
    AddDialogField(this, NumVeroton, QStringLiteral("Tarjous alv:tön osuus"));
    AddDialogField(this, NumYhteensa, QStringLiteral("Tarjous yhteensä"));
    for (NumberEdit* field : {NumAlvosuus, NumVeroton, NumYhteensa})
        field->setReadOnly(true);
    EditValuutta->setText(offer.Currency != nullptr ? offer.Currency->VALUUTTATUNNUS : QString());
    NumAlvosuus->SetValue(offer.ALVSUMMA);
    NumVeroton->SetValue(offer.VEROTONSUMMA);
    NumYhteensa->SetValue(offer.TARJOUSYHT);
    ButtonOk->setFocus();
}

TUIP3Tarjousvaluutta::TUIP3Tarjousvaluutta(QWidget* owner, DO3Tarjous& offer) : TVEK3OK(owner), offer_(offer) {
    setObjectName(QStringLiteral("TUIP3Tarjousvaluutta"));
    setWindowTitle(QStringLiteral("Valuuttatiedot"));
    EditValuutta = MakeTextField(PanelForm, QStringLiteral("EditValuutta"), 3, QStringLiteral("!"));
    SBValuutta = new QToolButton(PanelForm);
    SBValuutta->setObjectName(QStringLiteral("SBValuutta"));
    SBValuutta->setText(QStringLiteral("..."));
    // A click on the button must not take the focus from the code field. Otherwise the focus-out
    // would run EditValuuttaExit, with its own lookup, before the click was handled.
    SBValuutta->setFocusPolicy(Qt::NoFocus);
    NumKurssi = MakeNumberField(PanelForm, QStringLiteral("NumKurssi"), 6, 6, false);
    NumVaihteluraja = MakeNumberField(PanelForm, QStringLiteral("NumVaihteluraja"), 3, 2);
    NumHyvitys = MakeNumberField(PanelForm, QStringLiteral("NumHyvitys"), 3, 2);
    auto* code = new QWidget(PanelForm);
    auto* codeRow = new QHBoxLayout(code);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(EditValuutta);
    codeRow->addWidget(SBValuutta);
    codeRow->addStretch();
    AddDialogField(this, code, QStringLiteral("Valuuttakoodi"));
    AddDialogField(this, NumKurssi, QStringLiteral("Tarjouskurssi"));
    AddDialogField(this, NumVaihteluraja, QStringLiteral("Vaihteluraja %"));
    AddDialogField(this, NumHyvitys, QStringLiteral("Hyvitysosuus %"));

    // The dialog edits a copy, so that Cancel leaves the offer's currency as it was. currency_
    // stays null when the offer has none or its code is empty, and null stands for the home
    // currency throughout this class.
    if (offer.Currency != nullptr && !offer.Currency->VALUUTTATUNNUS.isEmpty()) {
        currency_ = std::make_unique<DO3Valuutta>();
        currency_->Assign(offer.Currency.get());
    }
    EditValuutta->setText(currency_ != nullptr ? currency_->VALUUTTATUNNUS : QString());
    NumKurssi->SetValue(offer.VALKURSSI);
    NumVaihteluraja->SetValue(offer.VAIHTELURAJA);
    NumHyvitys->SetValue(offer.HYVITYSPROS);
    EditValuutta->installEventFilter(this);
    connect(SBValuutta, &QToolButton::clicked, this, [this] { SBValuuttaClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] {
        // F5 opens the picker only from the code field; in the number fields it does nothing here.
        if (focusWidget() == EditValuutta)
            SBValuuttaClick();
    });
    // The starting point for EditValuuttaExit: leaving the field with this same text causes no
    // lookup and keeps the offer's own rate.
    codeOnEnter_ = EditValuutta->text();
    EditValuutta->setFocus();
}

// The fields are child widgets, deleted by the QWidget base after this class's members are gone.
// They are detached first, so that no late signal or focus event is handled here.
TUIP3Tarjousvaluutta::~TUIP3Tarjousvaluutta() {
    DisconnectFields(this);
    EditValuutta->removeEventFilter(this);
}

// Remembers the code when the field is entered and acts on it when the field is left. The events
// are only observed and still go on to the base class.
bool TUIP3Tarjousvaluutta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditValuutta) {
        if (event->type() == QEvent::FocusIn)
            codeOnEnter_ = EditValuutta->text();
        else if (event->type() == QEvent::FocusOut)
            EditValuuttaExit();
    }
    return TVEK3OK::eventFilter(watched, event);
}

// Used both for a typed code and for a picked row. The currency's own rate replaces whatever was
// in the rate field.
void TUIP3Tarjousvaluutta::TakeCurrency(const DO3Valuutta& currency) {
    if (currency_ == nullptr)
        currency_ = std::make_unique<DO3Valuutta>();
    currency_->Assign(&currency);
    EditValuutta->setText(currency.VALUUTTATUNNUS);
    NumKurssi->SetValue(currency.LASKUKURSSI);
    // Marks the code as already dealt with, so leaving the field afterwards does not look it up
    // again.
    codeOnEnter_ = currency.VALUUTTATUNNUS;
}

void TUIP3Tarjousvaluutta::EditValuuttaExit() {
    const QString code = EditValuutta->text().trimmed();
    // An unchanged code ends here, which also protects a rate typed by hand: looking the currency
    // up again would overwrite it.
    if (code == codeOnEnter_.trimmed())
        return;
    // Stored before the lookup, because opening the picker can move the focus and bring control
    // back here with the same code.
    codeOnEnter_ = code;
    if (code.isEmpty()) {
        // No currency of its own: the home currency.
        currency_.reset();
        NumKurssi->SetValue(1.0);
        return;
    }
    // The code counts as found only when an object came back and its ReadResult is 0. Otherwise
    // the picker opens, so the user can choose from the list.
    if (std::unique_ptr<DO3Valuutta> currency = ReadValuuttaByCode(code, 0);
        currency != nullptr && currency->ReadResult == 0)
        TakeCurrency(*currency);
    else
        SBValuuttaClick();
}

void TUIP3Tarjousvaluutta::SBValuuttaClick() {
    // A picker that is already open is brought to the front instead of creating a second one. The
    // typed code is passed only when a new picker is made.
    QWidget* picker = pickers_.Get(ListWindowId::TUIL4Valuutta);
    if (picker == nullptr)
        picker = CreateCurrencyPicker(this, EditValuutta->text().trimmed());
    if (picker == nullptr)
        return;
    pickers_.Keep(ListWindowId::TUIL4Valuutta, picker);
    picker->show();
    picker->raise();
}

void TUIP3Tarjousvaluutta::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Valuutta)
        return;
    // The row is read before the picker is released, because it comes from the picker; the result
    // is an object of its own that outlives it.
    std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    pickers_.Release(pickCode);
    // The cast gives null both when nothing was read and when the row is of another type, and the
    // dialog then stays as it was.
    if (const auto* currency = dynamic_cast<const DO3Valuutta*>(picked.get())) {
        TakeCurrency(*currency);
        NumVaihteluraja->setFocus();
    }
}

void TUIP3Tarjousvaluutta::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Valuutta)
        pickers_.Release(windowId);
}

void TUIP3Tarjousvaluutta::done(int result) {
    if (result == kModalResultOk) {
        // Enter can accept the dialog while the cursor is still in the code field, so a code just
        // typed is handled here before the currency is passed on.
        EditValuuttaExit();
        if (currency_ != nullptr) {
            DO3Valuutta::AssignRef(offer_.Currency, currency_.get());
        } else {
            // The home currency.
            offer_.Currency.reset();
            // Without the reset above, the offer would reach this call still holding its previous
            // currency.
            DO3Valuutta::EnsureRef(offer_.Currency, true);
        }
        offer_.VALKURSSI = NumKurssi->Value();
        offer_.VAIHTELURAJA = NumVaihteluraja->Value();
        offer_.HYVITYSPROS = NumHyvitys->Value();
    }
    // Done for Cancel too, so that no picker stays open after the dialog that opened it.
    pickers_.ReleaseAll();
    TVEK3OK::done(result);
}

TUIP3TulvalTarjous::TUIP3TulvalTarjous(QWidget* owner, bool electronic) : QDialog(owner) {
    setObjectName(QStringLiteral("TUIP3TulvalTarjous"));
    setWindowTitle(QStringLiteral("Valitse tulostus"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BtnTarjous = MakeFormButton(QStringLiteral("BtnTarjous"), QStringLiteral("   &1 - Tarjous         "), this);
    BtnKohde = MakeFormButton(QStringLiteral("BtnKohde"), QStringLiteral("Esikatselu"), this);
    BtnPeruuta = MakeFormButton(QStringLiteral("BtnPeruuta"), QStringLiteral("Peruuta"), this);
    BtnTarjous->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(BtnTarjous);
    auto* row = new QHBoxLayout;
    row->addWidget(BtnKohde);
    row->addWidget(BtnPeruuta);
    column->addLayout(row);
    // 0 prints, 1 previews and 2 is the electronic form. The toggle is disabled for 2, because a
    // click would turn it into 1 and the electronic choice would be lost.
    destination_ = electronic ? 2 : 0;
    BtnKohde->setEnabled(!electronic);
    connect(BtnTarjous, &QPushButton::clicked, this, [this] {
        // Set before closing, so the caller finds it when the dialog returns. Cancel leaves it
        // untouched.
        kind_ = 1;
        done(kModalResultOk);
    });
    connect(BtnKohde, &QPushButton::clicked, this, [this] { BtnKohdeClick(); });
    connect(BtnPeruuta, &QPushButton::clicked, this, [this] { done(kModalResultCancel); });
    BtnTarjous->setFocus();
}

void TUIP3TulvalTarjous::BtnKohdeClick() {
    destination_ = destination_ == 1 ? 0 : 1;
    // The caption names what the next click selects, not the current state: while preview is on,
    // the button offers the printer.
    BtnKohde->setText(destination_ == 1 ? QStringLiteral("Tulostimelle") : QStringLiteral("Esikatselu"));
}

} // namespace orvel
