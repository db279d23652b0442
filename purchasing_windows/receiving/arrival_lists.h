#pragma once

#include "purchasing/receiving/arrival_receiving.h"
#include "shell/lists/older_form_grids.h"

#include <cstdint>
#include <vector>

namespace orvel {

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

    void OpenEditor(std::uint8_t isNew) override;
    int ShowRecordInEditor() override { return 1; }
    int StoreEditorToRecord() override { return 1; }
    std::uint8_t IsNewRecord() override { return 0; }
    std::uint8_t IsRefreshBlocked() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}

    QAction* MenuTVarastoon;

protected:
    void PrepareTable(const QString& aliasName) override;
    void MenuTTulostaClick(QAction* sender) override;

private:
    // The row deleted and its quantity taken off order.
    void DeleteArrivalClick();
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

    void OpenEditor(std::uint8_t isNew) override;
    int ShowRecordInEditor() override { return 1; }
    int StoreEditorToRecord() override { return 1; }
    std::uint8_t IsNewRecord() override { return 0; }
    std::uint8_t IsRefreshBlocked() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}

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
