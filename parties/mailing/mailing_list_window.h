#pragma once

#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/table_list_form.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace orvel {

class DO3Postlista;

// "Postituslistat": the named mailing lists (window and picker 40).
class TUIL3Postlista : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Postlista(QWidget* owner);

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchByCode() override;
    void SearchByName() override;

    // Moves to the nearest list name (upper-cased).
    void GotoListName(const QString& name);
    // The current list, read without a lock; null on an empty list.
    std::unique_ptr<DO3Postlista> ReadCurrentList();
};

// The editor of one mailing list: its name.
class TUIE3Postlista : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Postlista(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditNimi;

private:
    DO3Postlista* Row() const;
};

// The picker of the mailing lists, positioned on a list name.
QWidget* BuildMailingListPicker(QWidget* owner, const QString& name);

} // namespace orvel
