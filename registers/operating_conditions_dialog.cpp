/*
 * Edits the operating conditions on a set of tabs that the constructor builds by hand. Check boxes
 * go into checks_ with a pointer to their setting and are copied in a loop, while number fields,
 * radio groups, texts and the date are copied one by one in SettingsToControls and
 * ControlsToSettings. Radio groups are stored as the index of the chosen item, so the order of
 * their items is part of the stored data. SaveSettings works from the shared settings and needs
 * ControlsToSettings to have run before it.
 */
#include "registers/operating_conditions_dialog.h"

#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "platform/ui/date_edit.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

namespace {

using namespace settings_form;
using S = SettingsValues;

// Day numbers count from 30 December 1899.
const QDate kDayZero(1899, 12, 30);

// With a null page it creates one and adds it as the last tab; with an existing page, as for
// TabSivu1, it only changes the text of the tab that holds it. The returned layout is installed on
// the page, so it must be called once per page.
QVBoxLayout* Page(QTabWidget* pages, QWidget* page, const QString& caption, const QString& name) {
    if (page == nullptr) {
        page = new QWidget(pages);
        pages->addTab(page, caption);
    } else {
        pages->setTabText(pages->indexOf(page), caption);
    }
    page->setObjectName(name);
    return new QVBoxLayout(page);
}

// Keeps the fields at their natural width instead of stretching them across the tab. The form is
// placed below whatever the page layout already holds.
QFormLayout* Form(QVBoxLayout* page) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    page->addLayout(form);
    return form;
}

} // namespace

