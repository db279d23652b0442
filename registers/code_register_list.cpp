#include "registers/code_register_list.h"

#include "data/frames/table_frame.h"
#include "data/registers/register_facade.h"
#include "shell/help.h"
#include "shell/search_prompt.h"

#include <QAction>

namespace orvel {

CodeRegisterList::CodeRegisterList(QWidget* owner, std::uint8_t pickerMode, const CodeRegisterDeclaration& declaration,
                                   bool& sortByText)
    : TVEK4Tableform(owner, pickerMode), declaration_(declaration), sortByText_(sortByText) {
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
    SetupColumns();
    connect(TBApua, &QAction::triggered, this, [this] { BtnApuaClick(); });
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
    if (DBGridFrame->ColumnsBuilt == 1)
        return;
    for (const GridColumn& column : declaration_.columns)
        DBGridFrame->AddColumn(column);
}

std::unique_ptr<FO4Facade> CodeRegisterList::CreateFacade(TVEK3Table* viewTable) {
    return std::make_unique<FO4Facade>(declaration_.transactionType, viewTable);
}

void CodeRegisterList::OpenSorted() {
    OpenTableWithIndex(sortByText_ ? declaration_.textIndex : declaration_.codeIndex);
    UpdateSortMenus();
}

void CodeRegisterList::UpdateSortMenus() {
    SetSearchMenus(sortByText_ ? declaration_.textWord : declaration_.codeWord,
                   sortByText_ ? declaration_.codeWord : declaration_.textWord, sortByText_);
}

void CodeRegisterList::SetSort(bool byText) {
    sortByText_ = byText;
    // The table stays open and on its row.
    ViewTable->SetIndexName(byText ? declaration_.textIndex : declaration_.codeIndex);
    Grid->Reload();
    UpdateSortMenus();
}

void CodeRegisterList::SortByField1() {
    SetSort(false);
}

void CodeRegisterList::SortByField2() {
    SetSort(true);
}

void CodeRegisterList::SearchCurrentField() {
    if (sortByText_)
        PromptTextSearch();
    else
        PromptCodeSearch();
}

void CodeRegisterList::SearchOtherField() {
    if (sortByText_)
        PromptCodeSearch();
    else
        PromptTextSearch();
}

void CodeRegisterList::PromptCodeSearch() {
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
    // Sorted by code: the nearest code; otherwise the first row whose code
    // begins with the text, or no move at all.
    if (sortByText_)
        ViewTable->LocatePartialText(declaration_.codeField, text.toUpper());
    else
        ViewTable->GotoNearestText(declaration_.codeField, text.toUpper());
    Grid->FollowCursor();
}

void CodeRegisterList::SearchText(const QString& text) {
    if (IsEmpty())
        return;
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
