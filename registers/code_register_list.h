#pragma once

#include "platform/ui/grid_columns.h"
#include "shell/register_list_form.h"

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

// What tells one code register's list window from another: its names,
// captions, indexes, search prompts and columns. A register window is one of
// these plus its editor; everything else is CodeRegisterList.
struct CodeRegisterDeclaration {
    int windowId = 0;
    QString title;        // the window caption, "Maksuehdot"
    QString registerName; // the singular name, "Maksuehto"
    // Captions of the two "&Lajittelu" items.
    QString sortCaption1;
    QString sortCaption2;
    // Words of the search items: "&Hae " + word of the sort field.
    QString codeWord = QStringLiteral("tunnuksella");
    QString textWord = QStringLiteral("tekstillä");
    QString codeIndex;
    QString textIndex;
    QString codeField;
    QString textField;
    RegisterSearchPrompt codeSearch;
    RegisterSearchPrompt textSearch;
    GridColumns columns;
    // The level of the register's own main-menu item: above it a user only looks.
    int menuLevel = 9;
    int helpContext = 0;
    int transactionType = 0;
    // The list's view: the register's table filtered to live rows.
    std::function<std::unique_ptr<TVEK3Table>()> makeView;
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
    virtual void UpdateSortMenus();
    void PromptCodeSearch();
    void PromptTextSearch();

    void SearchCurrentField() override;
    void SearchOtherField() override;
    void SortByField1() override;
    void SortByField2() override;
    std::unique_ptr<FO4Facade> CreateFacade(TVEK3Table* viewTable) override;
    void GetRegisterName(QString& name) override { name = declaration_.registerName; }
    void SetupColumns() override;

    const CodeRegisterDeclaration& declaration() const { return declaration_; }
    bool sortedByText() const { return sortByText_; }

    TVEK4Grid* DBGridFrame;
    std::unique_ptr<TVEK3Table> VEKView;

protected:
    void BtnApuaClick();
    // Positions the list on the typed code or text; a register whose code is
    // not plain text, or that has one order only, searches its own way.
    virtual void SearchCode(const QString& text);
    virtual void SearchText(const QString& text);

private:
    void SetSort(bool byText);

    const CodeRegisterDeclaration& declaration_;
    bool& sortByText_;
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
