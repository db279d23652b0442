/*
 * Lets a list window add, change, delete and pick rows, with one modal editor doing the editing.
 * Messages arrive through EditingListMessage and keys through EditingListKeyDown; both end in
 * virtuals such as OpenEditor, SaveEditor and LoadEditor, which the concrete list fills in. The
 * position is kept by the cursor from ListCursor, and the grid is told to follow or reload after
 * it changes. RunEditor keeps openEditor_ set for as long as the editor exists, and SaveFromEditor
 * relies on it to prepare the next record. BuildEditingCommands has to run first, because it binds
 * the window and creates the actions that the other methods use.
 */
#include "shell/lists/editing_list.h"

#include "data/frames/cursor_controls.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/list_window_base.h"
#include "shell/startup/shell_logging.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <exception>

namespace orvel {

bool ListEditorProtocol::EditorProtocolMessage(int message, int wParam, int& result) {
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
        // Leaves result as the caller set it, which is 0 when the message came through
        // ListWindowBase::event.
        ChildClosed(wParam);
        return true;
    default:
        return false;
    }
}

int ListEditorProtocol::MoveEditor(bool forward) {
    store::Cursor* cursor = ListCursor();
    if (cursor == nullptr || (forward ? cursor->Eof() : cursor->Bof()))
        return 0;
    try {
        // Has to come before the move: it drops the edit of the current row, and after the step
        // that would be another row.
        CancelRowEdit();
        if (forward)
            listWindow_->NextRow();
        else
            listWindow_->PriorRow();
        return LoadMovedRow();
    } catch (const std::exception& error) {
        // The exception ends here as a plain 1, because this runs inside a message handler and Qt
        // does not support exceptions passing through its event delivery.
        qCWarning(lcShell) << "moving in" << cursor->TableName() << "failed:" << error.what();
        return 1;
    }
}

void EditingListCommands::BuildEditingCommands(ListWindowBase* window) {
    // Comes before everything else because ListWindow() is null until the window is bound.
    BindListWindow(window);
    ToolBarS1 = MakeToolBar(window, QStringLiteral("ToolBarS1"));
    ToolBarS1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBLisaa = AddToolButton(ToolBarS1, QStringLiteral("TBLisaa"), QStringLiteral("Lisää"), ToolIcon::Add);
    SeparatorS1 = AddToolSeparator(ToolBarS1, QStringLiteral("SeparatorS1"));
    TBMuuta = AddToolButton(ToolBarS1, QStringLiteral("TBMuuta"), QStringLiteral("Muuta"), ToolIcon::Change);
    // ToolBarB2 and, further down, MenuHae are used as insertion points, so the window base must
    // already have built its own bars and menus.
    window->insertToolBar(window->ToolBarB2, ToolBarS1);

    MenuMuokkaa = new QMenu(QStringLiteral("&Muokkaa"), window);
    MenuMuokkaa->setObjectName(QStringLiteral("MenuMuokkaa"));
    window->menuBar()->insertMenu(window->MenuHae->menuAction(), MenuMuokkaa);
    MenuMLisaa =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää"), QKeySequence(Qt::Key_Insert));
    MenuMMuuta =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta"), QKeySequence(Qt::Key_F9));
    MenuMN1 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN1"));
    MenuMPoista = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuHyvaksy = window->menuBar()->addAction(QStringLiteral("H&yväksy"));
    MenuHyvaksy->setObjectName(QStringLiteral("MenuHyvaksy"));
    MenuHyvaksy->setVisible(false);

    // The lambdas put off the virtual calls until a command is triggered. This matters because
    // EditingListWindow builds the commands in its constructor, when the concrete list's overrides
    // are not yet in place. The window is the context object, so the connections end with it.
    for (QAction* add : {TBLisaa, MenuMLisaa})
        QObject::connect(add, &QAction::triggered, window, [this] { OpenEditor(1); });
    for (QAction* change : {TBMuuta, MenuMMuuta})
        QObject::connect(change, &QAction::triggered, window, [this] { OpenEditor(0); });
    QObject::connect(MenuMPoista, &QAction::triggered, window, [this] { DeleteRows(); });
    for (QAction* accept : {MenuHyvaksy, window->TBHyvaksy})
        QObject::connect(accept, &QAction::triggered, window, [this] { AcceptPick(); });
}

bool EditingListCommands::IsEmpty() const {
    return CursorIsEmpty(ListCursor());
}

void EditingListCommands::UpdateMenuItems(bool isEmpty) {
    ListWindowBase* window = ListWindow();
    window->UpdatePrintSearch(isEmpty);
    for (QAction* item : {MenuMMuuta, MenuMPoista, TBMuuta})
        item->setEnabled(!isEmpty);
    // Both conditions are needed: PickId 5 with no rows gives false, and so does PickId 0 with
    // rows.
    const bool accept = window->PickId != 0 && !isEmpty;
    MenuHyvaksy->setEnabled(accept);
    window->TBHyvaksy->setEnabled(accept);
}

