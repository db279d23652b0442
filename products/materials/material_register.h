#pragma once

#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/table_list_form.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QLineEdit;

namespace orvel {

class DO3Materiaali;

// "Materiaalit": the live materials in code order (window and picker 110).
// Materials are added, changed, removed (marked) and exported to the
// spreadsheet "Materiaalit.xlsx" in the work directory.
class TUIL3Materiaali : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Materiaali(QWidget* owner);

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchByCode() override;
    void SearchByName() override;
    void DeleteCurrent() override;

    // The nearest code (upper-cased) on the code index.
    void GotoCode(const QString& code);
    void MenuTSahkoinenClick();
    // The export file: the work directory's "Materiaalit.xlsx".
    static QString ExportFileName();

    QAction* MenuTSahkoinen;
};

// The editor of one material: its code (upper case, mandatory) and name.
class TUIE3Materiaali : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Materiaali(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditTunnus;
    QLineEdit* EditText;

private:
    DO3Materiaali* Row() const;
};

// The material register opened on its code index in pick mode 110,
// positioned on the nearest code when one is given.
QWidget* BuildMaterialPicker(QWidget* owner, const QString& code);

} // namespace orvel
