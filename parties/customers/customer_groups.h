#pragma once

#include "parties/picked_row.h"
#include "shell/edit_dialog.h"
#include "shell/table_list_form.h"

#include <cstdint>

class QLineEdit;

namespace orvel {

class DO3Sidoslaji;
class TDV3Asiaryhm;

// "Asiakasryhmät" (window 39): the customer groups, also the group picker.
class TUIL3Asiaryhm : public TVEK3Tablelist, public PickedRowSource {
    Q_OBJECT
public:
    explicit TUIL3Asiaryhm(QWidget* owner);

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;

    void SearchByCode() override { SearchGroup(); }
    void SearchByName() override { SearchGroup(); }
    // The prompt "Haetaan asiakasryhmää"; a number goes to the nearest code.
    void SearchGroup();
    // The nearest group at or after the code.
    void GotoCode(std::int16_t code);
};

// The editor of one customer group.
class TUIE3Asiaryhm : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Asiaryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* NumTunnus;
    QLineEdit* EditNimi;

private:
    DO3Sidoslaji* group_;
};

} // namespace orvel
