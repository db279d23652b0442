/*
 * Builds and runs the oldest list windows. TVEKFormdb sets up the toolbar, menus, keys and pick
 * mode; TVEKPXTable adds a table cursor, row movement, deletion and the list side of the edit
 * dialog. A change starts in RunEditor, which locks and shows the row; SaveFromEditor stores and
 * posts it while the dialog is open, and CancelRowEdit drops whatever is still pending afterwards.
 * The grid hears of cursor moves through FollowTable and of changed rows through ReloadRows, and
 * both do nothing while controlsOff_ is above zero. OpenTableForm has to run before the list has
 * rows to show.
 */
#include "shell/lists/older_form_list.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/older_database.h"
#include "data/frames/older_table.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/older_form_editor.h"
#include "shell/startup/shell_logging.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace orvel {

namespace {

// The keypad's Enter arrives with KeypadModifier set, so testing for no modifier alone would miss
// it. Any other modifier, also together with the keypad one, makes the key not plain.
bool IsPlainKey(const QKeyEvent* key) {
    return key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
}

} // namespace

// The letter range is taken whole, without asking whether the character is a letter: '7' (55) is
// Digit, 'A' (65) and also '[' (91) are Letter, a space (32) is Other.
TypedKey ClassifyOlderTypedKey(QChar c) {
    const char16_t code = c.unicode();
    if (code >= u'0' && code <= u'9')
        return TypedKey::Digit;
    if (code >= 65 && code <= 127)
        return TypedKey::Letter;
    return TypedKey::Other;
}

