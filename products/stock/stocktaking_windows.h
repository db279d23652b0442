#pragma once

#include "data/products/stock_groups.h"
#include "list_print/list_grid.h"
#include "products/pricing/pricing_windows.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/table_list_form.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace orvel {

class NumberEdit;
class StockRunProgress;
class TDR3Raportti;
class TUIL3InventFrom;

// "Valitse varastoryhmät inventarioon" (window 35): the stock groups; the
// current group's counting sheet is printed or written as a spreadsheet.
class TLPxToinventVal : public TLPxVarryhmaVal {
    Q_OBJECT
public:
    TLPxToinventVal(QWidget* owner, TVEK1Database* database);

    // Records the balances of the current group's products, marks them as
    // being counted and prints the sheet (mode 1, straight to the printer) or
    // writes "Inventointilista_<group>.xlsx" into the work directory (mode 2).
    void PrintStocktakingList(int mode);
    // The spreadsheet of a group.
    static QString SheetFileName(const QString& groupCode);

    QAction* MenuTSahkoinen;
    // Tests answer "Peruuta" through this; null uses the progress window.
    StockRunProgress* progressOverride = nullptr;

protected:
    void MenuTTulostaClick(QAction* sender) override;
};

// "Valitse inventoitava varastoryhmä" (window 36): the stock groups; the
// current group's counts are typed into the count list, which follows the
// group chosen here while it is open.
class TLPxFrinventVal : public TLPxVarryhmaVal {
    Q_OBJECT
public:
    TLPxFrinventVal(QWidget* owner, TVEK1Database* database);
    ~TLPxFrinventVal() override;

    // "&Inventariolista": opens (once) and shows the current group's count list.
    void MenuTInvelistClick();
    TUIL3InventFrom* CountList() const { return countList_; }
    void ChildClosed(int windowId) override;

    QAction* MenuTInvelist;

protected:
    // Counts typed but not applied go only after the count list's question.
    void closeEvent(QCloseEvent* event) override;

private:
    void GroupChanged();
    bool CurrentGroup(COB1Tuoteryhma& group);

    QPointer<TUIL3InventFrom> countList_;
};

// "Inventaariolista" (window 225): the counted products of one stock group in
// a work table. Counts are typed product by product ("Muuta"); "&Päivitä
// varastosaldot" makes them the balances. Prints and exports only after that.
class TUIL3InventFrom : public TVEK3Tablelist {
    Q_OBJECT
public:
    TUIL3InventFrom(QWidget* owner, TVEK1Database* database);
    ~TUIL3InventFrom() override;

    // The work table emptied and filled with the group's counted products.
    // A failed append throws.
    void LoadGroup(const StockGroupValues& group);
    // Asks before counts typed but not applied are dropped; true when they
    // may go (or there are none).
    bool ConfirmDiscard();
    void UpdateBalances();
    void SetupResultColumns();
    void MenuTSahkoinenClick();
    // The list with its eight result columns, for printing and export.
    MemoryList ResultList();
    QString ExportFileName() const;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void OpenEditor(std::uint8_t isNew) override;
    void DeleteCurrent() override {}
    int SaveEditor() override;
    void UpdateMenuItems(bool isEmpty) override;

    std::uint8_t BalancesUpdated = 1;
    QLineEdit* EditRyhma;
    QAction* MenuTPaivsald;
    QAction* MenuTSahkoinen;
    TDR3Raportti* WorkTable() const { return workTable_.get(); }

protected:
    void MenuTTulostaClick(QAction* sender) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TVEK1Database* database_;
    std::unique_ptr<TDR3Raportti> workTable_;
};

// The count of one product: only "Inventoitu määrä" is typed.
class TUIE3InventFrom : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3InventFrom(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override { return 1; }
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    NumberEdit* NumInventoitu;
};

} // namespace orvel
