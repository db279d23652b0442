/*
 * Runs one list window for whichever register its declaration describes: captions, indexes, search
 * rules, columns and editor come from the declaration, and this code chooses among them. The
 * constructor makes the view and the grid and ties them to the base window; OpenSorted then opens
 * the view on an index. The sort flag, shared with other lists of the register, decides that
 * index, the order of the search items, and whether a search goes to the nearest row or looks for
 * a match. A search item leads through a prompt to SearchCode or SearchText, which move the view
 * and then let the grid follow.
 */
#include "registers/code_register_list.h"

#include "data/frames/table_frame.h"
#include "data/registers/register_facade.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/help.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

// Both the declaration and the sort flag are kept as references, so they must outlive the window.
// The statics that DeclaredRegisterList passes do.
CodeRegisterList::CodeRegisterList(QWidget* owner, std::uint8_t pickerMode, const CodeRegisterDeclaration& declaration,
                                   bool& sortByText)
    : TVEK4Tableform(owner, pickerMode), declaration_(declaration), sortByText_(sortByText) {
    setObjectName(WindowClassName(declaration_.windowId));
    WindowId = declaration_.windowId;
    Title = declaration_.title;
    RegisterLevel = declaration_.menuLevel;
    MenuLKentta1->setText(declaration_.sortCaption1);
    MenuLKentta2->setText(declaration_.sortCaption2);
    DBGridFrame = new TVEK4Grid(this);
    VEKView = declaration_.makeView();
    SetGrid(DBGridFrame);
    SetTable(VEKView.get());
    InitWindow();
    // Needs the view and the grid, since viewColumns may read the view and the columns are added
    // to the grid.
    SetupColumns();
    connect(TBApua, &QAction::triggered, this, [this] { BtnApuaClick(); });
    switch (declaration_.orders) {
    case ListOrders::Two:
        break;
    case ListOrders::OneInSortMenu:
        MenuLN1->setVisible(false);
        MenuLKentta2->setVisible(false);
        break;
    case ListOrders::OneWithoutSortMenu:
        MenuHHaeAlt->setVisible(false);
        MenuHN1->setVisible(false);
        MenuLajittelu->menuAction()->setVisible(false);
        break;
    }
}

CodeRegisterList::~CodeRegisterList() {
    // The facade's DAO and the grid point at the view: they go first.
    Facade.reset();
    DBGridFrame->SetDataSet(nullptr);
    VEKView->SetDataControls(nullptr);
    // The view goes with this object's members, before the base's destructor,
    // which must not reach it.
    ViewTable = nullptr;
}

void CodeRegisterList::SetupColumns() {
    // Without this test a second call would add the same columns again.
    if (DBGridFrame->ColumnsBuilt == 1)
        return;
    const GridColumns columns = declaration_.viewColumns ? declaration_.viewColumns(*VEKView) : declaration_.columns;
    for (const GridColumn& column : columns)
        DBGridFrame->AddColumn(column);
}

// Gives null for a register whose declaration has no makeEditor.
std::unique_ptr<TVEK4Editdb> CodeRegisterList::CreateEditor(std::uint8_t isNew) {
    return declaration_.makeEditor ? declaration_.makeEditor(*this, isNew) : nullptr;
}

void CodeRegisterList::ForgetLookups() {
    if (declaration_.forgetLookups)
        declaration_.forgetLookups(*VEKView);
}

std::uint8_t CodeRegisterList::RefreshList() {
    ForgetLookups();
    return TVEK4Tableform::RefreshList();
}

// The look-ups are emptied before the base saves, not after, so that rows read during the save do
// not use old ones.
int CodeRegisterList::SaveFromEditor() {
    ForgetLookups();
    return TVEK4Tableform::SaveFromEditor();
}

std::unique_ptr<FO4Facade> CodeRegisterList::CreateFacade(TVEK3Table* viewTable) {
    return std::make_unique<FO4Facade>(declaration_.transactionType, viewTable);
}

void CodeRegisterList::OpenSorted() {
    OpenTableWithIndex(sortByText_ ? declaration_.textIndex : declaration_.codeIndex);
    UpdateSortMenus();
}

