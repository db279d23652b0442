#pragma once

#include <cstdint>

class QKeyEvent;
class QWidget;

namespace orvel {

// What the editing lists of both generations (TVEK3Tablelist over a business
// object, TVEK4Tableform over a register facade) answer alike: the window
// messages of their editors and grids, Enter and Space, and Hyväksy in pick
// mode. A list derives from its window base and from this; the editor side
// of each list stays its own.
class EditingListCommands {
public:
    virtual ~EditingListCommands() = default;

    virtual void OpenEditor(std::uint8_t isNew) = 0;
    virtual bool IsEmpty() const = 0;
    // "&Muuta" on the current row (UM_GRIDDBLCLICK).
    void ModifyCurrent() { OpenEditor(0); }

protected:
    virtual int SaveFromEditor() = 0;
    virtual int EditorNext() = 0;
    virtual int EditorPrior() = 0;
    virtual void ChildClosed(int) {}
    virtual void RowChanged() {}
    virtual void DoCommand(int) {}
    virtual void PickAccepted(int) {}

    // UM_SAVERECORD, UM_NEXTRECORD and UM_PRIORRECORD (result: the editor
    // call's), UM_CHILDCLOSED, UM_ROWCHANGED, UM_COMMAND, UM_PICKACCEPTED and
    // UM_GRIDDBLCLICK; true when the message is one of them.
    bool EditingListMessage(int message, int wParam, int& result);
    // Enter or keypad Enter without pick mode opens the editor on the current
    // row; Space in pick mode accepts the pick. Other keys and keys with
    // modifiers (keypad aside) are left alone: false.
    bool EditingListKeyDown(QKeyEvent* key, int pickId, QWidget* owner);
    // In pick mode, with rows shown: posts UM_PICKACCEPTED with pickId to owner.
    void AcceptPick(int pickId, QWidget* owner);
};

} // namespace orvel
