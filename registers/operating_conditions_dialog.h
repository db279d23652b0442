/*
 * Declares a settings dialog that keeps one public widget pointer per switch, choice, number or
 * date and overrides the base class's virtual steps for moving, comparing, checking and saving the
 * values. The table checks_ links check boxes to bool members of SettingsValues.
 */
#pragma once

#include "registers/settings_dialog_base.h"
#include "registers/settings_form.h"

#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace orvel {

// Declared inside orvel because DateEdit belongs to this namespace, unlike the Qt classes above.
class DateEdit;

// "Toimintaehdot": workstation switches (settings file section TOIMINTAEHTO)
// and the company's operating conditions (group 4).
class TUIA4Toiminehto : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Toiminehto(QWidget* owner);

    // None of these pointers has an initialiser here, so a widget added to the list must be
    // assigned before an override reads it.
    QCheckBox* CBAsiaksaldTark;
    QCheckBox* CBMaksehtoAuto;
    QCheckBox* CBToimehtoAuto;
    QCheckBox* CBToimtapaAuto;
    QCheckBox* CBKysykasitAuto;
    QCheckBox* CBKysyMyyjaAuto;
    QCheckBox* CBKaytaPenPyor;
    QCheckBox* CBLaskKeskHinta;
    QCheckBox* CBLisAlvToimKulu;
    QCheckBox* CBLisaaKiermaksuHintaan;
    QCheckBox* CBTilattuMaara;
    QSpinBox* NumMyyndesim;
    QSpinBox* NumOstodesim;
    QSpinBox* NumKassadesim;
    TRadioGroup* RGLaskupaiva;
    TRadioGroup* RGLahetepaiva;
    TRadioGroup* RGPankkiviite;
    QSpinBox* NumKtlala;
    QSpinBox* NumKtlyla;
    TRadioGroup* RGRivikeraily;
    QLineEdit* EditRivkerteksti;
    TRadioGroup* RGMyyntitili;
    QCheckBox* CBKysyMyynJalktoimAuto;
    QCheckBox* CBRyhmIkkuNaytAuto;
    QCheckBox* CBVaraSaldTark;
    QCheckBox* CBEiAlenNaky;
    QCheckBox* CBKysyOstoJalktoimAuto;
    TRadioGroup* RGTuotriviHaku;
    QCheckBox* CBTehdashintaUse;
    QSpinBox* NumVarkopvali;
    DateEdit* DateViimvarkoppaiva;
    QCheckBox* CBMuisVarkop;
    TRadioGroup* RGViivakoodi;
    QCheckBox* CBOnkoEntTab;
    QCheckBox* CBKaytRajoitus;
    QCheckBox* CBKysyTuotAkkAuto;
    QCheckBox* CBIlmAsiaSopiHinta;
    QCheckBox* CBHaeMyynlista;
    QCheckBox* CBTaltLasklupa;
    QSpinBox* NumTuotenumpit;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

private:
    // A pointer to member names the setting without an object: with a SettingsValues v,
    // v.*pair.second is the bool for pair.first, so one loop can serve many boxes.
    std::vector<std::pair<QCheckBox*, bool SettingsValues::*>> checks_;
};

} // namespace orvel