TUIA4Toiminehto::TUIA4Toiminehto(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Toimintaehdot"), false) {
    // Creates the box and enters it in checks_ in one step. A box made without this helper would
    // be missed by both copy loops and would need its own lines there. The returned pointer goes
    // to a named member so that single boxes can be reached, as InitControls does.
    auto check = [this](QLayout* into, const char* caption, const char* name, bool S::*setting) {
        QCheckBox* box = AddCheck(into, QString::fromUtf8(caption), QString::fromLatin1(name));
        checks_.emplace_back(box, setting);
        return box;
    };

    QVBoxLayout* page = Page(PageControl, TabSivu1, QStringLiteral("Asiakassivu"), QStringLiteral("TabSivu1"));
    // box points to the group being filled and is set again for each new group, so the check calls
    // that follow a group belong to it.
    QLayout* box = AddCheckBox(page, QStringLiteral("Tarkistukset"));
    CBAsiaksaldTark = check(box, "Asiakkaan saldon tarkistus", "CBAsiaksaldTark", &S::CheckCustomerBalance);
    box = AddCheckBox(page, QStringLiteral("Näyttöehdot"));
    CBMaksehtoAuto = check(box, "Maksuehdot näyttöön automaattisesti", "CBMaksehtoAuto", &S::AutoShowPaymentTerms);
    CBToimehtoAuto = check(box, "Toimitusehdot näyttöön automaattisesti", "CBToimehtoAuto", &S::AutoShowDeliveryTerms);
    CBToimtapaAuto =
        check(box, "Toimitustavat näyttöön automaattisesti", "CBToimtapaAuto", &S::AutoShowDeliveryMethods);
    CBKysykasitAuto = check(box, "Kysytään käsittelijää automaattisesti", "CBKysykasitAuto", &S::AutoAskHandler);
    CBKysyMyyjaAuto = check(box, "Kysytään myyjää automaattisesti", "CBKysyMyyjaAuto", &S::AutoAskSalesperson);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Laskennat"), QStringLiteral("TabLaskennat"));
    box = AddCheckBox(page, QStringLiteral("Laskennat"));
    CBKaytaPenPyor = check(box, "Käytetään sentin pyöristystä", "CBKaytaPenPyor", &S::UseCentRounding);
    CBLaskKeskHinta =
        check(box, "Lasketaanko keskihinta saapumisen yhteydessä", "CBLaskKeskHinta", &S::UpdateAveragePriceOnArrival);
    CBLisAlvToimKulu = check(box, "Lisätäänkö toimituskuluihin alv", "CBLisAlvToimKulu", &S::VatOnDeliveryCosts);
    CBLisaaKiermaksuHintaan =
        check(box, "Lisätäänkö kierrätysmaksu myyntihintaan", "CBLisaaKiermaksuHintaan", &S::RecyclingFeeInPrice);
    CBTilattuMaara =
        check(box, "Huomioidaanko tilattu määrä tilauslistalla", "CBTilattuMaara", &S::CountOrderedQuantity);
    QFormLayout* form = Form(page);
    NumMyyndesim =
        AddInt(form, QStringLiteral("Myynnin hintadesimaalien määrä"), QStringLiteral("NumMyyndesim"), 0, 999);
    NumOstodesim =
        AddInt(form, QStringLiteral("Ostojen hintadesimaalien määrä"), QStringLiteral("NumOstodesim"), 0, 999);
    NumKassadesim =
        AddInt(form, QStringLiteral("Kassamyynnin määrädesimaalien määrä"), QStringLiteral("NumKassadesim"), 0, 999);
    // The field is hidden but still filled by SettingsToControls. ControlsToSettings does not read
    // it, so CashQuantityDecimals keeps its stored value through a save.
    NumKassadesim->setVisible(false);
    // The form made the caption itself, so it has to be looked up through the field; left visible,
    // it would stand alone on the row.
    if (QWidget* label = form->labelForField(NumKassadesim))
        label->setVisible(false);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Laskupäivä"), QStringLiteral("TabLaskupaiva"));
    RGLaskupaiva = AddRadio(page, QStringLiteral("Laskupäivä"), QStringLiteral("RGLaskupaiva"),
                            {QStringLiteral("Kuluvasta päivästä"), QStringLiteral("Toimituspäivästä")});
    RGLahetepaiva = AddRadio(page, QStringLiteral("Lähetepäivä"), QStringLiteral("RGLahetepaiva"),
                             {QStringLiteral("Lähetepäivästä"), QStringLiteral("Toimituspäivästä")});
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Pankkiviite"), QStringLiteral("TabPankkiviite"));
    // ReferenceMode holds the position in this list, from 0 for "Laskunumero" to 6 for "Ei
    // viitelaskentaa". Inserting or moving an item would change the meaning of numbers already
    // stored.
    RGPankkiviite =
        AddRadio(page, QStringLiteral("Pankkiviitteen laskentaperusta"), QStringLiteral("RGPankkiviite"),
                 {QStringLiteral("Laskunumero"), QStringLiteral("Asiakas- ja laskunumero"),
                  QStringLiteral("Myyntitilausnumero"), QStringLiteral("OP-Pohjola"), QStringLiteral("Nordea Rahoitus"),
                  QStringLiteral("Handelsbanken"), QStringLiteral("Ei viitelaskentaa")},
                 2);
    form = Form(page);
    // These limits go up to 999999, beyond what 16 bits hold, so ControlsToSettings stores them
    // without the narrowing used for the other numbers.
    NumKtlala = AddInt(form, QStringLiteral("Ktl alaraja"), QStringLiteral("NumKtlala"), 0, 999999);
    NumKtlyla = AddInt(form, QStringLiteral("Ktl yläraja"), QStringLiteral("NumKtlyla"), 0, 999999);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Rivikeräily"), QStringLiteral("TabRivikeraily"));
    // Five items with indexes 0 to 4. In patient mode the end of the constructor changes the text
    // of index 4 and adds index 5, so an item inserted here would shift the one it renames.
    RGRivikeraily =
        AddRadio(page, QStringLiteral("Rivikeräily laskuja yhdistettäessä"), QStringLiteral("RGRivikeraily"),
                 {QStringLiteral("Tuotteet eriteltynä"), QStringLiteral("Lähetetiedot ja tuoterivit"),
                  QStringLiteral("Lähetetiedot, toimitusosoite ja tuoterivit"),
                  QStringLiteral("Tilausnumero, toimitusosoite ja tuoterivit"),
                  QStringLiteral("Toimituspäivä, toimitusos. ja tuoterivit")});
    form = Form(page);
    EditRivkerteksti = AddText(form, QStringLiteral("Toim.päivä teksti"), QStringLiteral("EditRivkerteksti"), 30);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Tiliöinti"), QStringLiteral("TabTiliointi"));
    // SalesAccountCount holds the index and not a number of accounts: 0 is one sales account, 1 is
    // several.
    RGMyyntitili = AddRadio(page, QStringLiteral("Myyntitilien määrä"), QStringLiteral("RGMyyntitili"),
                            {QStringLiteral("Yksi myyntitili"), QStringLiteral("Useampi myyntitili")});
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Tuoterivi"), QStringLiteral("TabTuoterivi"));
    box = AddCheckBox(page, QStringLiteral("Myyntirivi asetukset"));
    CBKysyMyynJalktoimAuto = check(box, "Kysytään jälkitoimitusta automaattisesti myyntirivillä",
                                   "CBKysyMyynJalktoimAuto", &S::AutoAskSalesBackorder);
    CBRyhmIkkuNaytAuto =
        check(box, "Ryhmäikkuna näyttöön automaattisesti", "CBRyhmIkkuNaytAuto", &S::AutoShowGroupWindow);
    CBVaraSaldTark = check(box, "Varastosaldon tarkistus", "CBVaraSaldTark", &S::CheckStockBalance);
    CBEiAlenNaky = check(box, "Ei alennusta näkyviin", "CBEiAlenNaky", &S::HideDiscounts);
    CBKysyOstoJalktoimAuto = check(box, "Kysytään jälkitoimitusta automaattisesti ostorivillä",
                                   "CBKysyOstoJalktoimAuto", &S::AutoAskPurchaseBackorder);
    // ProductRowSearchMode is the index here, from 0 for group and product number to 3 for the bar
    // code.
    RGTuotriviHaku =
        AddRadio(page, QStringLiteral("Tuotetietojen hakeminen tuoteriville"), QStringLiteral("RGTuotriviHaku"),
                 {QStringLiteral("Ryhmä + tuotenumero"), QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenimi"),
                  QStringLiteral("Viivakoodi")},
                 2);
    box = AddCheckBox(page, QStringLiteral("Ostorivin asetukset"));
    CBTehdashintaUse = check(box, "Käytä aina tuotekortin  tehdashintaa ostohintana", "CBTehdashintaUse",
                             &S::UseFactoryPriceAsPurchasePrice);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Varmuuskopio"), QStringLiteral("TabVarmuuskopio"));
    form = Form(page);
    NumVarkopvali = AddInt(form, QStringLiteral("Varmuuskopiontiväli"), QStringLiteral("NumVarkopvali"), 0, 999);
    // Created without a parent; adding it to the form makes the page its owner.
    DateViimvarkoppaiva = new DateEdit;
    DateViimvarkoppaiva->setObjectName(QStringLiteral("DateViimvarkoppaiva"));
    form->addRow(QStringLiteral("Viimeinen varmuuskopionti"), DateViimvarkoppaiva);
    box = AddCheckBox(page, QStringLiteral("Muistuta varmuuskopiosta"));
    CBMuisVarkop = check(box, "Muistuta varmuuskopiosta", "CBMuisVarkop", &S::RemindBackup);
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Viivakoodi"), QStringLiteral("TabViivakoodi"));
    // BarcodeKind is the index: 0 for EAN 8, 1 for EAN 13 and 2 for code 128.
    RGViivakoodi = AddRadio(
        page, QStringLiteral("Käytettävä viivakoodi"), QStringLiteral("RGViivakoodi"),
        {QStringLiteral("Viivakoodi EAN 8"), QStringLiteral("Viivakoodi EAN 13"), QStringLiteral("Viivakoodi 128")});
    page->addStretch();

    page = Page(PageControl, nullptr, QStringLiteral("Muut toimintaehdot"), QStringLiteral("TabMuut"));
    box = AddCheckBox(page, QStringLiteral("Muut ehdot"));
    CBOnkoEntTab = check(box, "Onko Enter = Tab ikkunoissa", "CBOnkoEntTab", &S::EnterActsAsTab);
    CBKaytRajoitus = check(box, "Käyttäjärajoitukset käytössä", "CBKaytRajoitus", &S::UserRestrictionsOn);
    CBKysyTuotAkkAuto =
        check(box, "Kysytään tuotteen aakkostusta automaattisesti", "CBKysyTuotAkkAuto", &S::AutoAskProductSorting);
    CBIlmAsiaSopiHinta = check(box, "Ilmoitus asiakkaan sopimushinnasta automaattisesti", "CBIlmAsiaSopiHinta",
                               &S::AutoNotifyContractPrice);
    CBHaeMyynlista =
        check(box, "Hae asiakasnumerolla myyntilistoilla", "CBHaeMyynlista", &S::SearchByCustomerNoInLists);
    CBTaltLasklupa =
        check(box, "Uusi tilaus taltioidaan laskutuslupaan", "CBTaltLasklupa", &S::SaveNewOrderToInvoicing);
    form = Form(page);
    NumTuotenumpit = AddInt(form, QStringLiteral("Tuotenumeron pituus"), QStringLiteral("NumTuotenumpit"), 12, 24);
    // The length can be seen here but not changed, and ControlsToSettings does not write it back.
    NumTuotenumpit->setEnabled(false);
    page->addStretch();

    LoadSettingsGroup(SettingsGroup::OperatingConditions);
    // The item texts and the extra item must be in place before the controls are filled, or a
    // stored RowPickingMode of 5 would have no item to select. Without patient mode the list ends
    // at index 4.
    if (Settings().PatientMode) {
        RGRivikeraily->SetItemText(4, QStringLiteral("Potilas, työ ja loppusumma"));
        RGRivikeraily->AddItem(QStringLiteral("Asiakas, potilas, työ ja loppusumma"));
    }
    Start();
}

