#pragma once

#include "platform/store/cursor_view.h"
#include "platform/ui/grid_columns.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace orvel {

// The rows of one table cursor for a grid: a table model over a view of the
// cursor (store::CursorView) that reads the rows a grid asks for in pages and
// keeps only a few pages, so a list over a million rows holds a few screens.
//
// A view of up to kExactRows rows is counted and every row has its exact row
// number. A larger one is never counted or skipped over whole: its row count
// is estimated (CursorView::Estimate; a view estimated far larger from samples
// over the whole table is not even counted up to kExactRows, and its estimate
// is rounded up to whole pages), the rows within kExactZone of
// either end have their exact numbers (counted from that end), and a row or a
// scroll-bar position in between is placed by its key (KeyFraction,
// AtFraction), after which the neighbouring pages follow it by key. So
// opening, seeking a key and jumping to the end cost a few index pages at any
// size; the row numbers in the middle of a large list are estimates.
//
// It follows the cursor's index, range and filter: SyncFromCursor takes them
// again when they changed. It keeps the grid's current row and the cursor's
// current row in step both ways: MoveCursorToRow puts the cursor on a row the
// grid chose, and SyncFromCursor tells the grid (currentRowChanged) which row
// the cursor is on after the program moved it (a search, a save, a move).
//
// Engine errors while reading a page are logged and show as empty cells; a
// grid never throws into Qt's painting.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    void SetColumns(GridColumns columns);
    // Appends one column.
    void AddColumn(GridColumn column);
    const GridColumns& Columns() const { return columns_; }

    // The cursor the grid shows (not owned; it must be open when the model
    // reads). Null detaches the model and empties it.
    void SetCursor(store::Cursor* cursor);
    store::Cursor* cursor() const { return cursor_; }

    // Reads the cursor's index, range and filter again, counts the rows and
    // drops the kept pages (rows written by others then show), then follows
    // the cursor's current row.
    void Refresh();
    // The row of the cursor's current row, after taking a changed index,
    // range or filter (Refresh); emits currentRowChanged when it differs from
    // the last one. -1 for an empty or closed cursor.
    int SyncFromCursor();
    // Puts the cursor on the row; false when the row is gone or out of range.
    bool MoveCursorToRow(int row);
    int CurrentRow() const { return currentRow_; }

    // What a column's values are: a stored whole-number, number or date
    // column, or a computed column with decimals, reads as such; the rest as
    // text. Qt::EditRole gives the value typed so (a double, a QDate, null for
    // an empty date), for the printing and export of the rows.
    enum class CellKind { Text, Integer, Number, Date };
    CellKind KindOfColumn(int column) const;

    // The row's values (the fields the columns read; the others null);
    // nothing outside the rows or after an engine error.
    std::optional<store::ViewRow> RowAt(int row);
    std::int64_t RowIdAt(int row);

    // Multi-select, by row identity: a selection outlives paging and refresh.
    void SetMultiSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }
    void ToggleRow(int row);
    bool IsRowSelected(int row);
    void SelectRow(int row);
    void UnselectRow(int row);
    void SelectAll();
    void UnselectAll();
    // The selected rows in the order they were selected (SelectAll: view order).
    std::vector<store::Bookmark> SelectedBookmarks();
    int SelectedCount() const { return static_cast<int>(selectedOrder_.size()); }

    // Called with each page of rows as it is read, before its cells are
    // asked for: computed columns that show another table's values read them
    // for the whole page at once. The view names the rows' columns.
    // The hook names the fields it reads of the rows (reads); none makes the
    // grid read whole rows.
    using PageReadHook = std::function<void(const std::vector<store::ViewRow>& rows, const store::CursorView& view)>;
    void SetPageReadHook(PageReadHook hook, QStringList reads = {});
    // Another table's columns read with each page in the same statement
    // (store::CursorView::SetPageJoin), which the hook then finds in each
    // row's joined values instead of reading them itself.
    void SetPageJoin(const store::CursorView::PageJoin& join);
    // The same for the first screen of a list opened on its first row only:
    // the screen a list shows at once is one statement, while the pages read
    // later (a found row's, the last screen) keep their single-table
    // statements and the hook reads their details. Ignored where the view
    // already reads the first rows with its estimate (a server), and with a
    // page join set.
    void SetFirstScreenJoin(const store::CursorView::PageJoin& join);

    // Rows per page and pages kept; a few screens by default.
    void SetPaging(int pageRows, int maxPages);
    // Until a grid tells the rows of its screen (SetScreenRows): about one
    // screen of a list window.
    static constexpr int kDefaultPageRows = 40;
    // The rows one screen of the grid shows (a row cut off at the bottom
    // counts): a page then holds one screen, at least kMinPageRows, so the
    // first screen, the last one and the screen from a found row are each
    // one read, however tall the window. The kept pages are dropped (a large
    // view places the cursor's row again by its key); the columns and the
    // grid's scroll position are left as they are.
    void SetScreenRows(int rows);
    static constexpr int kMinPageRows = 16;
    int PageRows() const { return pageRows_; }
    // Rows held in memory now (for benchmarks and tests).
    int RowsHeld() const;
    // False when the row count is an estimate (a view of more than kExactRows).
    bool CountIsExact() const { return exact_; }

    // Views of up to this many rows are counted exactly.
    static constexpr int kExactRows = 10000;
    // Rows from either end of a larger view whose numbers are exact.
    static constexpr int kExactZone = 1000;
    // A view estimated above this, from samples spread over the table, is
    // not counted at all.
    static constexpr int kSurelyLarge = 4 * kExactRows;

    // A field a computed column reads, with its place in the rows read.
    struct ResolvedField {
        QString name;
        int index = -1;
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The cursor's current row as a grid row (-1 for none), after the program
    // or the grid moved it.
    void currentRowChanged(int row);

private:
    struct Page {
        std::vector<store::ViewRow> rows;
    };
    const store::ViewRow* Row(int row) const;
    const Page* LoadPage(int page) const;
    std::vector<store::ViewRow> ReadPage(int number) const;
    // hooked: the page hook has seen its rows already.
    const Page* StorePage(int number, Page page, bool hooked = false) const;
    // Keeps, as pages, the rows known to start at the row number; only whole
    // pages (or the last one) that are not kept yet. The rows are moved in,
    // not copied: a row holds every column of the table.
    void AdoptRows(int firstRow, std::vector<store::ViewRow> rows);
    void DropPages();
    // The row of a large view: exact near either end, else from its key.
    int EstimatedRow(const store::ViewRow& row);
    // The row read into its page with its neighbours; its number must be exact
    // or already estimated.
    void PlaceRow(int position, store::ViewRow row);
    // Of a counted view: the row's exact number, with the rows a screen shows
    // from it kept as one page; -1 (nothing read into pages) when the row is
    // not in the view with the key it has in memory.
    int PlaceCountedRow(const store::ViewRow& row);
    // Pages hold pageRows_ rows each and are numbered from the row
    // pageShift_ rows before the first, so a counted view's pages can start
    // at a found row; the first page is then shorter.
    int PageOf(int row) const;
    int PageStart(int number) const;
    int PageSize(int number) const;
    store::ViewRow CursorRow() const;
    // Reads the rows that end the exact zone at the start and begin the one
    // at the end of a large view when they are not known; false when there
    // are none.
    bool EnsureZoneEdges() const;
    // A page of a large view that came back shorter than its rows promise
    // (a key guessed past the end, a neighbour run into an end), filled out
    // from the rows beside it so that the screen shows only real rows.
    std::vector<store::ViewRow> FullPage(int number, std::vector<store::ViewRow> rows) const;
    void ResolveColumns();
    // The fields the columns and the page hook read; empty: whole rows.
    QStringList ReadFields() const;
    store::Value CellValue(const store::ViewRow& row, int column) const;
    void Reset();
    // The rows of the view just followed; sets exact_.
    // firstRows > 0: the first rows too, where they are read with the count
    // (CursorView::Estimate).
    std::int64_t CountRows(int firstRows, std::optional<std::vector<store::ViewRow>>& first);
    // The row count of a large view: its estimate rounded up to whole pages.
    std::int64_t EstimatedCount() const;
    int FindCached(std::int64_t rowId) const;

    store::Cursor* cursor_ = nullptr;
    mutable store::CursorView view_;
    // The first screen's view with its join (SetFirstScreenJoin), made when
    // first used.
    store::CursorView::PageJoin firstScreenJoin_;
    std::unique_ptr<store::CursorView> firstScreenView_;
    QStringList firstScreenFields_;
    // The first page, read by the first screen's view; false when it cannot
    // be read so (the caller then reads the page as any other).
    bool ReadFirstScreen();
    GridColumns columns_;
    std::vector<int> sourceIndex_; // stored column of each grid column, -1 for none
    // Of each computed column, the fields it names (GridColumn::reads) that
    // the view has.
    std::vector<std::vector<ResolvedField>> readIndex_;
    int rowCount_ = 0;
    bool exact_ = true;
    std::int64_t estimatedRows_ = 0; // of a large view, before rounding to pages
    // The middle row of a counted view: a found row before it is counted
    // from the start, one after it from the end. Read when first needed.
    std::optional<store::ViewRow> middleRow_;
    // The rows kExactZone from either end of a large view: a row before the
    // first or after the second has its exact number, counted from that end;
    // the rows in between are placed by key without counting.
    mutable std::optional<store::ViewRow> startZoneEdge_;
    mutable std::optional<store::ViewRow> endZoneEdge_;
    std::int64_t lastSyncedRowId_ = 0;
    int currentRow_ = -1;
    int pageRows_ = kDefaultPageRows;
    int pageShift_ = 0; // 0 whenever pages are dropped; a large view keeps 0
    int maxPages_ = 6;
    mutable std::map<int, Page> pages_;
    mutable std::list<int> recent_; // page numbers, most recent first
    PageReadHook pageRead_;
    QStringList pageReadFields_;
    QStringList readFields_; // what the view was last told to read
    bool multiSelect_ = false;
    std::set<std::int64_t> selected_;
    std::vector<std::int64_t> selectedOrder_;
};

} // namespace orvel