TVEKFormdb::TVEKFormdb(QWidget* owner, int windowId, const QString& recordTitle)
    : ListWindowBase(owner), RecordTitle(recordTitle) {
    WindowId = windowId;
    SearchSeed.clear();
    Busy = 0;
    PickId = 0;

    // This generation has one toolbar; the commands of the shared frame move
    // into it and its three toolbars stay off the window.
    for (QToolBar* unused : {ToolBarB1, ToolBarB2, ToolBarB3})
        unused->hide();
    // Buttons stand in the order they are added below, so moving a line moves its button. TBSulje,
    // TBHae and the other commands of the shared frame are added as the same QAction objects, so
    // disabling or hiding one acts wherever that action is shown.
    ToolBarForm = MakeToolBar(this, QStringLiteral("ToolBarForm"));
    ToolBarForm->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBarForm->addAction(TBSulje);
    AddToolSeparator(ToolBarForm, QStringLiteral("ToolButton1"));
    TBLisaa = AddToolButton(ToolBarForm, QStringLiteral("TBLisaa"), QStringLiteral("Uusi"), ToolIcon::Add);
    TBMuuta = AddToolButton(ToolBarForm, QStringLiteral("TBMuuta"), QStringLiteral("Muuta"), ToolIcon::Change);
    AddToolSeparator(ToolBarForm, QStringLiteral("ToolButton2"));
    ToolBarForm->addAction(TBHae);
    Separator3 = AddToolSeparator(ToolBarForm, QStringLiteral("Separator3"));
    ToolBarForm->addAction(TBTulosta);
    Separator4 = AddToolSeparator(ToolBarForm, QStringLiteral("Separator4"));
    const std::pair<QAction*, const char*> navigator[] = {{DBNavigatorFirst, "NavigatorFormFirst"},
                                                          {DBNavigatorPrior, "NavigatorFormPrior"},
                                                          {DBNavigatorNext, "NavigatorFormNext"},
                                                          {DBNavigatorLast, "NavigatorFormLast"},
                                                          {DBNavigatorRefresh, "NavigatorFormRefresh"}};
    for (const auto& [button, name] : navigator) {
        button->setObjectName(QString::fromLatin1(name));
        // The button widget exists only once its action is on the toolbar, so widgetForAction has
        // to follow addAction.
        ToolBarForm->addAction(button);
        // The navigator shows its arrows only, as the shared frame's does.
        if (auto* tool = qobject_cast<QToolButton*>(ToolBarForm->widgetForAction(button)))
            tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    AddToolSeparator(ToolBarForm, QStringLiteral("ToolButton3"));
    ToolBarForm->addAction(TBHyvaksy);
    TBHyvaksy->setText(QStringLiteral("Valitse"));
    TBHyvaksy->setToolTip(QStringLiteral("Valitse"));
    ToolBarForm->addAction(TBCustom1);
    TBCustom1->setText(QStringLiteral("Taltioi"));
    TBCustom1->setToolTip(QStringLiteral("Taltioi"));
    ToolBarForm->addAction(TBCustom2);
    TBCustom3 = AddToolButton(ToolBarForm, QStringLiteral("TBCustom3"), QString(), ToolIcon::Custom);
    Separator6 = AddToolSeparator(ToolBarForm, QStringLiteral("Separator6"));
    ToolBarForm->addAction(TBApua);
    // SetPickMode brings TBHyvaksy and Separator6 back; the custom buttons stay hidden until a
    // subclass shows them.
    for (QAction* hidden : {TBHyvaksy, TBCustom1, TBCustom2, TBCustom3, Separator6})
        hidden->setVisible(false);
    addToolBar(ToolBarForm);

    // A second name for the shared frame's preview action, not a second action: a change through
    // either pointer acts on both.
    MenuTEsikatselu = MenuTEsikat;
    MenuTEsikatselu->setObjectName(QStringLiteral("MenuTEsikatselu"));
    MenuTSulje->setText(QStringLiteral("&Sulje"));

    MenuMuokkaa = new QMenu(QStringLiteral("&Muokkaa"), this);
    MenuMuokkaa->setObjectName(QStringLiteral("MenuMuokkaa"));
    menuBar()->insertMenu(MenuHae->menuAction(), MenuMuokkaa);
    MenuMLisaa = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisaa"), QStringLiteral("&Lisää..."),
                             QKeySequence(Qt::Key_Insert));
    MenuMMuuta =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMMuuta"), QStringLiteral("&Muuta..."), QKeySequence(Qt::Key_F9));
    MenuMN1 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN1"));
    // Not connected in this constructor: TVEKPXTable connects it, as deleting needs a table.
    MenuMPoista = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoista"), QStringLiteral("&Poista"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuHyvaksy = menuBar()->addAction(QStringLiteral("H&yväksy"));
    MenuHyvaksy->setObjectName(QStringLiteral("MenuHyvaksy"));
    MenuHyvaksy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    MenuHyvaksy->setVisible(false);

    DtsrcForm = new GridModel(this);
    DtsrcForm->setObjectName(QStringLiteral("DtsrcForm"));

    // The lambdas look OpenEditor up when the command is used, after construction, so a subclass's
    // override runs although they are connected in the base constructor.
    connect(TBLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(MenuMLisaa, &QAction::triggered, this, [this] { OpenEditor(1); });
    connect(TBMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuMMuuta, &QAction::triggered, this, [this] { OpenEditor(0); });
    connect(MenuHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });
    connect(TBHyvaksy, &QAction::triggered, this, [this] { MenuHyvaksyClick(); });

    // The creation event: the window's state section.
    InitWindow();
}

void TVEKFormdb::OpenEditor(std::uint8_t) {}

// PickId is stored before enable is checked, so the id alone already changes what Enter and Space
// do. With enable other than 1 the commands stay as they are; nothing that an earlier call hid is
// shown again.
void TVEKFormdb::SetPickMode(std::uint8_t enable, int pickId) {
    PickId = pickId;
    if (enable != 1)
        return;
    Separator6->setVisible(true);
    TBTulosta->setVisible(false);
    TBHyvaksy->setVisible(true);
    MenuHyvaksy->setVisible(true);
    MenuTEsikatselu->setVisible(false);
    MenuTTulosta->setVisible(false);
    MenuTTulosta->setEnabled(false);
    MenuTN1->setVisible(false);
}

