#pragma once

#include "parties/picked_row.h"
#include "shell/edit_dialog.h"
#include "shell/ok_dialog.h"
#include "shell/picker_references.h"
#include "shell/table_list_form.h"

#include <cstdint>

class QLineEdit;

namespace orvel {

class DO3Sidoslaji;
class TDV3Toimryhm;

// "Toimittajaryhmät" (window 39): the customer groups, also the group picker.
class TUIL3Toimryhm : public TVEK3Tablelist, public PickedRowSource {
    Q_OBJECT
public:
    explicit TUIL3Toimryhm(QWidget* owner);

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;

    void SearchByCode() override { SearchGroup(); }
    void SearchByName() override { SearchGroup(); }
    // The prompt "Haetaan toimittajaryhmää"; a number goes to the nearest code.
    void SearchGroup();
    // The nearest group at or after the code.
    void GotoCode(std::int16_t code);
};

// The editor of one supplier group.
class TUIE3Toimryhm : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Toimryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode);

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

// "Toimittajavalinta": the supplier-group range of the supplier list's filter.
class TUIP3Toimitsuod : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Toimitsuod(QWidget* owner);
    ~TUIP3Toimitsuod() override;

    void SetRange(std::int16_t first, std::int16_t last);
    std::int16_t FirstGroup() const;
    std::int16_t LastGroup() const;
    // tag 1: the first field, 2: the last one.
    void SBRyhmastaClick(int tag);
    void MenuF5Click();

    QLineEdit* NumRyhmasta;
    QLineEdit* NumRyhmaan;
    QWidget* OpenPicker() const { return pickers_.Get(92); }

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
    QLineEdit* target_ = nullptr;
};

} // namespace orvel
