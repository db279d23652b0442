#pragma once

#include "shell/dialogs/dialog_keys.h"

#include <QDialog>

#include <cstdint>

class QAction;
class QFrame;
class QGridLayout;
class QMenu;
class QPushButton;

namespace orvel {

class EntryController;

// The modal OK/Peruuta dialog under every prompt dialog. Subclasses put their
// fields into PanelLayout(); the caller shows it with exec() and reads the
// values when the result is kModalResultOk. Escape (or "Peruuta") gives
// kModalResultCancel. F5 runs the popup item "&Valitse kenttään", which
// subclasses connect to their pickers. Two-digit years of its date edits
// follow ControllerOK's epoch 1950.
class TVEK3OK : public QDialog {
    Q_OBJECT
public:
    explicit TVEK3OK(QWidget* owner);
    ~TVEK3OK() override;

    // Stores the flag and makes "OK" the default button only when it is not 1.
    void SetEnterAsTab(std::uint8_t on);
    std::uint8_t GetEnterAsTab() const { return EnterAsTab; }

    // The grid inside PanelForm, above the buttons, for the subclass's fields.
    QGridLayout* PanelLayout() const { return panelLayout_; }

    void reject() override;
    // OK is taken only when every date field holds a date or nothing
    // (CheckDateFields names the first that does not).
    void done(int result) override;

    QFrame* PanelForm;
    QPushButton* ButtonOk;
    QPushButton* ButtonPer;
    EntryController* ControllerOK;
    QMenu* PopupOK;
    QAction* MenuF5;

protected:
    // UM_PICKACCEPTED: the picker with this pick code accepted a row. Empty here.
    virtual void PickAccepted(int pickCode);
    // UM_CHILDCLOSED: the window with this id has closed. Empty here.
    virtual void ChildClosed(int windowId);

    bool event(QEvent* event) override;

    std::uint8_t EnterAsTab = 0; // 1 = Enter moves to the next control

private:
    bool FormKeyPress(QObject* receiver, QKeyEvent* key);

    QGridLayout* panelLayout_;
    KeyPreview* keyPreview_;
};

} // namespace orvel
