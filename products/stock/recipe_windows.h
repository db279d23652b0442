#pragma once

#include "data/products/recipes.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/picker_references.h"
#include "shell/lists/table_list_form.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace orvel {

class NumberEdit;
class TResetuotBase;

// The recipe product or component of an editor, chosen by group and number.
// The typed key is looked up when the number field is left.
// The list button (and F5) opens the product list to choose from.
struct ProductChoiceFields {
    QLineEdit* group = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    QToolButton* listButton = nullptr;
    std::int32_t productId = 0;
    PickerReferences pickers;
};

// "Reseptit" (window 30): the recipes by product number. Recipes are added,
// changed and deleted here; their component lines open in "Reseptin
// tuotteet"; "&Laske" computes own costs and transfers them to the products;
// "&Resepti erittely" writes every recipe's lines into "Reseptierittely.csv".
class TReseptitBase : public TVEK3Listform {
    Q_OBJECT
public:
    TReseptitBase(QWidget* owner, TVEK1Database* database);
    ~TReseptitBase() override;

    // The recipes read again; menus follow whether there are any.
    void LoadList();
    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void PrintList() override;

    void OpenEditor(std::uint8_t isNew);
    void DeleteCurrent();
    void MenuNResetuotClick();
    void MenuLLaskeKaikkiClick();
    void MenuLSiirrahintaClick();
    void MenuTReserittelyClick();
    // "Laske" of the editor: the own cost of the recipe being changed.
    void CalculateForEditor();
    // The current recipe, or null.
    const RecipeValues* CurrentRecipe() const;
    bool LocateNumber(const QString& prefix);
    CDAO1Reseptit& Dao() { return *dao_; }
    TResetuotBase* LinesWindow() const { return lines_; }

    QTableWidget* Grid;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMPoista;
    QAction* MenuNResetuot;
    QAction* MenuLLaskeKaikki;
    QAction* MenuLSiirrahinta;
    QAction* MenuTReserittely;
    class TReseptitEdit* Editor = nullptr;

protected:
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;
    void MenuTTulostaClick(QAction* sender) override;

private:
    int SaveEditor();
    // F3 and F4 of the editor: the next or previous recipe, locked, into it;
    // nothing at either end of the list.
    void MoveEditor(bool forward);
    void RowChanged();
    void UpdateMenus();

    TVEK1Database* database_;
    std::unique_ptr<CDAO1Reseptit> dao_;
    std::vector<RecipeValues> recipes_;
    COB1Reseptit recipe_;
    std::uint8_t editorIsNew_ = 0;
    QPointer<TResetuotBase> lines_;
};

// The editor of a recipe or of one of its lines: the product chosen by group
// and number (only for a new row) and one amount beside it. A product may be
// refused, as a recipe's own product is refused as its component.
class RecipeProductEditor : public TVEK3Editdb {
    Q_OBJECT
public:
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;

    QLineEdit* EditRyhma;
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    ProductChoiceFields Product;

protected:
    RecipeProductEditor(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record, TVEK1Database* database,
                        const QString& pageTitle, const QString& amountName, std::int32_t refusedProductId);
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

    QGridLayout* pageLayout_;
    NumberEdit* amount_;

private:
    std::int32_t refusedProductId_;
};

// The editor of one recipe: its product (chosen only for a new recipe), its
// own cost and its action.
class TReseptitEdit : public RecipeProductEditor {
    Q_OBJECT
public:
    TReseptitEdit(QWidget* ownerList, std::uint8_t newMode, COB1Reseptit* recipe, TVEK1Database* database);

    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    NumberEdit* NumOmahinta;
    QRadioButton* RGRestoim;
    QPushButton* BtnLaske;
};

// "Reseptin tuotteet" (window 222): the component lines of one recipe.
class TResetuotBase : public TVEK3Listform {
    Q_OBJECT
public:
    TResetuotBase(QWidget* owner, CDAO1Reseptit& dao, TVEK1Database* database);

    void ShowRecipe(const RecipeValues& recipe);
    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void PrintList() override;
    void OpenEditor(std::uint8_t isNew);
    void DeleteCurrent();
    const RecipeLineRow* CurrentLine() const;
    std::int32_t RecipeId() const { return recipe_.TuoteID; }

    QLineEdit* EditTuote;
    QTableWidget* Grid;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMPoista;
    class TResetuotEdit* Editor = nullptr;

protected:
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;
    void MenuTTulostaClick(QAction* sender) override;

private:
    int SaveEditor();
    void MoveEditor(bool forward);
    void UpdateMenus();

    CDAO1Reseptit& dao_;
    TVEK1Database* database_;
    RecipeValues recipe_;
    std::vector<RecipeLineRow> lines_;
    COB1Resetuot line_;
    std::uint8_t editorIsNew_ = 0;
};

// The editor of one line: the component (chosen only for a new line) and its
// quantity. The recipe product itself is refused as its own component.
class TResetuotEdit : public RecipeProductEditor {
    Q_OBJECT
public:
    TResetuotEdit(QWidget* ownerList, std::uint8_t newMode, COB1Resetuot* line, std::int32_t recipeProductId,
                  TVEK1Database* database);

    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    NumberEdit* NumMaara;
};

// Writes every recipe's component lines into the work directory's
// "Reseptierittely.csv" (';', Windows-1252): a heading row, then recipe group
// and number, component group and number and the quantity. Throws SheetError.
QString ExportRecipeBreakdown(TVEK1Database* database);

} // namespace orvel