// True means the key has been used. PickId decides between two keys: at 0 Enter opens the editor
// and Space is left unused; at 7, for example, Enter is left unused and Space accepts.
bool TVEKFormdb::FormKeyDown(QKeyEvent* key) {
    if (!IsPlainKey(key))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (PickId != 0)
            return false;
        OpenEditor(0);
        return true;
    case Qt::Key_F8:
        PrintList();
        return true;
    case Qt::Key_Space:
        if (PickId == 0)
            return false;
        MenuHyvaksyClick();
        return true;
    default:
        return false;
    }
}

void TVEKFormdb::MenuTSuljeClick() {
    if (Busy == 0)
        close();
}

void TVEKFormdb::MenuHyvaksyClick() {
    // Space gets here without going through the action, so the enabled state is tested again;
    // otherwise an empty list could be accepted. The window does not close itself: the owner gets
    // PickId with the message and decides what follows.
    if (PickId != 0 && MenuHyvaksy->isEnabled())
        PostWindowMessage(owner(), UM_PICKACCEPTED, PickId, 0);
}

void TVEKFormdb::closeEvent(QCloseEvent* event) {
    if (Busy == 0) {
        ListWindowBase::closeEvent(event);
        return;
    }
    // The run that set Busy still works on this window: hide it, tell nobody.
    event->accept();
    hide();
}

// Database is kept as a plain pointer and not owned, so the module must still be alive when
// OpenTableForm asks it for the session.
TVEKPXTable::TVEKPXTable(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId)
    : TVEKFormdb(owner, windowId, QStringLiteral("Tieto")), TableForm(std::make_unique<OlderTableCursor>()),
      Database(database), aliasName_(aliasName) {
    DeleteDone = 0;
    BindListWindow(this);
    TableForm->OnEditError = [this](const store::StoreError& error) { TableFormEditError(error); };
    TableForm->OnPostError = [this](const store::StoreError& error) { TableFormPostError(error); };
    connect(MenuMPoista, &QAction::triggered, this, [this] { MenuMPoistaClick(); });
}

TVEKPXTable::~TVEKPXTable() {
    // DtsrcForm is a child of the window and outlives the member TableForm, so it must let go of
    // the cursor before the cursor is destroyed.
    DtsrcForm->SetCursor(nullptr);
    if (TableForm->Active()) {
        // An exception that left a destructor would end the program, so a failed close is only
        // logged.
        try {
            // Closing drops an unposted edit or insert and releases its lock.
            TableForm->Close();
        } catch (const store::StoreError& error) {
            qCWarning(lcShell) << "closing" << TableForm->TableName() << "failed:" << error.message();
        }
    }
}

void TVEKPXTable::OpenTableForm() {
    TableForm->SessionName = Database->VEKSession()->SessionName();
    TableForm->DatabaseName = aliasName_;
    PrepareTable(aliasName_);
    // Set again after PrepareTable, so that the open uses the module's session and the
    // constructor's alias whatever the subclass did to the cursor.
    TableForm->SessionName = Database->VEKSession()->SessionName();
    TableForm->DatabaseName = aliasName_;
    TableForm->Open();
    // The grid gets the cursor only after the open: when Open throws, DtsrcForm has not been bound
    // to a table that is not open.
    DtsrcForm->SetCursor(TableForm.get());
    DtsrcForm->Refresh();
    // The table's after-open event.
    UpdateMenuState();
}

void TVEKPXTable::PrepareTable(const QString&) {}

void TVEKPXTable::GotoBookmark(const QVariant& bookmark) {
    GotoCursorBookmark(TableForm.get(), bookmark);
    FollowTable();
}

// TBLisaa and MenuMLisaa are left alone, so a first row can be added to an empty list. PickId is
// read at the time of the call, so a pick mode set after the open shows in the accept commands at
// the next call.
void TVEKPXTable::UpdateMenuState() {
    const bool empty = IsEmpty();
    // Print commands also need the print factory, as in every list.
    const bool printable = !empty && CurrentGridPrintFactory() != nullptr;
    for (QAction* item : {MenuTEsikatselu, MenuTTulosta, TBTulosta})
        item->setEnabled(printable);
    for (QAction* item : {MenuMMuuta, MenuMPoista, MenuHHae, TBMuuta, TBHae})
        item->setEnabled(!empty);
    const bool accept = !empty && PickId != 0;
    MenuHyvaksy->setEnabled(accept);
    TBHyvaksy->setEnabled(accept);
}