// The word of the sorted field comes first. Recycling fees sorted by code pass "tunnuksella" and
// "tekstillä"; sorted by text they pass "nimellä", from sortedTextWord, and then "tunnuksella".
void CodeRegisterList::UpdateSortMenus() {
    if (!sortByText_) {
        SetSearchMenus(declaration_.codeWord, declaration_.textWord, false);
        return;
    }
    const QString& first = declaration_.sortedTextWord.isEmpty() ? declaration_.textWord : declaration_.sortedTextWord;
    SetSearchMenus(first, declaration_.codeWord, true);
}

void CodeRegisterList::SetSort(bool byText) {
    // Stored first, because UpdateSortMenus below reads the flag.
    sortByText_ = byText;
    // The table stays open and on its row.
    ViewTable->SetIndexName(byText ? declaration_.textIndex : declaration_.codeIndex);
    Grid->Reload();
    UpdateSortMenus();
}

void CodeRegisterList::SortByField1() {
    if (declaration_.orders == ListOrders::Two)
        SetSort(false);
}

void CodeRegisterList::SortByField2() {
    if (declaration_.orders == ListOrders::Two)
        SetSort(true);
}

// Follows the word order set by UpdateSortMenus: the first item searches the sorted field,
// SearchOtherField the other one. With a single order this is a code search whatever the flag
// says.
void CodeRegisterList::SearchCurrentField() {
    if (declaration_.orders != ListOrders::Two)
        PromptCodeSearch();
    else if (sortByText_)
        PromptTextSearch();
    else
        PromptCodeSearch();
}

void CodeRegisterList::SearchOtherField() {
    if (declaration_.orders != ListOrders::Two)
        return;
    if (sortByText_)
        PromptCodeSearch();
    else
        PromptTextSearch();
}

void CodeRegisterList::PromptCodeSearch() {
    // The prompt works on a copy, so SearchSeed keeps its value. An accepted but empty answer
    // moves nothing.
    QString text = SearchSeed;
    const RegisterSearchPrompt& p = declaration_.codeSearch;
    const bool accepted =
        WithOwnWindow([&] { return RunSearchPrompt(this, p.caption, p.label, p.maxLength, text, p.textMode); });
    if (accepted && !text.isEmpty())
        SearchCode(text);
}

void CodeRegisterList::PromptTextSearch() {
    QString text = SearchSeed;
    const RegisterSearchPrompt& p = declaration_.textSearch;
    const bool accepted =
        WithOwnWindow([&] { return RunSearchPrompt(this, p.caption, p.label, p.maxLength, text, p.textMode); });
    if (accepted && !text.isEmpty())
        SearchText(text);
}

void CodeRegisterList::GotoCode(const QString& text) {
    SearchCode(text);
}

void CodeRegisterList::SearchCode(const QString& text) {
    if (IsEmpty())
        return;
    const QString& field = declaration_.codeField;
    bool isNumber = false;
    // Used by the number rules alone. " 12 " gives 12; "12a" or a number too large for int leaves
    // isNumber false, and those rules then return without a move.
    const int number = text.trimmed().toInt(&isNumber);
    switch (declaration_.codeRule) {
    case CodeSearchRule::NearestText:
        if (sortByText_)
            ViewTable->LocatePartialText(field, text.toUpper());
        else
            ViewTable->GotoNearestText(field, text.toUpper());
        break;
    case CodeSearchRule::PartialText:
        ViewTable->LocatePartialText(field, text.toUpper());
        break;
    case CodeSearchRule::NearestNumber:
        if (!isNumber)
            return;
        if (sortByText_)
            ViewTable->LocateActiveInt(field, number);
        else
            ViewTable->GotoNearestInt(field, number);
        break;
    case CodeSearchRule::ExactLiveNumber:
        // A miss returns before FollowCursor, as there is no new row to show.
        if (!isNumber || !ViewTable->LocateActiveInt(field, number))
            return;
        break;
    case CodeSearchRule::ExactNumber:
        if (!isNumber || !ViewTable->LocateInt(field, number))
            return;
        break;
    }
    Grid->FollowCursor();
}

void CodeRegisterList::SearchText(const QString& text) {
    if (IsEmpty())
        return;
    // Mirrors SearchCode with the sorts swapped: the nearest row is asked for only while the view
    // is sorted on the text field.
    if (sortByText_)
        ViewTable->GotoNearestText(declaration_.textField, text.toUpper());
    else
        ViewTable->LocatePartialText(declaration_.textField, text.toUpper());
    Grid->FollowCursor();
}

void CodeRegisterList::BtnApuaClick() {
    ShowHelpContents();
}

} // namespace orvel
