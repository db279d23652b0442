#pragma once

#include "data/registers/number_series.h"
#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/table_list_form.h"

#include <QLineEdit>

#include <memory>

namespace orvel {

// The list's view of NUMESARJ: every series (the table has no TILA).
class TDV3Numesarj : public TDB3Numesarj {
public:
    using TDB3Numesarj::TDB3Numesarj;
};

// The number-series list "Numerosarjat" (window 2): the series and their next
// numbers. The set of series belongs to the database, so rows are neither
// added nor deleted here; "Muuta" sets the next number of one.
class TUIL3Numesarj : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Numesarj(QWidget* owner);

    void InitWindow() override;
    void SetupColumns() override;
    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    // Both search the descriptions, as the series have no code.
    void SearchByCode() override;
    void SearchByName() override;
    // No adding: only changes open the editor.
    void OpenEditor(std::uint8_t isNew) override;
    // Series are never deleted.
    void DeleteCurrent() override {}
    void UpdateMenuItems(bool isEmpty) override;

    void TBApuaClick();
};

// The editor of a series' next number. The description is shown only.
class TUIE3Numesarj : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Numesarj(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject);

    std::uint8_t IsModified() override;
    // "Lukuarvo" filled and not 0.
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    // "Numerosarja : " and the description.
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditSarja;
    NumberEdit* NumArvo;

protected:
    void BtnApuaClick();

private:
    DO3Numesarj* series() const { return dynamic_cast<DO3Numesarj*>(RecordObject); }
};

// The registration of the list with the main menu's window registry.
void RegisterNumberSeriesWindow();

} // namespace orvel
