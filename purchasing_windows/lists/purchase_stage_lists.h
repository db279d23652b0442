#pragma once

#include "purchasing/lists/purchase_stage_moves.h"
#include "purchasing_windows/lists/purchase_list_base.h"
#include "purchasing_windows/order_window/purchase_order_services.h"
#include "shell/lists/row_choice_menu.h"
#include "shell/windows/order_terminal_keeper.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace orvel {

// The editable purchase stage list (awaiting delivery 10, back orders 20,
// awaiting invoice 40): the current order opens for editing in the purchase
// order window with its key row locked until that window closes (one at a
// time); the selected orders are delivered, invoiced or printed one by one
// through unattended order windows, each stored key row moving to its new
// state and leaving the selection. Selected rows are painted green; Space and
// the "&Valitse" menu choose them.
class TOstokeytBaseE : public TOstokeytViewA, public RowChoiceMenu {
    Q_OBJECT
public:
    TOstokeytBaseE(QWidget* owner, int windowId, TVEK1Database* database, int listState, const QString& caption);
    ~TOstokeytBaseE() override;

    int ListState() const { return listState_; }
    PurchaseStageMoves& Moves() { return *moves_; }
    // The windows the order window opens (back-order picker, order list).
    PurchaseOrderWindowServices Services;

    // "&Muuta", F9, Enter, a double click: the current order for editing.
    void OpenEditor(std::uint8_t isNew) override;
    bool HasEditor() const { return editor_ != nullptr; }
    QWidget* Editor() const { return editor_; }

    // The selected rows' key rows in selection order, read with their lock
    // (released again at once: each run locks its row when its turn comes).
    std::vector<PurchaseKeyRowValues> CollectSelection();
    void DeliverSelected();
    void InvoiceSelected();
    void PrintSelected(bool electronic);

    QAction* MenuTSahkoinen;

protected:
    void PrepareTable(const QString& aliasName) override;
    bool FormKeyDown(QKeyEvent* key) override;
    // Coming back to the list locks the edited order's row again.
    void changeEvent(QEvent* event) override;
    // Adds an item to Tiedosto before "&Esikatselu".
    QAction* AddFileItem(const char* name, const QString& caption, const QKeySequence& shortcut = {});
    // A run over the selection: the window busy while it runs, the rows read
    // again afterwards with those it left still selected.
    void RunOverSelection(const std::function<int(const std::vector<PurchaseKeyRowValues>&)>& run);

private:
    void EditorClosed();
    int listState_;
    std::unique_ptr<PurchaseStageMoves> moves_;
    QPointer<QWidget> editor_;
    PurchaseKeyRowValues edited_;
};

// The view-only stage list (processed orders): the current order opens
// read-only in the order viewer.
class TOstokeytBaseS : public TOstokeytViewA {
    Q_OBJECT
public:
    TOstokeytBaseS(QWidget* owner, int windowId, TVEK1Database* database, int listState, const QString& caption);

    void OpenEditor(std::uint8_t isNew) override;

private:
    int listState_;
    QPointer<QWidget> viewer_;
};

// "Odottaa toimitusta" (state 10, window 81).
class TOstoOdotatoi : public TOstokeytBaseE {
    Q_OBJECT
public:
    TOstoOdotatoi(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByOrderNo(); }

    // "Lu&e tilauspääte" shows when the order terminal is in use
    // (OrderTerminalEnabled) and there is a window to open.
    void SetOrderTerminalOpener(OrderTerminalOpener opener);
    // The order-terminal window, made once and shown; when it closes the list
    // frees it and reads its rows again.
    void MenuTTilauspaateClick();

    QAction* MenuTToimitus;
    QAction* MenuTLasku;
    QAction* MenuTTilauspaate;

protected:
    void ChildClosed(int windowId) override;

private:
    OrderTerminalKeeper terminal_{this};
};

// "Jälkitoimituksessa" (state 20, window 82).
class TOstoOsjalkto : public TOstokeytBaseE {
    Q_OBJECT
public:
    TOstoOsjalkto(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByOrderNo(); }

    // "&Poista tuoterivittömät tilaukset": the orders without product rows
    // move to the processed orders; those that could not be moved are named.
    void MenuTRivipoisClick();

    QAction* MenuTToimitus;
    QAction* MenuTLasku;
    QAction* MenuTRivipois;
};

// "Odottaa laskua" (state 40, window 83).
class TOstoOstolask : public TOstokeytBaseE {
    Q_OBJECT
public:
    TOstoOstolask(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByOrderNo(); }

    // "&Yhdistä laskut": the selected orders of one supplier merged into one.
    void MergeInvoices();

    QAction* MenuTLasku;
    QAction* MenuTYhdlasku;
};

// "Käsitellyt ostotilaukset" (state 100, window 84).
class TOstoOstokast : public TOstokeytBaseS {
    Q_OBJECT
public:
    TOstoOstokast(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByListNo(); }
};

// Registers the four stage lists with the main menu; services: the windows
// their order windows open; openTerminal: the order-terminal window of the
// orders awaiting delivery.
void RegisterPurchaseStageLists(PurchaseOrderWindowServices services = {}, OrderTerminalOpener openTerminal = {});

} // namespace orvel
