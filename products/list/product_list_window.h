#pragma once

#include "data/frames/older_table_component.h"
#include "data/products/product_record.h"
#include "data/products/stock_groups.h"
#include "products/list/product_list_columns.h"
#include "products/product_list_picker.h"
#include "shell/lists/older_form_grids.h"

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace orvel {

class DataGrid;
class GridModel;
class ProductListStore;
class TDB1ATuotteet;
class TEPxTuotteet;
class TEPxVarryhma;
class TUIH3Tuotehaku;
class TTuottextBase;
class TTuottoimBase;
class TUIL3Tuotemate;
enum class ProductKeyKind : int;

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
    void HoldOpen(bool held) override;

    // The product of the current row when the product grid has the focus (or
    // in a picker), else null.
    std::unique_ptr<COB1Tuotteet> GetSelectedProduct();
    std::unique_ptr<COB1Tuotteet> CurrentProduct();
    QString CurrentGroupKey() const;
    // The current stock group; none for a closed or empty group list or a row
    // that cannot be read.
    std::optional<StockGroupValues> CurrentGroup() const;

    // With the group grid focused the group editor, else the product card.
    void OpenEditor(std::uint8_t isNew) override;
    void OpenProductEditor(std::uint8_t isNew);
    // "Lisää &ryhmä" (isNew 1) and "M&uuta ryhmää" (0).
    void OpenGroupEditor(std::uint8_t isNew);
    int SaveFromEditor() override;
    // Typing or Hae: the group search in the group grid, else the number search in the group.
    void SearchByCode() override;
    void SearchByName() override;
    void SearchGroup();

    // The searches over all products: the price window on the nearest number,
    // name or barcode; its OK positions the list on that product.
    void SearchAllByNumber();
    void SearchAllByName();
    void SearchAllByBarcode();
    // "&Hae tuote": the criteria dialog, then the search window; a row it
    // accepts (UM_PRODUCTLOOKUP 241) positions the list.
    void MenuHaeTuoteClick();
    void SearchWindowAccepted();

    // "&Näytä": the windows of the current product.
    void MenuHintaikkunaClick();
    void MenuToimittajatClick();
    void MenuLisatekstitClick();
    void MenuMateriaalitClick();
    void MenuSarjanoClick();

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

    // The group editor's side of the list protocol.
    int ShowRecordInEditor() override;
    int StoreEditorToRecord() override;
    std::uint8_t IsNewRecord() override;
    void AfterInsert() override;
    void AfterSave() override;
    std::uint8_t IsRefreshBlocked() override { return card_ != nullptr || groupEditor_ != nullptr ? 1 : 0; }
    void ChildClosed(int windowId) override;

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
    QAction* MenuLisaaRyhma;
    QAction* MenuMuutaRyhmaa;
    QAction* MenuHaeRyhma;
    QAction* MenuHaeTuote;
    QAction* MenuHaeNumeroKaikista;
    QAction* MenuHaeNimiKaikista;
    QAction* MenuHaeViivakoodi;
    QMenu* MenuNayta;
    QAction* MenuNHintaikkuna;
    QAction* MenuNToimittajat;
    QAction* MenuNLisatekstit;
    QAction* MenuNSarjano;
    QAction* MenuNMateriaalit;
    QAction* TBPoimi;

    // The card and the group editor while open (tests fill and save them).
    TEPxTuotteet* card() const { return card_; }
    TEPxVarryhma* groupEditor() const { return groupEditor_; }
    TTuottoimBase* suppliersWindow() const { return suppliers_; }
    TTuottextBase* textsWindow() const { return texts_; }
    TUIL3Tuotemate* materialsWindow() const { return materials_; }
    QString currencyCode() const { return pricing_.currencyCode; }
    double currencyFactor() const { return pricing_.currencyFactor; }

protected:
    void PrepareTable(const QString& aliasName) override;
    bool FormKeyDown(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;
    // The product grid is printed with the group as subtitle; the group grid as the base prints it.
    void MenuTTulostaClick(QAction* sender) override;

private:
    void BuildProductPane();
    void BuildMenus();
    void BuildSearchAndShowMenus();
    bool GroupPaneFocused() const;
    void SearchAllProducts(const QString& caption, const QString& label, int maxLength, ProductKeyKind key,
                           bool upperCase);
    void PositionOnProduct(const COB1Tuotteet& product);
    // The open suppliers, texts and materials windows follow the current product.
    void ShowProductInSatellites();
    template <class Pane> void OpenExtraPane(Pane*& pane, const QString& title);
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
    TEPxVarryhma* groupEditor_ = nullptr;
    std::uint8_t groupEditorNew_ = 0;
    QString editedGroupKey_;
    TUIH3Tuotehaku* searchWindow_ = nullptr;
    TTuottoimBase* suppliers_ = nullptr;
    TTuottextBase* texts_ = nullptr;
    TUIL3Tuotemate* materials_ = nullptr;
    std::unique_ptr<COB1Tuoteryhma> cardGroup_;
    std::unique_ptr<COB1Tuotteet> current_;
    // Set while the owner's dialog about a pick is open over the list.
    std::unique_ptr<OwnWindowScope> heldOpen_;
    QString shownGroup_;
    ProductPanePricing pricing_;
    QString lastTarget_;
    bool multiPick_ = false;
};

// Makes the product list on the session's module 1, opened.
QWidget* BuildProductListPicker(QWidget* owner);
void RegisterProductListWindows();

} // namespace orvel
