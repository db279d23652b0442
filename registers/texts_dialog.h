#pragma once

#include "registers/settings_dialog_base.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace orvel {

// "Tekstit": the fixed texts of printed documents, line by line; group 3.
class TUIA4Tekstit : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Tekstit(QWidget* owner);

    // One text: its box and one entry per line (objectName <box>_<line>, from 1).
    struct LineEditor {
        QGroupBox* box = nullptr;
        std::vector<QLineEdit*> lines;
        std::vector<QString SettingsValues::*> settings;
        int help = 0;
    };

    LineEditor SimpleArrayHuomtek1;
    LineEditor SimpleArrayHuomtek2;
    LineEditor SimpleArrayKlausuli;
    LineEditor SimpleArrayLaskutek;
    LineEditor SimpleArrayLahetetek;
    LineEditor SimpleArrayPakettisis;
    LineEditor SimpleArrayOstotek;
    LineEditor SimpleArrayFactoringtek;
    QLineEdit* EditLisateksti;
    QCheckBox* CBLisateksti;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

private:
    std::vector<LineEditor*> Editors();
};

} // namespace orvel
