#pragma once

#include "data/products/product_search.h"
#include "products/product_row_lookup.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/table_list_form.h"

#include <QPointer>

#include <cstdint>

class QEventLoop;
class QLineEdit;
class QTableView;

namespace orvel {

class ProductSearchModel;

// The criteria dialog "Haetaan tuotteita" of the product search.
class TUIP3Tuotehaku : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Tuotehaku(QWidget* owner, const QString& number, const QString& name);

    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
};

// The product search window "Tuotehaku": every product whose number and/or
// name contains the criteria, with the quantity available for sale. "Hyväksy"
// (or Space) sends UM_PRODUCTLOOKUP 241 to the owner, which reads the chosen
// product with GetSelectedId, and closes the window.
class TUIH3Tuotehaku : public TVEK3Listform, public ProductSearchWindow {
    Q_OBJECT
public:
    // database: where the search runs (null: the session's module 3) and
    // where the price window's products table lives (null: module 2).
    TUIH3Tuotehaku(QWidget* owner, const QString& number, const QString& name, TVEK1Database* database = nullptr);
    ~TUIH3Tuotehaku() override;

    // With a criterion: runs the search and shows its rows; with both empty
    // nothing happens and the rows shown stay.
    void RunSearch() override;
    // Shown application-modal; returns when the window has closed.
    void ShowModal() override;
    std::int32_t GetSelectedId() const override;

    std::uint8_t RefreshList() override { return 0; }
    void NextRow() override;
    void PriorRow() override;

    // Gives the rows of the search (for tests).
    const ProductSearchModel& Model() const { return *model_; }

    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    QTableView* GridHaku;
    QMenu* MenuNayta;
    QAction* MenuValitse;
    QAction* MenuNHintaikk;

protected:
    void MenuHHaeClick() override;
    void MenuValitseClick();
    void MenuNHintaikkClick();
    void ShowPriceWindow(std::int32_t productId);
    void TBApuaClick() {}
    bool FormKeyDown(QKeyEvent* key) override;
    void DBNavigatorClick(QAction* button) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MoveTo(int row);
    void SetColumnWidths();

    TVEK1Database* database_;
    TDQ1Tuotehaku* query_;
    ProductSearchModel* model_;
    QPointer<QEventLoop> modalLoop_;
};

} // namespace orvel
