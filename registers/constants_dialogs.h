#pragma once

#include "registers/settings_dialog_base.h"

class QDoubleSpinBox;
class QSpinBox;

namespace orvel {

// "Vakiotekijät": the company's constants; group 7. The three amounts are
// held and stored in markkas and shown in euros.
class TUIA4Vakiot : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Vakiot(QWidget* owner);

    QDoubleSpinBox* NumAlvpros;
    QDoubleSpinBox* NumViivkorko;
    QDoubleSpinBox* NumKuljvak;
    QDoubleSpinBox* NumKateraja;
    QDoubleSpinBox* NumPienlaskuraja;
    QDoubleSpinBox* NumPienlaskulisa;
    QDoubleSpinBox* NumHuomlisa;
    QSpinBox* NumHuomaika;
    QSpinBox* NumEnnakkopv;
    QSpinBox* NumSallviive;
    QSpinBox* NumVarauspv;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;
};

// "Tositesarjat": the five voucher series of bookkeeping; group 5.
class TUIA4Tositesar : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Tositesar(QWidget* owner);

    QSpinBox* NumMyyntilasku;
    QSpinBox* NumMyyntiresko;
    QSpinBox* NumOstolasku;
    QSpinBox* NumOstoresko;
    QSpinBox* NumKassakirja;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;
};

} // namespace orvel
