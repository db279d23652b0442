#pragma once

#include "shell/lists/editing_list.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/list_window_base.h"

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
class TVEK3Tablelist : public EditingListWindow<TVEK3Listform> {
    Q_OBJECT
public:
    explicit TVEK3Tablelist(QWidget* owner);
    ~TVEK3Tablelist() override;

    // Attaches the business object's table to the session database and opens
    // it; SilentAbort (message shown) when it cannot be opened.
    virtual void OpenTable();
    virtual void OpenTableWithIndex(const QString& indexName);
    int SaveEditor() override;
    int LoadEditor() override;
    // After the question with the table's caption, the business object's Delete.
    virtual void DeleteCurrent();
    void DeleteRows() override { DeleteCurrent(); }
    void OpenEditor(std::uint8_t isNew) override;
    virtual void EnableEditing(bool on);
    virtual std::unique_ptr<CVEK3Business> CreateBusinessObject() = 0;
    virtual std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) = 0;
    virtual void SetupColumns() = 0;

    std::uint8_t RefreshList() override;
    void PrintList() override { MenuTTulostaClick(TBTulosta); }

    // Makes the business object and binds its table to the grid.
    void AttachBusiness();
    void CloseEditor() override;
    // The table, which passes the switching on to the grid bound to it.
    DataControls* BusyDataset() override;
    void AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                       ColumnFormat format = {});
    TVEK3Table* Table() const;
    store::Cursor* ListCursor() const override;

    TVEK3Grid* Grid = nullptr;
    TVEK3Editdb* Editor = nullptr;
    int DeleteResult = 1;
    std::unique_ptr<CVEK3Business> Business;
    std::uint8_t ColumnsBuilt = 0;
    std::uint8_t DocumentClosed = 1;

protected:
    GridFrame* EditingGrid() const override { return Grid; }
    void CancelRowEdit() override;
};

} // namespace orvel
