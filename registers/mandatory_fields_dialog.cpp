/*
 * Shows a page of check boxes for each card or form, where a box tells whether a field must be
 * filled. The table in Pages drives it all: the constructor turns it into tabs and boxes and
 * stores each box in flags_ beside a pointer to its setting. SettingsToControls and
 * ControlsToSettings then walk flags_ in opposite directions, so a new flag needs a row in the
 * table and no copying code.
 */
#include "registers/mandatory_fields_dialog.h"

#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "registers/settings_form.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

namespace {

using S = SettingsValues;

// One check box: caption is read as UTF-8, name as Latin-1, and setting is a pointer to member
// that picks the flag out of whichever SettingsValues object it is applied to.
struct FlagControl {
    const char* caption;
    const char* name;
    bool S::*setting;
};

// One tab with a single titled box; page is the tab's text, pageName its object name and box the
// title around the flags.
struct FlagPage {
    const char* page;
    const char* pageName;
    const char* box;
    std::vector<FlagControl> flags;
};

// Built on the first call and kept for the rest of the run. The order of the entries is the order
// of the tabs and of the boxes on them.
const std::vector<FlagPage>& Pages() {
    static const std::vector<FlagPage> pages = {
        {"Myyntitilaus",
         "TabSivu1",
         "Pakolliset kentät myyntitilauksessa",
         {{"Myyjä", "CBMyyntiMyyja", &S::RequireOrderSalesperson},
          {"Tilausnumero tai tilausmerkki", "CBMyyntiMerkki", &S::RequireOrderReference},
          {"Toimitustapa", "CBMyyntiTapa", &S::RequireOrderDeliveryMethod},
          {"Toimitusehto", "CBMyyntiEhto", &S::RequireOrderDeliveryTerms},
          {"Toimituskulut", "CBMyyntiKulut", &S::RequireOrderDeliveryCost}}},
        {"Tuotekortti",
         "TabTuotekortti",
         "Pakolliset kentät tuotekortissa",
         {{"Tuotenimi", "CBTuoteNimi", &S::RequireProductName},
          {"Yksikkö", "CBTuoteYks", &S::RequireProductUnit},
          {"Hälytysraja", "CBTuoteHaly", &S::RequireProductAlarmLimit},
          {"Hinta 1", "CBTuoteHinta1", &S::RequireProductPrice1},
          {"Hyllypaikka", "CBTuoteHylly", &S::RequireProductShelf},
          {"Paino", "CBTuotePaino", &S::RequireProductWeight},
          {"Tilavuus", "CBTuoteTilavuus", &S::RequireProductVolume}}},
        {"Asiakaskortti",
         "TabAsiakaskortti",
         "Pakolliset kentät asiakaskortissa",
         {{"Asiakasnimi", "CBAsiakasNimi", &S::RequireCustomerName},
          {"Laskutus lähiosoite", "CBAsiakasLahiosoite", &S::RequireCustomerStreet},
          {"Laskutus postiosoite", "CBAsiakasPostiosoite", &S::RequireCustomerPostal},
          {"Puhelin", "CBAsiakasPuhelin", &S::RequireCustomerPhone},
          {"Yhteyshenkilö", "CBAsiakasHenkilo", &S::RequireCustomerContact},
          {"Maksuehto", "CBAsiakasMaksuehto", &S::RequireCustomerPaymentTerms},
          {"Luottoraja", "CBAsiakasLuotto", &S::RequireCustomerCreditLimit},
          {"Asiakkaan Y-tunnnus", "CBAsiakasYtunnus", &S::RequireCustomerBusinessId}}},
        {"Myyjäkortti",
         "TabMyyjakortti",
         "Pakolliset kentät myyjäkortissa",
         {{"Sukunimi", "CBMyyjaSukunimi", &S::RequireSalespersonLastName},
          {"Etunimet", "CBMyyjaEtunimet", &S::RequireSalespersonFirstNames},
          {"Puhelin", "CBMyyjaPuhelin", &S::RequireSalespersonPhone},
          {"Provisioprosentti", "CBMyyjaProvisio", &S::RequireSalespersonCommission}}},
    };
    return pages;
}

} // namespace

TUIA4Pakkentat::TUIA4Pakkentat(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Pakolliset kentät"), false) {
    bool first = true;
    for (const FlagPage& definition : Pages()) {
        // The base class already supplies TabSivu1 as the first tab, so the first entry only
        // renames it; later entries add pages of their own.
        QWidget* page = first ? TabSivu1 : new QWidget(PageControl);
        if (first)
            PageControl->setTabText(0, QString::fromUtf8(definition.page));
        else
            PageControl->addTab(page, QString::fromUtf8(definition.page));
        first = false;
        page->setObjectName(QString::fromLatin1(definition.pageName));
        auto* layout = new QVBoxLayout(page);
        QLayout* box = settings_form::AddCheckBox(layout, QString::fromUtf8(definition.box));
        for (const FlagControl& flag : definition.flags) {
            QCheckBox* check =
                settings_form::AddCheck(box, QString::fromUtf8(flag.caption), QString::fromLatin1(flag.name));
            // Without this pair the box would be shown but neither loaded nor saved.
            flags_.emplace_back(check, flag.setting);
        }
        layout->addStretch();
    }
    // SettingsToControls reads the flags from the shared settings, so the group has to be loaded
    // before the boxes are filled.
    LoadSettingsGroup(SettingsGroup::MandatoryFieldSettings);
    Start();
}

// front() needs at least one flag, which the first page of the table provides; the focus goes to
// "Myyjä" on the sales order page.
void TUIA4Pakkentat::InitControls() {
    flags_.front().first->setFocus();
}

void TUIA4Pakkentat::SettingsToControls() {
    const SettingsValues& s = Settings();
    for (const auto& [check, setting] : flags_)
        check->setChecked(s.*setting);
}

bool TUIA4Pakkentat::IsModified() {
    return Changed || ControlsDiffer();
}

// The flags do not depend on each other, so no combination is refused.
bool TUIA4Pakkentat::ValidateFields() {
    return true;
}

void TUIA4Pakkentat::ControlsToSettings() {
    SettingsValues& s = Settings();
    for (const auto& [check, setting] : flags_)
        s.*setting = check->isChecked();
}

// Saves what the shared settings hold, so ControlsToSettings must have run first.
int TUIA4Pakkentat::SaveSettings() {
    return SaveSettingsGroup(SettingsGroup::MandatoryFieldSettings);
}

} // namespace orvel
