/*
 * Routes window messages and keys of an editing list to virtual methods that the list implements.
 * A pickId of 0 means ordinary editing, where Enter opens the editor; any other value means pick
 * mode, where Space reports the choice to the owner.
 */
#include "shell/editing_list.h"

#include "shell/window_messages.h"

#include <QKeyEvent>
#include <QWidget>

namespace orvel {

bool EditingListCommands::EditingListMessage(int message, int wParam, int& result) {
    switch (message) {
    case UM_SAVERECORD:
        result = SaveFromEditor();
        return true;
    case UM_NEXTRECORD:
        result = EditorNext();
        return true;
    case UM_PRIORRECORD:
        result = EditorPrior();
        return true;
    case UM_CHILDCLOSED:
        // From here on result is left as the caller set it; only the three record messages write
        // to it.
        ChildClosed(wParam);
        return true;
    case UM_ROWCHANGED:
        RowChanged();
        return true;
    case UM_COMMAND:
        DoCommand(wParam);
        return true;
    case UM_PICKACCEPTED:
        PickAccepted(wParam);
        return true;
    case UM_GRIDDBLCLICK:
        ModifyCurrent();
        return true;
    default:
        return false;
    }
}

bool EditingListCommands::EditingListKeyDown(QKeyEvent* key, int pickId, QWidget* owner) {
    // Keypad Enter carries KeypadModifier, so that modifier has to pass.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pickId == 0) {
        OpenEditor(0);
        return true;
    }
    if (key->key() == Qt::Key_Space && pickId != 0) {
        AcceptPick(pickId, owner);
        return true;
    }
    return false;
}

void EditingListCommands::AcceptPick(int pickId, QWidget* owner) {
    // On an empty list nothing is posted, though EditingListKeyDown still reports Space as
    // handled.
    if (pickId != 0 && !IsEmpty())
        PostWindowMessage(owner, UM_PICKACCEPTED, pickId, 0);
}

} // namespace orvel
