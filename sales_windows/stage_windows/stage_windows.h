#pragma once

#include "sales_windows/stage_windows/stage_runs.h"
#include "sales_windows/stagelists/stage_list_window.h"
#include "shell/windows/order_terminal_keeper.h"

#include <functional>
#include <memory>

class QAction;

namespace orvel {

// An editing stage list with its runs: the print choice (F8), the electronic
// print and the blank waybill in Tiedosto, and the moves the concrete window
// binds to its own items. A run works on the rows selected in the key grid;
// the rows it could not handle stay selected.
class StageRunList : public TLPxMyynkeytE {
    Q_OBJECT
public:
    StageRunList(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName, int listState,
                 const QString& caption);
    ~StageRunList() override;

    StageRuns& Runs() { return *runs_; }
    // F8: the print choice.
    void PrintList() override { MenuTTulostusvalintaClick(); }
    void SetPrinter(StageRunPrinter* printer);

    // "T&ulostusvalinta": the print-choice dialog, then the print run.
    void MenuTTulostusvalintaClick();
    // "Tulosta sä&hköinen": the same dialog, electronic output.
    void MenuTSahkoinenClick();
    void PrintBlankWaybill();
    // Runs over the selected rows, the selection kept for what is left.
    void RunOverSelection(const std::function<int(StageSelection&)>& run) { RunOverSelectedLists(run); }

    // "Lu&e tilauspääte" of the lists of delivery permission, back orders,
    // invoicing permission and invoicing shows when the order terminal is in
    // use (OrderTerminalEnabled) and there is a window to open.
    void SetOrderTerminalOpener(OrderTerminalOpener opener);
    // The order-terminal window, made once and shown; when it closes the list
    // frees it and reads its rows again.
    void ShowOrderTerminal();

    QAction* MenuTTulostusvalinta;
    QAction* MenuTSahkoinen;
    QAction* MenuTTyhjarahti;
    QAction* MenuTN2;
    // Null in the lists without the command.
    QAction* MenuTTilauspaate = nullptr;

protected:
    void PrepareTable(const QString& aliasName) override;
    void ChildClosed(int windowId) override;
    // "Lu&e tilauspääte" into Tiedosto before "&Sulje", hidden until an
    // opener is set.
    void AddOrderTerminalItem();
    // Adds a run item to Tiedosto before "&Sulje".
    QAction* AddRunItem(const char* name, const QString& caption);
    QAction* AddRunSeparator(const char* name);

private:
    std::unique_ptr<StageRuns> runs_;
    std::unique_ptr<StageRunPrinter> ownPrinter_;
    StageRunPrinter* printer_ = nullptr;
    OrderTerminalKeeper terminal_{this};
};

// Delivery permission (10).
class TLPxLahelupa : public StageRunList {
    Q_OBJECT
public:
    TLPxLahelupa(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override;
    QAction* MenuTNaytteet;
    QAction* MenuTTakuu;
};

// Invoicing permission (30).
class TLPxLasklupa : public StageRunList {
    Q_OBJECT
public:
    TLPxLasklupa(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override;
    QAction* MenuTLaskutukseen;
    QAction* MenuTNaytteet;
    QAction* MenuTTakuu;
};

// Back orders (20).
class TLPxJalktoim : public StageRunList {
    Q_OBJECT
public:
    TLPxJalktoim(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override;
    void MenuTPoisriviClick();
    QAction* MenuTPoisrivi;
};

// Invoicing (40).
class TLPxLaskutus : public StageRunList {
    Q_OBJECT
public:
    TLPxLaskutus(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override;
    void MenuTYhdlaskutClick();
    QAction* MenuTYhdlaskut;
    QAction* MenuTNaytteet;
    QAction* MenuTTakuu;
    QAction* MenuTPalauta;
    QAction* MenuTKorot;
};

// Samples (70).
class TLPxNaytteet : public StageRunList {
    Q_OBJECT
public:
    TLPxNaytteet(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByDeliveryNoteNo(); }
};

// Processed documents (100): read-only, no selection.
class TLPxKastelty : public TLPxMyynkeytS {
    Q_OBJECT
public:
    TLPxKastelty(QWidget* owner, TVEK1Database* database);
    void SearchByCode() override { SearchByListNo(); }
};

// The stage windows of the main menu, registered once at start-up;
// openTerminal: the order-terminal window of their "Lu&e tilauspääte".
void InitSalesStageWindows(OrderTerminalOpener openTerminal = {});

} // namespace orvel
