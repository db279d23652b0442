#pragma once

#include "platform/ui/grid_columns.h"
#include "shell/lists/older_form_list.h"

#include <array>
#include <vector>

class QFrame;
class QSplitter;

namespace orvel {

class DataGrid;
struct GridPrintRequest;

// What the grid lists of the oldest generation share: the grid GridForm on
// DtsrcForm, its fit width (the columns' widths plus 34, times 1.0085), a
// double click that opens the editor on a row, and printing the grid through
// the print factory ("&Tulosta" asks for the printer, "&Esikatselu" previews,
// TBTulosta and F8 print at once).
class OlderGridList : public TVEKPXTable {
    Q_OBJECT
public:
    OlderGridList(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId);

    // Appends a column and fits the grid's width again.
    void AddGridColumn(GridColumn column);
    void PrintList() override;

    DataGrid* GridForm;
    int FitWidth = 0;

protected:
    // Places GridForm in its parent by the variant's rule.
    virtual void FormResize() = 0;
    void GridFormDblClick();
    void MenuTTulostaClick(QAction* sender) override;
    // Prints the grid as "&Tulosta" does, with a total under each of the
    // 1-based columns given and the subtitle under the title.
    void PrintGridWithTotals(QAction* sender, const std::array<int, 6>& totals, const QString& subtitle = {});
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitGridWidth();
    // The grid's print request under the window's title; sender's tag says
    // how it prints (F8 and the toolbar button, tag 0, print at once).
    GridPrintRequest GridPrintRequestOf(QAction* sender);
};

// The grid list: the lowered panel PanelForm fills the window and holds the
// grid, PanelForm's height less 8 high and at most the window's width less 16 wide.
class TVEKPXGrid : public OlderGridList {
    Q_OBJECT
public:
    TVEKPXGrid(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId);

    QFrame* PanelForm;

protected:
    void FormResize() override;
};

// The grid list with a detail section: the splitter SplitForm fills the
// window, its first section (347 pixels) holds the grid, DetailSection is the
// subclass's.
class TVEKPXSplit : public OlderGridList {
    Q_OBJECT
public:
    TVEKPXSplit(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId);

    QSplitter* SplitForm;
    QWidget* GridSection;
    QWidget* DetailSection;

protected:
    void FormResize() override;
};

// The grid list whose rows are chosen: no editor, chosen rows painted green,
// Space toggles the current row (after the base's keys, so in pick mode it
// also accepts), and the menu "&Valitse" (TBCustom2 and TBCustom3 choose the
// current row and all rows). The subclass reads the chosen rows with SelectedBookmarks.
class TVEKPXGridval : public TVEKPXGrid {
    Q_OBJECT
public:
    TVEKPXGridval(QWidget* owner, const QString& aliasName, TVEK1Database* database, int windowId);

    void OpenEditor(std::uint8_t) override {}
    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    std::uint8_t IsRefreshBlocked() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}

    bool IsRowSelected(int row = -1);
    // The chosen rows in the order chosen ("V&alitse kaikki": the list's order).
    std::vector<store::Bookmark> SelectedBookmarks();

    QMenu* MenuValitse;
    QAction* MenuVValitse;
    QAction* MenuVValkaikki;
    QAction* MenuVN1;
    QAction* MenuVValpois;
    QAction* MenuVPoiskaikki;

protected:
    bool FormKeyDown(QKeyEvent* key) override;
    void MenuVValitseClick();
    void MenuVValkaikkiClick();
    void MenuVValpoisClick();
    void MenuVPoiskaikkiClick();
};

} // namespace orvel
