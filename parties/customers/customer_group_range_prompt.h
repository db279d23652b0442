#pragma once

#include "shell/ok_dialog.h"
#include "shell/picker_references.h"

class QLineEdit;

namespace orvel {

// "Valitse asiakasryhmät": a range of customer-group codes for the sales
// reports and periodic invoicing. The caller fills both fields before showing
// it and reads them back after OK (0 = no limit).
class TUIP3Asiaryhm : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Asiaryhm(QWidget* owner);
    ~TUIP3Asiaryhm() override;

    // tag 1: the first field, 2: the last one.
    void SBRyhmastaClick(int tag);
    void MenuF5Click();

    QLineEdit* NumRyhmasta;
    QLineEdit* NumRyhmaan;
    QWidget* OpenPicker() const { return pickers_.Get(39); }

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    PickerReferences pickers_;
    QLineEdit* target_ = nullptr;
};

} // namespace orvel
