#pragma once

#include "registers/settings_dialog_base.h"
#include "registers/settings_form.h"
#include "shell/dialogs/ok_dialog.h"

#include <QFont>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace orvel {

// The layout picker of the print settings: (owner, print type 1..8, layout
// number shown) -> the layout number chosen, or nothing. Until the register
// of print layouts offers a picker, the installed hook returns nothing.
using LayoutPickerHook = std::function<std::optional<int>(QWidget* owner, int printType, int layoutNo)>;
LayoutPickerHook SetLayoutPickerHook(LayoutPickerHook hook);

// The font dialog of the print settings; true with the chosen font. Tests replace it.
using FontChooserHook = std::function<bool(QWidget* owner, QFont* font)>;
FontChooserHook SetFontChooserHook(FontChooserHook hook);

// The waybill defaults (a dialog of the sales documents); nothing until installed.
using WaybillDefaultsHook = std::function<void(QWidget* owner)>;
WaybillDefaultsHook SetWaybillDefaultsHook(WaybillDefaultsHook hook);

// "Tulostukset": printers, layouts, offsets and options of the documents,
// label sheets, list prints and document fonts. Printers, list prints and
// labels belong to the settings file; the rest is group 6.
class TUIA4Tulostus : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Tulostus(QWidget* owner);

    // The controls of one document page.
    struct DocumentControls {
        QWidget* page = nullptr;
        QComboBox* printer = nullptr;
        QSpinBox* formNo = nullptr;
        QToolButton* layoutButton = nullptr;
        QSpinBox* copies = nullptr;
        QDoubleSpinBox* leftMargin = nullptr;
        QDoubleSpinBox* topMargin = nullptr;
        QDoubleSpinBox* headerHeight = nullptr;
        QDoubleSpinBox* footerHeight = nullptr;
        QDoubleSpinBox* bottomMargin = nullptr;
        TRadioGroup* priceMode = nullptr;
        std::vector<QCheckBox*> options;
        int printType = 0; // for the layout picker; 0 none
    };
    // One font role: name and size fields (read only) and the button.
    struct FontControls {
        QLineEdit* name = nullptr;
        QSpinBox* size = nullptr;
        QToolButton* button = nullptr;
        int style = 0; // 1 bold, 2 italic, 4 underline; document roles only
        bool document = false;
    };

    // Pages in the order "Käteislasku", "Lasku", "Lähete", "Postipakettikortti",
    // "Rahtikirja", "Tilausvahvistus", "Työmääräin", "Ostotilaus", "Tarjous".
    std::vector<DocumentControls> Documents;

    QSpinBox* NumKuittiFontKoko;
    TRadioGroup* RGLasPeruslomake;
    QSpinBox* NumLasELaskukpl;
    TRadioGroup* RGLasFinvoiceversio;
    QSpinBox* NumRahJarjestelnro;
    QPushButton* BtnRahOletus;

    QComboBox* CBKolTulostin;
    QDoubleSpinBox* NumKolVasmarg;
    QDoubleSpinBox* NumKolOikmarg;
    QDoubleSpinBox* NumKolYlamarg;
    QDoubleSpinBox* NumKolAlamarg;
    QDoubleSpinBox* NumKolYlareuna;
    QDoubleSpinBox* NumKolVasreuna;
    QSpinBox* NumKolTarvaaka;
    QSpinBox* NumKolTarpysty;
    QDoubleSpinBox* NumKolTarleveys;
    QDoubleSpinBox* NumKolTarkorkeus;
    QCheckBox* CBKolViivakoodi;
    QCheckBox* CBKolToimitustapa;
    QPushButton* BtnKolOletus;

    std::array<FontControls, 3> ReportFonts; // company name, heading, data
    QDoubleSpinBox* NumRapVasmarg;
    QDoubleSpinBox* NumRapOikeamarg;
    QDoubleSpinBox* NumRapYlamarg;
    QDoubleSpinBox* NumRapAlamarg;
    QSpinBox* NumRapKopiota;

    FontControls LabelFont;
    QDoubleSpinBox* NumTarVasmarg;
    QDoubleSpinBox* NumTarOikeamarg;
    QDoubleSpinBox* NumTarYlamarg;
    QDoubleSpinBox* NumTarAlamarg;
    QDoubleSpinBox* NumTarYlareuna;
    QDoubleSpinBox* NumTarVasreuna;
    QSpinBox* NumTarVaaka;
    QSpinBox* NumTarPysty;

    QComboBox* CBSahTulostin;

    // Company name, heading, normal, small, row, customer.
    std::array<FontControls, 6> DocumentFonts;
    TRadioGroup* RGDocTiedostomuoto;
    QSpinBox* NumDocLogoLeveys;
    QSpinBox* NumDocLogoKorkeus;
    TRadioGroup* RGDocViivakoodiPaikka;
    QSpinBox* NumDocViivakoodiLeveys;
    QSpinBox* NumDocViivakoodiKorkeus;

    QAction* MenuMuokkaa;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

    // Shows the page "Tarra" (the address-label list opens the dialog so).
    void ShowLabelPage();
    // The layout picker for a print type, positioned on the page's number.
    void OpenLayoutPicker(int printType, DocumentControls* document);
    void NumKolTarvaakaAfterExit();
    void ChooseFont(FontControls& role);
    void EditParcelLabelDefaults();

private:
    void BuildDocumentPages();
    void BuildParcelLabelPage(int index);
    void BuildReportPage(int index);
    void BuildLabelPage(int index);
    void BuildElectronicPage();
    void BuildFontPage();
    QWidget* labelPage_ = nullptr;
};

// "Inextarra oletustiedot": the parcel-label defaults, stored straight in
// SETUPASC 110 to 113 in one transaction, without a settings stamp.
class TUIP3Inexoletus : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Inexoletus(QWidget* owner);

    void LoadDefaults();
    // 0 written, 1 failed (the four rows rolled back).
    int SaveDefaults();

    QLineEdit* EditToimitno;
    QLineEdit* EditTerninalnimi;
    QLineEdit* EditTerninalosoite;
    QLineEdit* EditHankintayht;
};

} // namespace orvel
