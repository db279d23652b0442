#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <memory>

class QLineEdit;

namespace orvel {

class DO3Henkkunta;

// "Henkilövalinta": one staff member by code, for the order and offer lists'
// salesperson and handler filters. After OK the caller reads Selection().
class TUIP3Henkvalinta : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Henkvalinta(QWidget* owner);
    ~TUIP3Henkvalinta() override;

    // Shows a copy of the member as the selection; the caller keeps its object.
    void SetPerson(const DO3Henkkunta* person);
    // The selected member, owned by the prompt; null for none.
    const DO3Henkkunta* Selection() const { return selection_.get(); }

    // Leaving a changed field: empty clears, a known code is taken, an
    // unknown one opens the staff picker.
    void EditHenkiloExit();
    void SBHenkiloClick();
    // A code typed and not yet left is looked up before the prompt closes.
    void accept() override;

    QLineEdit* EditHenkilo;
    QWidget* OpenPicker() const { return pickers_.Get(41); }

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection();

    std::unique_ptr<DO3Henkkunta> selection_;
    PickerReferences pickers_;
    QString enteredText_;
};

} // namespace orvel
