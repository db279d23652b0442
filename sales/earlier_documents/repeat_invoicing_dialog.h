#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

class QLineEdit;
class QToolButton;

namespace orvel {

// "Valitse ryhmä": the stock group whose products list the customers that
// repeat invoicing bills. The button (or F5, or a click in the field) opens
// the product-group picker (217); its choice puts the group's key into
// "Laskutettava ryhmä".
class TUIP3Toisryhm : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Toisryhm(QWidget* owner);
    ~TUIP3Toisryhm() override;

    void SBRyhmaClick();

    QLineEdit* EditRyhma;
    QToolButton* SBRyhma;

    static constexpr int kPickGroup = 217;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickerReferences pickers_;
};

} // namespace orvel
