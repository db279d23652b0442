#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

class QLineEdit;
class QString;
class QToolButton;

namespace orvel {

// "Varastoryhmän valinta": one stock group key. The caller presets EditRyhma,
// shows the prompt modally and reads EditRyhma after OK. F5, the speed button
// or a click in the field opens the group picker (217), whose choice puts the
// group's key into the field.
class TUIP3Varryhma : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Varryhma(QWidget* owner);
    ~TUIP3Varryhma() override;

    void MenuF5Click();

    QLineEdit* EditRyhma;
    QToolButton* SBVarryhma;
    QWidget* OpenPicker() const { return pickers_.Get(kPickGroup); }

    static constexpr int kPickGroup = 217;

protected:
    // The same prompt under other names and captions, for a dialog that picks
    // a stock group for another purpose.
    TUIP3Varryhma(QWidget* owner, const QString& objectName, const QString& title, const QString& buttonName,
                  const QString& caption);

    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickerReferences pickers_;
};

} // namespace orvel
