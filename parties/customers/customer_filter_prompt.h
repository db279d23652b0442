#pragma once

#include "parties/party_group_range.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <cstdint>
#include <memory>

class QLineEdit;

namespace orvel {

class DO3Henkkunta;

// "Asiakasvalinta": a salesperson by staff code and a customer-group range,
// for the customer list's filter. Opens empty.
class TUIP3Asiaksuod : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Asiaksuod(QWidget* owner);
    ~TUIP3Asiaksuod() override;

    // The chosen salesperson's id, 0 for none; the group codes, 0 for none.
    std::int32_t SalespersonId() const;
    std::int16_t FirstGroup() const;
    std::int16_t LastGroup() const;

    // Leaving a changed staff field: empty clears, a known code is kept,
    // an unknown one opens the staff picker.
    void EditMyyjaExit();
    // The group buttons: 1 first field, 2 last field.
    void SBRyhmastaClick(int tag);
    void SBMyyjaClick();
    void MenuF5Click();

    QLineEdit* EditMyyja;
    QLineEdit* NumRyhmasta;
    QLineEdit* NumRyhmaan;
    QWidget* OpenPicker(int pickId) const { return pickers_.Get(pickId); }
    // A staff code typed and not yet left is looked up first.
    void accept() override;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<DO3Henkkunta> salesperson_;
    PickerReferences pickers_;
    PartyGroupRange range_;
    QString enteredText_;
};

} // namespace orvel
