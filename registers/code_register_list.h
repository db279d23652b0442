#pragma once

#include "data/frames/dao.h"
#include "platform/ui/grid_columns.h"
#include "shell/lists/register_list_form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class TVEK3Table;

// The search prompt of one field of a register list.
struct RegisterSearchPrompt {
    QString caption; // "Haetaan maksuehtoa"
    QString label;   // "Anna maksuehtotunnus"
    std::uint16_t maxLength = 3;
    std::uint8_t textMode = 1; // 1 any character, 0 digits
};

class CodeRegisterList;
class TVEK4Editdb;

// How a typed code positions a register list.
enum class CodeSearchRule {
    // Sorted by code: the nearest code; otherwise the first row whose code
    // begins with the text, or no move at all. In upper case.
    NearestText,
    // The first row whose code begins with the text, in upper case; a miss stays put.
    PartialText,
    // A whole number. Sorted by code: the nearest; otherwise that code among
    // live rows, or no move. Other text: no move.
    NearestNumber,
    // A whole number: that code among live rows, in either sort, or no move.
    ExactLiveNumber,
    // A whole number: that code, live or not (rows without TILA), or no move.
    ExactNumber,
};

// The orders a register list offers.
enum class ListOrders {
    Two, // by code and by text, from the "&Lajittelu" menu
    // One order, shown as the only item of the sort menu: the menu's separator
    // and second item are hidden.
    OneInSortMenu,
    // One order, no sort menu: the menu and the second search item are hidden.
    OneWithoutSortMenu,
};

// What tells one code register's list window from another: its names,
// captions, indexes, search prompts, columns and editor. A register list is
// one of these; everything else is CodeRegisterList.
struct CodeRegisterDeclaration {
    int windowId = 0;     // also names the window ("TUIL4Maksehto")
    QString title;        // the window caption, "Maksuehdot"
    QString registerName; // the singular name, "Maksuehto"
    // Captions of the two "&Lajittelu" items.
    QString sortCaption1;
    QString sortCaption2;
    // Words of the search items: "&Hae " + word of the sort field.
    QString codeWord = QStringLiteral("tunnuksella");
    QString textWord = QStringLiteral("tekstillä");
    // The first item's word while sorted by text, where it is not textWord.
    QString sortedTextWord;
    QString codeIndex;
    QString textIndex;
    QString codeField;
    QString textField;
    CodeSearchRule codeRule = CodeSearchRule::NearestText;
    ListOrders orders = ListOrders::Two;
    RegisterSearchPrompt codeSearch;
    RegisterSearchPrompt textSearch;
    GridColumns columns;
    // Columns that read the list's view (its look-ups); when set, in place of columns.
    std::function<GridColumns(TVEK3Table& view)> viewColumns;
    // Empties the view's look-ups before the list reads its rows again.
    std::function<void(TVEK3Table& view)> forgetLookups;
    // The level of the register's own main-menu item: above it a user only looks.
    int menuLevel = 9;
    int helpContext = 0;
    int transactionType = 0;
    // The list's view: the register's table filtered to live rows.
    std::function<std::unique_ptr<TVEK3Table>()> makeView;
    // The editor of a row (isNew 1) or of the current one.
    std::function<std::unique_ptr<TVEK4Editdb>(CodeRegisterList& list, std::uint8_t isNew)> makeEditor;
};

// A code-register list: sorted by code or by text (the choice is shared by
// every window of the register for the life of the program), searched by a
// typed character or the search items through the search prompt, and written
// through the register facade.
class CodeRegisterList : public TVEK4Tableform {
    Q_OBJECT
public:
    // sortByText: the register's shared sort flag.
    CodeRegisterList(QWidget* owner, std::uint8_t pickerMode, const CodeRegisterDeclaration& declaration,
                     bool& sortByText);
    ~CodeRegisterList() override;

    // Opens the view on the index of the current sort, then the menus.
    void OpenSorted();
    // Positions the list on a code as the code search does.
    void GotoCode(const QString& text);
    void UpdateSortMenus();
    void PromptCodeSearch();
    void PromptTextSearch();

    void SearchCurrentField() override;
    void SearchOtherField() override;
    void SortByField1() override;
    void SortByField2() override;
    std::unique_ptr<FO4Facade> CreateFacade(TVEK3Table* viewTable) override;
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    void GetRegisterName(QString& name) override { name = declaration_.registerName; }
    void SetupColumns() override;
    std::uint8_t RefreshList() override;

    const CodeRegisterDeclaration& declaration() const { return declaration_; }
    bool sortedByText() const { return sortByText_; }

    TVEK4Grid* DBGridFrame;
    std::unique_ptr<TVEK3Table> VEKView;

protected:
    int SaveFromEditor() override;
    void BtnApuaClick();
    // Positions the list on the typed code (the declaration's rule) or text.
    void SearchCode(const QString& text);
    void SearchText(const QString& text);

private:
    void SetSort(bool byText);
    void ForgetLookups();

    const CodeRegisterDeclaration& declaration_;
    bool& sortByText_;
};

// A register list that its declaration wholly describes, one class per
// declaration:
//   const CodeRegisterDeclaration& CurrencyRegister();
//   using TUIL4Valuutta = DeclaredRegisterList<&CurrencyRegister>;
template <const CodeRegisterDeclaration& (*Declare)()> class DeclaredRegisterList final : public CodeRegisterList {
public:
    DeclaredRegisterList(QWidget* owner, std::uint8_t pickerMode)
        : CodeRegisterList(owner, pickerMode, Declare(), SortByText) {}

    static const CodeRegisterDeclaration& Declaration() { return Declare(); }
    // Sorted by text (true) or by code; shared by every list of the register for the run.
    inline static bool SortByText = false;
};

// The view of a register list: the register's table filtered to live rows
// (TILA = 0).
template <typename Table> class LiveRowsView : public Table {
public:
    using Table::Table;
    void OpenTable() override {
        Table::OpenTable();
        this->ApplyFilter(CVEK3Dao::MakeStatusFilter(0));
    }
};

// The builder of a register's picker: makes the list in picker mode, opens it
// sorted, sets pick mode with its window id and, with a code, positions it. A
// failure frees the list and passes on.
template <typename List> QWidget* BuildRegisterPicker(QWidget* owner, const QString& code) {
    auto list = std::make_unique<List>(owner, 1);
    list->OpenSorted();
    list->SetPickMode(list->WindowId);
    if (!code.isEmpty())
        list->GotoCode(code);
    return list.release();
}

} // namespace orvel