// A disabled box still takes part in both copy loops, so for other user levels the stored
// restriction flag passes through a save unchanged.
void TUIA4Toiminehto::InitControls() {
    // Only the main user may switch user restrictions off (or on): otherwise a
    // lower level could make every user level 0 at the next start.
    CBKaytRajoitus->setEnabled(UserLevel() == 0);
    CBMaksehtoAuto->setFocus();
}

void TUIA4Toiminehto::SettingsToControls() {
    const SettingsValues& s = Settings();
    // Covers the check boxes of every tab; the lines after it handle the controls that are not in
    // checks_.
    for (const auto& [box, setting] : checks_)
        box->setChecked(s.*setting);
    NumMyyndesim->setValue(s.SalesPriceDecimals);
    NumOstodesim->setValue(s.PurchasePriceDecimals);
    NumKassadesim->setValue(s.CashQuantityDecimals);
    RGLaskupaiva->SetItemIndex(s.InvoiceDateMode);
    RGLahetepaiva->SetItemIndex(s.DeliveryNoteDateMode);
    RGPankkiviite->SetItemIndex(s.ReferenceMode);
    NumKtlala->setValue(s.ReferenceFileLowLimit);
    NumKtlyla->setValue(s.ReferenceFileHighLimit);
    RGRivikeraily->SetItemIndex(s.RowPickingMode);
    EditRivkerteksti->setText(s.RowPickingText);
    RGMyyntitili->SetItemIndex(s.SalesAccountCount);
    RGTuotriviHaku->SetItemIndex(s.ProductRowSearchMode);
    NumVarkopvali->setValue(s.BackupIntervalDays);
    // A stored 2 is shown as 1 January 1900 and 45292 as 1 January 2024. Zero or less means that
    // no backup date is known, and the field is given an invalid date, that is, none.
    DateViimvarkoppaiva->SetDate(s.LastBackupDate > 0 ? kDayZero.addDays(s.LastBackupDate) : QDate());
    RGViivakoodi->SetItemIndex(s.BarcodeKind);
    NumTuotenumpit->setValue(s.ProductNumberLength);
}