void EditingListCommands::SetPickMode(int pickId) {
    ListWindowBase* window = ListWindow();
    window->PickId = pickId;
    for (QAction* shown : {window->TBHyvaksy, window->SeparatorB3, MenuHyvaksy})
        shown->setVisible(true);
    window->TBHyvaksy->setEnabled(!IsEmpty());
    MenuHyvaksy->setEnabled(!IsEmpty());
    // Derives the separators from the visibility of their buttons, so it must follow the
    // setVisible calls above.
    window->ArrangeToolbars();
    ShowExtraMenus(false);
    // The window remembers this setting, so a later UpdateMenuItems with rows does not switch
    // printing on again.
    window->EnablePrint(false);
}

void EditingListCommands::ExecEditor(TVEK3Editdb& editor, std::uint8_t isNew) {
    bool show = true;
    // Only the value 1 starts an empty record; any other value loads the current row, and a failed
    // load leaves the dialog unshown.
    if (isNew == 1)
        editor.InitNewRecord();
    else
        show = LoadEditor() == 0;
    if (show) {
        // Marks the dialog as the list's own window while it runs, so that a pick list does not
        // close itself on losing activation to it.
        ListWindowBase::OwnWindowScope scope(ListWindow());
        editor.exec();
    }
}

int EditingListCommands::SaveFromEditor() {
    const int result = SaveEditor();
    // After a failed save neither the grid nor the editor is touched, so the user's input stays in
    // the fields for another try.
    if (result == 0) {
        if (GridFrame* grid = EditingGrid())
            grid->Reload();
        TVEK3Editdb* editor = openEditor_;
        // An adding editor goes straight on to another empty record, while a changing one keeps
        // the row it has just saved.
        if (editor != nullptr && editor->GetNewMode() == 1)
            editor->InitNewRecord();
        if (editor != nullptr)
            editor->FocusFirstField();
    }
    UpdateMenuState();
    return result;
}

int EditingListCommands::SaveEditorRecord(TVEK3Editdb* editor, const std::function<int(std::uint8_t)>& save) {
    if (editor == nullptr)
        return 1;
    try {
        // The fields are copied first because save gets just the new-mode flag and has to find the
        // values in the record object.
        editor->FieldsToObject();
        return save(editor->GetNewMode());
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "save failed:" << error.what();
        return 1;
    }
}

int EditingListCommands::LoadEditorRecord(TVEK3Editdb* editor, const std::function<int()>& read) {
    if (editor == nullptr)
        return 1;
    try {
        const int result = read();
        // Returns before the editor is touched, so after a failed read it still shows the previous
        // record.
        if (result != 0)
            return result;
        editor->ObjectToFields();
        editor->ResetRecord(0);
        // Follows ObjectToFields so that filling the fields from the program does not leave the
        // record marked as changed by the user.
        editor->ClearModified();
        editor->UpdateCaption();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "read for editing failed:" << error.what();
        return 1;
    }
}

void EditingListCommands::MoveCursor(void (store::Cursor::*move)()) {
    store::Cursor* cursor = ListCursor();
    if (cursor == nullptr || !cursor->Active())
        return;
    (cursor->*move)();
    // While the grid's controls are disabled this has no effect; the last EnableControls then
    // brings the grid to the cursor's row.
    if (GridFrame* grid = EditingGrid())
        grid->FollowCursor();
}

void EditingListCommands::PrintListGrid(QAction* sender) {
    ListWindowBase* window = ListWindow();
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty())
        return;
    GridFrame* grid = EditingGrid();
    GridPrintRequest request;
    request.owner = window;
    request.mode = GridPrintModeOfTag(ActionTag(sender));
    request.grid = grid != nullptr ? grid->DBGrid : nullptr;
    request.model = grid != nullptr ? grid->source() : nullptr;
    request.dataSet = ListCursor();
    request.option = 1;
    request.title = window->windowTitle();
    GetPrintSubtitle(request.subtitle);
    ListWindowBase::OwnWindowScope scope(window);
    factory->PrintGridList(request);
}

bool EditingListCommands::EditingListMessage(int message, int wParam, int& result) {
    if (EditorProtocolMessage(message, wParam, result))
        return true;
    switch (message) {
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

bool EditingListCommands::EditingListKeyDown(QKeyEvent* key) {
    // The keypad's Enter carries KeypadModifier, so that flag alone is let through. Shift together
    // with the keypad flag equals neither value and is refused.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    const int pickId = ListWindow()->PickId;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pickId == 0) {
        OpenEditor(0);
        return true;
    }
    if (key->key() == Qt::Key_Space && pickId != 0) {
        AcceptPick();
        return true;
    }
    return false;
}

void EditingListCommands::AcceptPick() {
    ListWindowBase* window = ListWindow();
    // Checked here as well as in the enabled state of the actions, because Space calls this method
    // directly without looking at them.
    if (window->PickId != 0 && !IsEmpty())
        PostWindowMessage(window->owner(), UM_PICKACCEPTED, window->PickId, 0);
}

} // namespace orvel
