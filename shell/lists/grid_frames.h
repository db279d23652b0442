#pragma once

#include "data/frames/cursor_controls.h"
#include "data/frames/object_list.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"

#include <QFrame>

#include <cstdint>
#include <memory>

namespace orvel {

class CVEK3Dao;

// The grid frame that list windows place on their forms: the grid DBGrid over
// a model of one table cursor (the data source). A double click posts
// UM_GRIDDBLCLICK (0, 0) to the form that holds the frame. As DataControls it
// is the cursor it shows with itself as the controls: while a long scan of the
// table runs, the grid stops following the cursor and catches up when it ends.
class GridFrame : public QFrame, public DataControls {
    Q_OBJECT
public:
    explicit GridFrame(QWidget* parent, const QString& sourceName);

    // Shows the cursor (not owned; null detaches).
    void SetDataSet(store::Cursor* cursor);
    store::Cursor* dataSet() const { return source_->cursor(); }
    GridModel* source() const { return source_; }

    // Appends a column: field (or computed name), title alignment, caption, width
    // in characters and the cell format; ColumnsBuilt := 1.
    void AddGridColumn(GridColumn column);
    std::uint8_t ColumnsBuilt = 0;

    QVariant GetBookmark() override { return CursorBookmark(dataSet()); }
    // The grid follows unless its controls are off.
    void GotoBookmark(const QVariant& bookmark) override;
    bool IsEmpty() const override { return CursorIsEmpty(dataSet()); }
    void DisableControls() override;
    void EnableControls() override;

    // After the program moved the cursor: the grid's current row follows.
    void FollowCursor();
    // Reads the rows again (count, pages), keeping the cursor's row current.
    void Reload();

    DataGrid* DBGrid;

protected:
    void DBGridDblClick();

private:
    GridModel* source_;
    int disabled_ = 0;
};

// The grid frame of the newer table lists (data source VEKSource), with the
// multi-select of rows and the objects of the chosen rows.
class TVEK3Grid : public GridFrame {
    Q_OBJECT
public:
    explicit TVEK3Grid(QWidget* parent);
    ~TVEK3Grid() override;

    void EnableMultiSelect();
    // Each does nothing while MultiSelect is 0; row -1 is the current row.
    void ToggleRowSelection(int row = -1);
    bool IsRowSelected(int row = -1);
    void SelectRow(int row = -1);
    void UnselectRow(int row = -1);
    void SelectAll();
    void UnselectAll();
    // Empties Selected, then reads each chosen row (in the order chosen) through
    // the DAO's table into a new record object appended to Selected, which
    // stays the frame's. The DAO's table is left on the last row read.
    CVEK3Oblist* CollectSelected(CVEK3Dao* dao);

    std::uint8_t MultiSelect = 0;
    std::unique_ptr<CVEK3Oblist> Selected;
    GridModel* VEKSource;

private:
    int RowOrCurrent(int row) const;
};

// The grid frame of the register lists (data source DBSource).
class TVEK4Grid : public GridFrame {
    Q_OBJECT
public:
    explicit TVEK4Grid(QWidget* parent);
    void AddColumn(GridColumn column) { AddGridColumn(std::move(column)); }
    GridModel* DBSource;
};

// The grid frame of the middle-generation lists (data source VEKSource).
class TVEK2FRGrid : public GridFrame {
    Q_OBJECT
public:
    explicit TVEK2FRGrid(QWidget* parent);
    GridModel* VEKSource;
};

} // namespace orvel
