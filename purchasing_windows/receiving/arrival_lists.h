#pragma once

#include "data/purchases/purchase_row_record.h"
#include "purchasing/receiving/arrival_receiving.h"
#include "shell/lists/older_form_grids.h"

#include <cstdint>
#include <vector>

namespace orvel {

class TEPxSaaplist;

// What the arrival list and the unpriced arrivals share: a multi-select grid
// over a table of the purchase-row layout on the sales alias, with the
// columns "Ryhmä", product number and name, "Määrä" and "Hinta yht." (the row
// total), and the product-number search for digits and letters alike.
class ArrivalRowsList : public TVEKPXGridval {
    Q_OBJECT
public:
    ArrivalRowsList(QWidget* owner, TVEK1Database* database, int windowId, const QString& caption);

    // The chosen rows' keys in the order chosen, with their bookmarks.
    std::vector<PurchaseRowKey> ChosenKeys(std::vector<store::Bookmark>* marks = nullptr);

    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }

    // The row editor TEPxSaaplist, modal; quantityEnabled 0 keeps the quantity.
    void OpenEditor(std::uint8_t isNew) override;
    // The current row (in edit state) with its supplier's name and
    // department into the editor; the row is kept as the copy the save uses.
    int ShowRecordInEditor() override;
    std::uint8_t IsNewRecord() override { return editor_ != nullptr ? editorNew_ : 0; }
    std::uint8_t IsRefreshBlocked() override { return editor_ != nullptr ? 1 : 0; }
    void AfterInsert() override;
    void AfterSave() override;

protected:
    // The editor's fields as a row with the copy's numbers (a new row: list
    // newList, row 1, ordered today), written into the current record.
    // row gets what was written.
    void WriteEditorRow(std::int32_t newList, COB1Ostorivi& row);

    std::uint8_t QuantityEnabled = 1;
    TEPxSaaplist* editor_ = nullptr;
    std::uint8_t editorNew_ = 0;
    COB1Ostorivi copy_;
};

// "Saapumislista" (window 33): the ordered rows of Tilatriv that wait for
// their goods. "&Valitut tuotteet varastoon" receives the chosen rows.
class TLPxSaaplist : public ArrivalRowsList {
    Q_OBJECT
public:
    static constexpr int kWindowId = 33;

    TLPxSaaplist(QWidget* owner, TVEK1Database* database);

    // After the question whether to print them first; stops at the first row
    // that fails, which stays chosen with the rows after it.
    void ReceiveSelected();
    void PrintSelected(QObject* sender);

    // A new row takes its purchase-order number first; the row, its post and
    // the change on order are then one transaction.
    int SaveFromEditor() override;
    int StoreEditorToRecord() override;

    QAction* MenuTVarastoon;

protected:
    void PrepareTable(const QString& aliasName) override;
    void MenuTTulostaClick(QAction* sender) override;

private:
    // The row deleted and its quantity taken off order.
    void DeleteArrivalClick();

    // The number a new row took, kept for another try after a failed save.
    std::int32_t pendingList_ = 0;
};

// "Saapumiset ilman hintaa" (window 34): received rows of Sapeihin awaiting
// their price. "&Hinnoittele valitut tuotteet" prices the chosen rows, "&Käsittele
// valitut tuotteet" counts them into the average price and the sales costs.
class TLPxSapeihin : public ArrivalRowsList {
    Q_OBJECT
public:
    static constexpr int kWindowId = 34;

    TLPxSapeihin(QWidget* owner, TVEK1Database* database);

    void PriceSelected();
    void ProcessSelected();

    // The quantity on order is not touched here.
    int StoreEditorToRecord() override;

    QAction* MenuTHaehinnat;
    QAction* MenuTViehinnat;
    QAction* TBLaskeHinnat;
    // The basis and rate chosen last, offered again while the window is open.
    int PriceBasisChosen = 0;
    double RateChosen = 1.0;

protected:
    void PrepareTable(const QString& aliasName) override;
};

} // namespace orvel