bool TUIA4Toiminehto::IsModified() {
    return Changed || ControlsDiffer();
}

// There is nothing to refuse: the choices come from fixed lists, and ControlsToSettings turns a
// missing choice or date into 0.
bool TUIA4Toiminehto::ValidateFields() {
    return true;
}

void TUIA4Toiminehto::ControlsToSettings() {
    SettingsValues& s = Settings();
    // The reverse of the loop in SettingsToControls, over the same pairs. CashQuantityDecimals and
    // ProductNumberLength are left out of this method, so a save does not alter them.
    for (const auto& [box, setting] : checks_)
        s.*setting = box->isChecked();
    // A group with nothing chosen gives a negative index, which is raised to 0, so the first item
    // is stored: -1 becomes 0, while 3 stays 3.
    auto choice = [](const TRadioGroup* group) { return static_cast<std::int16_t>(std::max(0, group->ItemIndex())); };
    // The field ends at 999, so the cast to 16 bits loses nothing; the same holds for the purchase
    // decimals and the backup interval.
    s.SalesPriceDecimals = static_cast<std::int16_t>(NumMyyndesim->value());
    s.PurchasePriceDecimals = static_cast<std::int16_t>(NumOstodesim->value());
    s.InvoiceDateMode = choice(RGLaskupaiva);
    s.DeliveryNoteDateMode = choice(RGLahetepaiva);
    s.ReferenceMode = choice(RGPankkiviite);
    s.ReferenceFileLowLimit = NumKtlala->value();
    s.ReferenceFileHighLimit = NumKtlyla->value();
    s.RowPickingMode = choice(RGRivikeraily);
    s.RowPickingText = EditRivkerteksti->text();
    s.SalesAccountCount = choice(RGMyyntitili);
    s.ProductRowSearchMode = choice(RGTuotriviHaku);
    s.BackupIntervalDays = static_cast<std::int16_t>(NumVarkopvali->value());
    const QDate backup = DateViimvarkoppaiva->Date();
    // The inverse of the conversion in SettingsToControls: 1 January 1900 lies two days after day
    // zero and is stored as 2. An empty date is stored as 0, which is shown as empty again the
    // next time.
    s.LastBackupDate = backup.isValid() ? static_cast<std::int32_t>(kDayZero.daysTo(backup)) : 0;
    s.BarcodeKind = choice(RGViivakoodi);
}

// The result goes back to the caller unchanged.
int TUIA4Toiminehto::SaveSettings() {
    return SaveIniThenGroups({SettingsGroup::OperatingConditions});
}

} // namespace orvel
