#pragma once

#include "shell/editing_list.h"
#include "shell/grid_frames.h"
#include "shell/list_window_base.h"

#include <cstdint>
#include <memory>

namespace orvel {

class CVEK3Business;
class TVEK3Editdb;
class TVEK3Table;

// The bare list window of the newer generation: ListWindowBase, whose typed
// digits and "&Hae" run SearchByCode and typed letters SearchByName.
class TVEK3Listform : public ListWindowBase {
    Q_OBJECT
public:
    explicit TVEK3Listform(QWidget* owner);

    virtual void SearchByCode() {}
    virtual void SearchByName() {}
    virtual void PrintList() {}

protected:
    void TypedDigit() override { SearchByCode(); }
    void TypedLetter() override { SearchByName(); }
    void MenuTTulostaClick(QAction*) override { PrintList(); }
};

// A list over one table of the newer store with its business object, a grid
// frame and the commands Lisää, Muuta, Poista (a physical delete), Hyväksy and
// printing; the list side of the editor protocol of TVEK3Editdb.
//
// The subclass's constructor makes the business object (CreateBusinessObject)
// and the grid (Grid), then calls SetupColumns and opens its table. Virtual
// calls cannot run from this constructor, so the subclass calls
// AttachBusiness() once it has made them.
class TVEK3Tablelist : public TVEK3Listform, public EditingListCommands {
    Q_OBJECT
public:
    explicit TVEK3Tablelist(QWidget* owner);
    ~TVEK3Tablelist() override;

    // Attaches the business object's table to the session database and opens
    // it; SilentAbort (message shown) when it cannot be opened.
    virtual void OpenTable();
    virtual void OpenTableWithIndex(const QString& indexName);
    virtual void UpdateMenuState();
    virtual int SaveEditor();
    virtual int LoadEditor();
    virtual void DeleteCurrent();
    void OpenEditor(std::uint8_t isNew) override;
    virtual void EnableEditing(bool on);
    virtual void UpdateMenuItems(bool isEmpty);
    virtual void GetPrintSubtitle(QString& subtitle) { subtitle.clear(); }
    virtual void ShowExtraMenus(bool) {}
    virtual std::unique_ptr<CVEK3Business> CreateBusinessObject() = 0;
    virtual std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) = 0;
    virtual void SetupColumns() = 0;

    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;
    void PrintList() override;

    // Makes the business object and binds its table to the grid.
    void AttachBusiness();
    void SetPickMode(int pickId);
    virtual void CloseEditor();
    // 0 begin (row kept, controls off, hourglass), 1 end (back to the row), 2 hourglass only.
    void SetBusy(int mode);
    void AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                       ColumnFormat format = {});
    TVEK3Table* Table() const;
    bool IsEmpty() const override;

    TVEK3Grid* Grid = nullptr;
    TVEK3Editdb* Editor = nullptr;
    int DeleteResult = 1;
    std::unique_ptr<CVEK3Business> Business;
    std::uint8_t ColumnsBuilt = 0;
    std::uint8_t DocumentClosed = 1;

    QToolBar* ToolBarS1;
    QAction* TBLisaa;
    QAction* SeparatorS1;
    QAction* TBMuuta;
    QMenu* MenuMuokkaa;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMN1;
    QAction* MenuMPoista;
    QAction* MenuHyvaksy;

protected:
    int SaveFromEditor() override;
    int EditorNext() override;
    int EditorPrior() override;

    bool FormKeyDown(QKeyEvent* key) override;
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;
    void DBNavigatorClick(QAction* button) override;
    // Prints the grid through the print factory; the sender's tag picks the mode.
    void MenuTTulostaClick(QAction* sender) override;
    void MenuHyvaksyClick();

private:
    int MoveEditor(bool forward);
};

} // namespace orvel
