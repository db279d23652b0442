#pragma once

#include "data/products/stock_value.h"
#include "list_print/list_grid.h"
#include "shell/lists/table_list_form.h"

#include <QString>

class QAction;
class QLineEdit;
class QTableWidget;

namespace orvel {

class StockRunProgress;
class TVEK1Database;

// "Varastoarvo" (window 31): the value in stock of every stock group but the
// labour price lists, the value saved at the last confirmed close and the
// change, with their totals. Closing asks whether the values shown become
// the saved ones. Prints with totals and exports "Varastoarvo.xlsx" into the
// work directory.
class TLPxVaraarvo : public TVEK3Listform {
    Q_OBJECT
public:
    TLPxVaraarvo(QWidget* owner, TVEK1Database* database);

    // Every run starts from an empty list. 0 done, 1 cancelled by the user
    // (the menu then frees the window without the close question).
    int CalculateValues();
    void SaveValues();
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void MenuTSahkoinenClick();
    // The work directory's "Varastoarvo.xlsx".
    static QString ExportFileName();
    // The list as shown, for printing and export.
    MemoryList ShownList() const;
    const StockValueResult& Result() const { return result_; }

    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;

    QTableWidget* Grid;
    QLineEdit* NumUusiarvo;
    QLineEdit* NumVanhaarvo;
    QLineEdit* NumMuutos;
    QAction* MenuTSahkoinen;
    // Tests answer "Peruuta" through this; null uses the progress window.
    StockRunProgress* progressOverride = nullptr;

protected:
    void MenuTTulostaClick(QAction* sender) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTotals();

    TVEK1Database* database_;
    StockValueResult result_;
    bool asked_ = false;
};

} // namespace orvel
