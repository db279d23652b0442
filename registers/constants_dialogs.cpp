/*
 * Two dialogs that edit number settings: one for percentages, money limits and day counts, the
 * other for voucher series. Each constructor builds its fields, loads one settings group and then
 * calls Start(); SaveSettings stores that same group. SettingsToControls and ControlsToSettings
 * mirror each other over the shared settings object, so a new field needs a line in both. Money is
 * shown in euros but kept multiplied by FimPerEur, so those fields are converted in each
 * direction.
 */
#include "registers/constants_dialogs.h"

#include "core/money.h"
#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "registers/settings_form.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace orvel {

namespace {

using namespace settings_form;

// Giving the page to the constructor installs the layout on it, so the page must not have a layout
// already. The growth policy keeps the number fields at their natural width instead of stretching
// them across the page.
QFormLayout* FirstPageForm(QWidget* page) {
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

} // namespace

// ---------------------------------------------------------------- constants

TUIA4Vakiot::TUIA4Vakiot(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Vakiotekijät"), true) {
    QFormLayout* form = FirstPageForm(TabSivu1);
    NumAlvpros = AddDecimal(form, QStringLiteral("Alv %"), QStringLiteral("NumAlvpros"), 0, 100, 1);
    NumViivkorko = AddDecimal(form, QStringLiteral("Viivästyskorko %"), QStringLiteral("NumViivkorko"), 0, 100, 1);
    NumKuljvak = AddDecimal(form, QStringLiteral("Kuljetusvakuutus %"), QStringLiteral("NumKuljvak"), 0, 100, 2);
    NumKateraja = AddDecimal(form, QStringLiteral("Kateraja %"), QStringLiteral("NumKateraja"), 0, 100, 1);
    NumPienlaskuraja =
        AddDecimal(form, QStringLiteral("Pienlaskutusraja Eur"), QStringLiteral("NumPienlaskuraja"), 0, 9999999.99, 2);
    NumPienlaskulisa =
        AddDecimal(form, QStringLiteral("Pienlaskutuslisä Eur"), QStringLiteral("NumPienlaskulisa"), 0, 9999999.99, 2);
    NumHuomlisa =
        AddDecimal(form, QStringLiteral("Huomautusmaksu Eur"), QStringLiteral("NumHuomlisa"), 0, 9999999.99, 2);
    NumHuomaika = AddInt(form, QStringLiteral("Huomautusaika pv"), QStringLiteral("NumHuomaika"), 0, 9999);
    NumEnnakkopv = AddInt(form, QStringLiteral("Ennakkopäiviä"), QStringLiteral("NumEnnakkopv"), 0, 9999);
    NumSallviive = AddInt(form, QStringLiteral("Sall. maksuviive pv"), QStringLiteral("NumSallviive"), 0, 9999);
    NumVarauspv = AddInt(form, QStringLiteral("Varauksiin huom. pv"), QStringLiteral("NumVarauspv"), 0, 9999);
    // Loading comes before Start() and after the fields are made, since the overrides below need
    // both.
    LoadSettingsGroup(SettingsGroup::ConstantSettings);
    Start();
}

// Users of level 0 or 1 may edit; from level 2 up the dialog is for viewing.
void TUIA4Vakiot::InitControls() {
    if (UserLevel() < 2) {
        NumAlvpros->setFocus();
        return;
    }
    // QAbstractSpinBox is the common base of the whole-number and decimal fields, so one search
    // finds both kinds, and a field added to this page later is covered too.
    for (QAbstractSpinBox* field : TabSivu1->findChildren<QAbstractSpinBox*>())
        field->setEnabled(false);
    // A disabled field can't hold the focus, so it goes to a button instead.
    BtnSulje->setFocus();
}

void TUIA4Vakiot::SettingsToControls() {
    const SettingsValues& s = Settings();
    NumAlvpros->setValue(s.DefaultVatPercent);
    NumViivkorko->setValue(s.PenaltyInterestPercent);
    NumKuljvak->setValue(s.TransportInsurancePercent);
    NumKateraja->setValue(s.MarginLimitPercent);
    // The stored amount is divided by FimPerEur and rounded to cents. Taking 5.94573 as the rate,
    // a stored 594.57 gives 99.9995 and shows as 100.00.
    NumPienlaskuraja->setValue(RoundHalfAway(s.SmallInvoiceLimit / FimPerEur, 2));
    NumPienlaskulisa->setValue(RoundHalfAway(s.SmallInvoiceSurcharge / FimPerEur, 2));
    NumHuomlisa->setValue(RoundHalfAway(s.ReminderFee / FimPerEur, 2));
    NumHuomaika->setValue(s.ReminderDays);
    NumEnnakkopv->setValue(s.AdvanceDays);
    NumSallviive->setValue(s.AllowedPaymentDelayDays);
    NumVarauspv->setValue(s.ReservationNoticeDays);
}

bool TUIA4Vakiot::IsModified() {
    return Changed || ControlsDiffer();
}

bool TUIA4Vakiot::ValidateFields() {
    return true;
}

// Puts the field values into the settings in memory; SaveSettings stores them.
void TUIA4Vakiot::ControlsToSettings() {
    SettingsValues& s = Settings();
    s.DefaultVatPercent = NumAlvpros->value();
    s.PenaltyInterestPercent = NumViivkorko->value();
    s.TransportInsurancePercent = NumKuljvak->value();
    s.MarginLimitPercent = NumKateraja->value();
    // The reverse of the division in SettingsToControls. At a rate of 5.94573, 100.00 becomes
    // 594.573 and is kept as 594.57. Rounding the stored amount to two decimals shifts it by less
    // than a tenth of a cent in euros, so the same cents come back on the next load.
    s.SmallInvoiceLimit = RoundHalfAway(NumPienlaskuraja->value() * FimPerEur, 2);
    s.SmallInvoiceSurcharge = RoundHalfAway(NumPienlaskulisa->value() * FimPerEur, 2);
    s.ReminderFee = RoundHalfAway(NumHuomlisa->value() * FimPerEur, 2);
    // The day fields are set up with 0 to 9999, well within 16 bits, so these casts lose nothing.
    // A wider range would have to stay at or below 32767.
    s.ReminderDays = static_cast<std::int16_t>(NumHuomaika->value());
    s.AdvanceDays = static_cast<std::int16_t>(NumEnnakkopv->value());
    s.AllowedPaymentDelayDays = static_cast<std::int16_t>(NumSallviive->value());
    s.ReservationNoticeDays = static_cast<std::int16_t>(NumVarauspv->value());
}

int TUIA4Vakiot::SaveSettings() {
    return SaveSettingsGroup(SettingsGroup::ConstantSettings);
}

// ---------------------------------------------------------------- voucher series

TUIA4Tositesar::TUIA4Tositesar(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Tositesarjat"), true) {
    QFormLayout* form = FirstPageForm(TabSivu1);
    NumMyyntilasku = AddInt(form, QStringLiteral("Myyntilaskut"), QStringLiteral("NumMyyntilasku"), 0, 99);
    NumMyyntiresko = AddInt(form, QStringLiteral("Myyntireskontra"), QStringLiteral("NumMyyntiresko"), 0, 99);
    NumOstolasku = AddInt(form, QStringLiteral("Ostolaskut"), QStringLiteral("NumOstolasku"), 0, 99);
    NumOstoresko = AddInt(form, QStringLiteral("Ostoreskontra"), QStringLiteral("NumOstoresko"), 0, 99);
    NumKassakirja = AddInt(form, QStringLiteral("Kassakirja"), QStringLiteral("NumKassakirja"), 0, 99);
    // Must name the group that SaveSettings stores; otherwise the dialog would show one set of
    // values and save another.
    LoadSettingsGroup(SettingsGroup::VoucherSeriesSettings);
    Start();
}

void TUIA4Tositesar::InitControls() {
    NumMyyntilasku->setFocus();
}

// A spin box pulls a value outside its range to the nearest limit, so a stored series of 120 would
// show as 99.
void TUIA4Tositesar::SettingsToControls() {
    const SettingsValues& s = Settings();
    NumMyyntilasku->setValue(s.SalesInvoiceVoucherSeries);
    NumMyyntiresko->setValue(s.SalesLedgerVoucherSeries);
    NumOstolasku->setValue(s.PurchaseInvoiceVoucherSeries);
    NumOstoresko->setValue(s.PurchaseLedgerVoucherSeries);
    NumKassakirja->setValue(s.CashBookVoucherSeries);
}

bool TUIA4Tositesar::IsModified() {
    return Changed || ControlsDiffer();
}

bool TUIA4Tositesar::ValidateFields() {
    return true;
}

// The series fields run from 0 to 99, so the 16-bit casts keep each value unchanged.
void TUIA4Tositesar::ControlsToSettings() {
    SettingsValues& s = Settings();
    s.SalesInvoiceVoucherSeries = static_cast<std::int16_t>(NumMyyntilasku->value());
    s.SalesLedgerVoucherSeries = static_cast<std::int16_t>(NumMyyntiresko->value());
    s.PurchaseInvoiceVoucherSeries = static_cast<std::int16_t>(NumOstolasku->value());
    s.PurchaseLedgerVoucherSeries = static_cast<std::int16_t>(NumOstoresko->value());
    s.CashBookVoucherSeries = static_cast<std::int16_t>(NumKassakirja->value());
}

int TUIA4Tositesar::SaveSettings() {
    return SaveSettingsGroup(SettingsGroup::VoucherSeriesSettings);
}

} // namespace orvel