// When the table is closed or a dialog blocks the refresh, this returns early and ErrorFlag keeps
// its last value, which RefreshList then hands to its caller.
void TVEKPXTable::RefreshIfIdle() {
    if (!TableForm->Active() || IsRefreshBlocked() != 0)
        return;
    try {
        TableForm->Refresh();
        ErrorFlag = 0;
    } catch (const store::StoreError& error) {
        qCWarning(lcShell) << "refresh of" << TableForm->TableName() << "failed:" << error.message();
        ErrorFlag = 1;
    }
    // Reached after a failed refresh too, so the grid and the commands are brought up to date with
    // the cursor either way.
    ReloadRows();
    UpdateMenuState();
}

std::uint8_t TVEKPXTable::RefreshList() {
    RefreshIfIdle();
    return ErrorFlag;
}

void TVEKPXTable::ReloadRows() {
    if (controlsOff_ == 0)
        DtsrcForm->Refresh();
}

void TVEKPXTable::FollowTable() {
    if (controlsOff_ == 0)
        DtsrcForm->SyncFromCursor();
}

// Calls are counted and may be nested: after two calls the grid stays still until the second
// EnableControls.
void TVEKPXTable::DisableControls() {
    ++controlsOff_;
}

void TVEKPXTable::EnableControls() {
    // A call too many at zero does nothing, so the count cannot go negative. The grid moves once,
    // to the row where the cursor ended, and not through the rows between.
    if (controlsOff_ > 0 && --controlsOff_ == 0)
        FollowTable();
}

void TVEKPXTable::NextRow() {
    if (TableForm->Active()) {
        TableForm->Next();
        FollowTable();
    }
}

void TVEKPXTable::PriorRow() {
    if (TableForm->Active()) {
        TableForm->Prior();
        FollowTable();
    }
}

void TVEKPXTable::DBNavigatorClick(QAction* button) {
    // Refresh comes before the check for an open table because RefreshIfIdle makes that check
    // itself and also respects an open dialog.
    if (button == DBNavigatorRefresh) {
        RefreshIfIdle();
        return;
    }
    if (!TableForm->Active())
        return;
    if (button == DBNavigatorFirst)
        TableForm->First();
    else if (button == DBNavigatorLast)
        TableForm->Last();
    else if (button == DBNavigatorNext)
        TableForm->Next();
    else if (button == DBNavigatorPrior)
        TableForm->Prior();
    FollowTable();
}

bool TVEKPXTable::LocateInt(const QString& fieldNames, std::int32_t value) {
    const bool found = TableForm->Locate(fieldNames, {value});
    FollowTable();
    return found;
}

// The first option ignores case, the second allows a partial key: with mode 5 "ab" finds "Abbey",
// with another mode only a whole "AB", "ab" or the like. The grid is synchronised after a miss as
// well.
bool TVEKPXTable::LocateText(const QString& fieldNames, const QString& text, int mode) {
    const bool found = TableForm->Locate(fieldNames, {text}, store::LocateOptions{true, mode == 5});
    FollowTable();
    return found;
}

bool TVEKPXTable::SearchFieldText(const QString& fieldName, const QString& text) {
    // ScanForText walks the rows and calls the lambda on the row it stands on, so the field is
    // read anew for each. The field's text is given in upper case, the search text as it was
    // received.
    const bool found =
        ScanForText(*TableForm, this, text, [&] { return TableForm->FieldByName(fieldName).AsString().toUpper(); });
    FollowTable();
    return found;
}

void TVEKPXTable::MenuMPoistaClick() {
    // Becomes 1 only after Delete has returned, so an empty list, a refused question and a failed
    // delete all leave 0.
    DeleteDone = 0;
    if (!IsEmpty()) {
        int answer = 0;
        {
            // The inner braces end this scope with the question, before the row is deleted.
            OwnWindowScope scope(this);
            answer = AskWarning(kWarningDeleting, RecordTitle);
        }
        if (answer == kResultYes) {
            try {
                TableForm->Delete();
                DeleteDone = 1;
            } catch (const store::StoreError& error) {
                // A row held by another copy, or gone: the row stays, the user is told.
                ShowParadoxTableError(error.code(), error.message());
            }
            ReloadRows();
        }
    }
    UpdateMenuState();
}

