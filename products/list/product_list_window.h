#pragma once

#include "data/frames/older_table_component.h"
#include "data/products/product_record.h"
#include "data/products/stock_groups.h"
#include "products/product_list_picker.h"
#include "shell/lists/older_form_grids.h"

#include <cstdint>
#include <memory>

class QAction;
class QMenu;

namespace orvel {

class DataGrid;
class GridModel;
class ProductListStore;
class TDB1ATuotteet;
class TEPxTuotteet;

// "Varastoryhmät" (window and pick code 27): the stock groups on the left and
// the products of the current group on the right, paged through the group
// index so that a large table opens at once. It opens the product card,
// copies and moves products between groups and, as the row lookup's picker,
// hands over the current product ("Hyväksy") or one product after another
// ("Poimi" and +, rows picked drawn green).
class TLPxTuotteet : public TVEKPXSplit, public ProductListPicker {
    Q_OBJECT
public:
    // Opens both tables; a table that cannot be opened throws to the creator.
    TLPxTuotteet(QWidget* owner, TVEK1Database* database);
    ~TLPxTuotteet() override;

    // ProductListPicker.
    void SetPickMode(int pickCode, bool multiSelect) override;
    void PositionOn(const QString& groupKey, const QString& number) override;
    void SetCurrency(const QString& code, double factor) override;
    void ShowList() override;
    std::unique_ptr<COB1Tuotteet> TakePickedProduct() override;
    void DropPickedRow() override;

    // The product of the current row when the product grid has the focus (or
    // in a picker), else null.
    std::unique_ptr<COB1Tuotteet> GetSelectedProduct();
    std::unique_ptr<COB1Tuotteet> CurrentProduct();
    QString CurrentGroupKey() const;

    void OpenEditor(std::uint8_t isNew) override;
    void OpenProductEditor(std::uint8_t isNew);
    int SaveFromEditor() override;
    void SearchByCode() override;
    void SearchByName() override;

    // Menu commands; the target group is asked with the stock-group prompt
    // unless the test gives it.
    void CopyProductClick(const QString& target = {});
    void CopyGroupClick(const QString& target = {});
    void MoveProductClick(const QString& target = {});
    void MoveGroupClick(const QString& target = {});
    void DeleteProductClick();
    void DeleteGroupClick();
    void PoimiClick();
    void RefreshProducts();

    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}
    std::uint8_t IsRefreshBlocked() override { return card_ != nullptr ? 1 : 0; }

    DataGrid* ProductGrid;
    GridModel* ProductSource;
    QMenu* MenuKopio;
    QAction* MenuKopioTuote;
    QAction* MenuKopioRyhma;
    QAction* MenuSiirraTuote;
    QAction* MenuSiirraRyhma;
    QAction* MenuPoistaRyhma;
    QAction* MenuHaeNumero;
    QAction* MenuHaeNimi;
    QAction* TBPoimi;

    // The card while it is open (tests fill and save it).
    TEPxTuotteet* card() const { return card_; }
    QString currencyCode() const { return currencyCode_; }
    double currencyFactor() const { return currencyFactor_; }

protected:
    void PrepareTable(const QString& aliasName) override;
    bool FormKeyDown(QKeyEvent* key) override;

private:
    void BuildProductPane();
    void BuildMenus();
    void ShowGroupProducts();
    void UpdateProductMenus();
    bool AskTargetGroup(QString& target);
    int SaveProduct();
    bool ProductRowSelected() const;
    void ReportTransfer(int result, const QString& target, const QStringList& clashes);

    std::unique_ptr<OlderTableCursor> products_;
    std::unique_ptr<TDB1ATuotteet> productFrame_;
    std::unique_ptr<ProductListStore> store_;
    TEPxTuotteet* card_ = nullptr;
    std::unique_ptr<COB1Tuoteryhma> cardGroup_;
    std::unique_ptr<COB1Tuotteet> current_;
    QString shownGroup_;
    QString currencyCode_ = QStringLiteral("EUR");
    double currencyFactor_ = 1.0;
    QString lastTarget_;
    bool multiPick_ = false;
};

// Makes the product list on the session's module 1, opened.
QWidget* BuildProductListPicker(QWidget* owner);
void RegisterProductListWindows();

} // namespace orvel
