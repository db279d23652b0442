#pragma once

#include "data/registers/register_objects_staff.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/register_edit_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <vector>

namespace orvel {

// The texts of the commission methods (LASKENTATAPA 0 to 5), in order.
const std::array<QString, 6>& CommissionMethodTexts();

// The editor of one staff member: the person, contact data and anniversary on
// the page "&Henkilö", the commission on "&Provisio". The code is stored in
// upper case; the anniversary lives in the row object only, as no column
// holds it.
class TUIE4Henkkunta : public TVEK4Editdb {
    Q_OBJECT
public:
    TUIE4Henkkunta(QWidget* ownerList, std::uint8_t newMode);

    std::uint8_t IsModified() override;
    // An empty code: "Tunnus puuttuu" first, then the refusal.
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    // "Henkilö : " and the surname and first names, once the code is filled.
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    QWidget* TabSivu2;
    QGroupBox* PanelHenkilo;
    QGroupBox* PanelYhteys;
    QGroupBox* PanelMerkkipaiva;
    QLineEdit* EditKoodi;
    QLineEdit* EditSotu;
    QLineEdit* EditSukunimi;
    QLineEdit* EditEtunimet;
    QLineEdit* EditLahiosoite;
    QLineEdit* EditPostitoimi;
    QLineEdit* EditPuhelin;
    QLineEdit* EditMatkapuhelin;
    QLineEdit* EditFaksi;
    QLineEdit* EditSahkoposti;
    CalendarDateEdit* EditMerkkipaiva;
    NumberEdit* NumProvisio;
    QGroupBox* RGLasktapa;
    QButtonGroup* RGLasktapaItems;

protected:
    void BtnApuaClick();

private:
    DO3Henkkunta* person() const { return dynamic_cast<DO3Henkkunta*>(DataObject.get()); }
    std::vector<QLineEdit*> Entries() const;
};

} // namespace orvel
