#pragma once

#include "shell/dialogs/register_edit_dialog.h"
#include "shell/lists/editing_list.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/list_window_base.h"

#include <cstdint>
#include <memory>

namespace orvel {

class DA3OrvelDbObj;
class DO3Kayttooikeus;
class FO4Facade;
class TVEK3Table;

// The bare register list window: ListWindowBase with the search menu "&Hae"
// ("&Hae" Ctrl+F, "H&ae" Ctrl+Alt+F) and the sort menu "&Lajittelu" (two
// items captioned by the subclass). A list made as a picker (pickerMode 1)
// closes itself when another window is activated.
class TVEK4Listform : public ListWindowBase {
    Q_OBJECT
public:
    TVEK4Listform(QWidget* owner, std::uint8_t pickerMode);

    // Caption := Title, then the base's window state and toolbars.
    void InitWindow() override;
    void UpdatePrintSearch(bool isEmpty) override;
    // "&Hae " + first, "H&ae " + second; the sort item ticked: 2 when sortedBySecond.
    void SetSearchMenus(const QString& first, const QString& second, bool sortedBySecond);

    // The Hae command and typed digits: searches the field the list is sorted by.
    virtual void SearchCurrentField() {}
    // Typed letters; SearchCurrentField here.
    virtual void SearchTyped() { SearchCurrentField(); }
    // "H&ae": searches the other field.
    virtual void SearchOtherField() {}
    virtual void SortByField1() {}
    virtual void SortByField2() {}

    QString Title;
    std::uint8_t PickerMode;

    QAction* MenuHN1;
    QAction* MenuHHaeAlt;
    QMenu* MenuLajittelu;
    QAction* MenuLKentta1;
    QAction* MenuLN1;
    QAction* MenuLKentta2;

protected:
    void TypedDigit() override { SearchCurrentField(); }
    void TypedLetter() override { SearchTyped(); }
    bool ClosesOnDeactivate() const override { return PickerMode != 0 && CloseOnDeactivate == 1; }
};

// A register list over one view table that reads and writes through the
// register facade (FO4Facade): the commands Lisää, Muuta (Näytä), Poista and
// Hyväksy gated by the session user's level, the modal editor protocol with
// TVEK4Editdb, soft delete and printing.
//
// Access: an action is allowed when its threshold (the list's copy of the
// session's ActionThresholds) is at least the user's level. Besides, a
// register changes only for a user whose level passes the register's own
// main-menu level (RegisterLevel): otherwise the list is read-only as after
// EnableEditing(false), also when it was opened as a picker, and its editor
// only shows rows.
class TVEK4Tableform : public EditingListWindow<TVEK4Listform> {
    Q_OBJECT
public:
    TVEK4Tableform(QWidget* owner, std::uint8_t pickerMode);
    ~TVEK4Tableform() override;

    // Opens the view table, then UpdateMenuItems. Throws the table frame's
    // SilentAbort (its message shown) when it cannot be opened.
    virtual void OpenTable();
    virtual void OpenTableWithIndex(const QString& indexName);
    void OpenEditor(std::uint8_t isNew) override;
    int SaveEditor() override;
    int LoadEditor() override;
    virtual void EnableEditing(bool on);
    // After the question with the view's caption, the facade's soft delete.
    virtual void DeleteCurrent();
    void DeleteRows() override { DeleteCurrent(); }
    virtual std::unique_ptr<FO4Facade> CreateFacade(TVEK3Table* viewTable) = 0;
    virtual std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) = 0;
    virtual void GetRegisterName(QString& name) = 0;
    virtual void SetupColumns() = 0;

    std::uint8_t RefreshList() override;

    void SetGrid(TVEK4Grid* grid);
    // Binds the view to the session's database and makes it the grid's data
    // set, with the grid as its bound controls. The view is not owned: whoever
    // frees it unbinds it first (SetDataControls(nullptr)).
    void SetTable(TVEK3Table* viewTable);
    FO4Facade* GetFacade();
    // A new row object of the current row (the caller owns it); null on failure.
    std::unique_ptr<DA3OrvelDbObj> CreateCurrentObject();
    void CloseEditor() override;
    // Adding, changing (or only showing) and deleting as the user's rights and
    // EditingAllowed let; Hyväksy in pick mode with rows.
    void UpdateMenuItems(bool isEmpty) override;
    void UpdateMenuItems() { UpdateMenuState(); }
    store::Cursor* ListCursor() const override;

    // True when the user may change rows here: editing on and RegisterLevel passed.
    bool EditingAllowed() const;

    TVEK4Grid* Grid = nullptr;
    TVEK3Table* ViewTable = nullptr;
    TVEK4Editdb* Editor = nullptr;
    int DeleteResult = 1;
    std::unique_ptr<FO4Facade> Facade;
    std::uint8_t DocumentClosed = 1;
    std::unique_ptr<DO3Kayttooikeus> Rights;
    // The level of the register's own main-menu item.
    int RegisterLevel = 9;

protected:
    GridFrame* EditingGrid() const override { return Grid; }
    // The facade's CancelEdit.
    void CancelRowEdit() override;
    // Runs a prompt or window of the list's own: the picker stays open under it.
    template <typename Run> auto WithOwnWindow(Run run) {
        OwnWindowScope scope(this);
        return run();
    }

private:
    bool editingOn_ = true;
};

} // namespace orvel
