#pragma once

#include "products/pricing/pricing_windows.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/older_form_grids.h"

#include <QPointer>

#include <cstdint>

class QButtonGroup;
class QGroupBox;

namespace orvel {

class COB1Vartilli;
class OrderProposalProgress;
class TEPxTilalist;

// "Valitse varastotyyppi": which stock groups the purchase-order window picks
// for its order list. Item 0 "Kaikista", item n the groups of stock type n - 1.
class TUIP3Tilauslistval : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Tilauslistval(QWidget* owner);
    int ChosenItem() const;

    QGroupBox* RGVarastotyyppi;
    QButtonGroup* Items;
};

// "Tilauslista" (window 223): the proposal to order, one row per product of
// the work table VARTILLI, prepared empty on the work alias when the window
// is made and deleted when it goes. Rows are chosen, corrected, printed and
// ordered: stand-alone into the arrival list, or handed to the purchase-order
// window that attached itself (SetOrderTarget).
class TLPxTilalist : public TVEKPXGridval {
    Q_OBJECT
public:
    static constexpr int kWindowId = 223;

    TLPxTilalist(QWidget* owner, TVEK1Database* database);
    ~TLPxTilalist() override;

    // mode 2 with the purchase-order window that takes the chosen rows.
    void SetOrderTarget(int mode, QObject* window);
    int OrderTargetMode() const { return targetMode_; }
    // false when no row is chosen; else the first chosen row becomes current.
    bool GotoFirstSelected();
    // The current row; 0 read, 1 failed.
    int ReadCurrentRow(COB1Vartilli& row);
    // The current row unchosen and deleted.
    void ConsumeCurrentRow();
    // The chosen rows ordered under a new purchase-order number, after the
    // question whether to print them first.
    void OrderSelected();
    void PrintSelected(QObject* sender);

    void OpenEditor(std::uint8_t isNew) override;
    int ShowRecordInEditor() override;
    int StoreEditorToRecord() override;
    std::uint8_t IsNewRecord() override { return editor_ != nullptr ? editorNew_ : 0; }
    std::uint8_t IsRefreshBlocked() override { return editor_ != nullptr ? 1 : 0; }
    void AfterInsert() override;
    void AfterSave() override;
    void SearchByCode() override;
    void SearchByName() override {}
    // The grid follows the table after a run changed it.
    void ShowFirstRow();

    QAction* MenuTTilaus;

protected:
    void PrepareTable(const QString& aliasName) override;
    void MenuTTulostaClick(QAction* sender) override;

private:
    void MenuTTilausClick();
    void DropWorkTable();

    int targetMode_ = -1;
    QPointer<QObject> target_;
    TEPxTilalist* editor_ = nullptr;
    std::uint8_t editorNew_ = 0;
};

// "Valitse varastoryhmät tilauslistalle" (window 32): the stock groups whose
// products the order list proposes. "&Muodosta tilauslista" builds the list
// once; while it is open the command only brings it to the front.
class TLPxTilalistVal : public TLPxVarryhmaVal {
    Q_OBJECT
public:
    static constexpr int kWindowId = 32;

    TLPxTilalistVal(QWidget* owner, TVEK1Database* database);
    ~TLPxTilalistVal() override;

    void MenuTTilalistClick();
    // Chooses exactly the groups of the stock type, then the first row.
    void SelectGroupsOfStockType(int type);
    // Chooses every group (the purchase-order window's "Kaikista").
    void SelectAllGroups() { MenuVValkaikkiClick(); }
    void ChildClosed(int windowId) override;
    TLPxTilalist* OrderList() const { return list_; }

    QAction* MenuTTilalist;
    // Tests answer "Peruuta" through this; null uses the progress window.
    OrderProposalProgress* proposalProgress = nullptr;

private:
    void BuildOrderList();

    QPointer<TLPxTilalist> list_;
};

} // namespace orvel