// In Browse state nothing is pending, so the call does nothing then or on a closed table;
// SaveFromEditor and RunEditor can both call it for the same record.
void TVEKPXTable::CancelRowEdit() {
    if (TableForm->Active() && TableForm->State() != store::CursorState::Browse)
        TableForm->Cancel();
}

// Returns 0 only when the row was posted. If StoreEditorToRecord returns 2, nothing is posted and
// 2 goes back to the caller: a new record is cancelled, while a changed one keeps its edit state,
// so the user can correct the fields and save again.
int TVEKPXTable::SaveFromEditor() {
    int result = 0;
    const bool isNew = IsNewRecord() == 1;
    bool stepTwo = true;
    try {
        if (isNew)
            TableForm->Append();
        else if (TableForm->State() == store::CursorState::Browse)
            TableForm->Edit();
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "no record to store into in" << TableForm->TableName() << ":" << error.what();
        result = 1;
        stepTwo = false;
    }
    if (stepTwo) {
        try {
            result = StoreEditorToRecord();
            if (result == 0) {
                TableForm->Post();
                if (isNew)
                    AfterInsert();
                AfterSave();
            }
        } catch (const std::exception& error) {
            qCWarning(lcShell) << "storing into" << TableForm->TableName() << "failed:" << error.what();
            result = 1;
        }
        // A new record that was not stored never stays half-made in the table.
        if (result != 0 && isNew) {
            // A failure here is only logged, so the caller still gets the result of the store that
            // went wrong.
            try {
                CancelRowEdit();
            } catch (const store::StoreError& error) {
                qCWarning(lcShell) << "discarding the new record failed:" << error.message();
            }
        }
    }
    if (result == 0)
        ReloadRows();
    UpdateMenuState();
    return result;
}

// Unlike RunEditor this catches nothing: when Edit is refused, the exception goes to the caller
// and the fields are not loaded.
int TVEKPXTable::LoadMovedRow() {
    TableForm->Edit();
    return ShowRecordInEditor();
}

// For an addition the cursor is not touched before the dialog opens, since SaveFromEditor appends
// the record at save time; this is why adding also works on an empty table.
void TVEKPXTable::RunEditor(TVEKEditdb& editor, std::uint8_t isNew) {
    bool show = true;
    if (isNew != 1) {
        if (IsEmpty())
            return;
        try {
            // The row is locked before its fields are shown; the other way round another user
            // could change it in between and the dialog would hold old values.
            TableForm->Edit();
            show = ShowRecordInEditor() == 0;
        } catch (const std::exception& error) {
            // A lock refused has been shown by the edit-error event.
            qCWarning(lcShell) << "opening the record of" << TableForm->TableName() << "failed:" << error.what();
            show = false;
        }
    }
    if (show) {
        OwnWindowScope scope(this);
        editor.exec();
    }
    // Runs also when no dialog was shown: if Edit succeeded but ShowRecordInEditor did not return
    // 0, the row is still in edit state and its lock has to be released.
    try {
        CancelRowEdit();
    } catch (const store::StoreError& error) {
        qCWarning(lcShell) << "releasing the record of" << TableForm->TableName() << "failed:" << error.message();
    }
}

void TVEKPXTable::TableFormEditError(const store::StoreError& error) {
    ShowParadoxTableError(error.code(), error.message());
    ErrorFlag = 1;
}

// Shows the record's title where the edit error shows the store's own text. ErrorFlag goes back to
// 0 at the next successful refresh in RefreshIfIdle.
void TVEKPXTable::TableFormPostError(const store::StoreError& error) {
    ShowParadoxTableError(error.code(), RecordTitle);
    ErrorFlag = 1;
}

} // namespace orvel
