#pragma once

#include "purchasing_windows/lists/purchase_list_base.h"
#include "purchasing_windows/payables/payment_editor.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace orvel {

class COB1Ostokeyt;
class DecimalSpinBox;

// The one-grid, view-only purchase list: rows are chosen with Space and the
// "&Valinta" menu (painted green) and "&Näytä" shows the current order
// read-only in the order viewer.
class TOstokeytBaseB : public TOstokeytViewB {
    Q_OBJECT
public:
    TOstokeytBaseB(QWidget* owner, int windowId, TVEK1Database* database, int listState);
    ~TOstokeytBaseB() override;

    // "&Näytä", Enter, a double click: the current order read-only.
    void OpenEditor(std::uint8_t isNew) override;
    QWidget* Viewer() const { return viewer_; }

protected:
    bool FormKeyDown(QKeyEvent* key) override;

private:
    int listState_;
    QPointer<QWidget> viewer_;
};

// "Ostovelat" (window 85, also the payment editor's picker 85): the purchase
// invoices entered and not yet paid (OSTOVELK) with their due dates, the days
// to them and the total of the rows shown; views by due date, date range and
// supplier; invoices returned to the awaiting-invoice stage.
class TOstoOstovelk : public TOstokeytBaseB {
    Q_OBJECT
public:
    TOstoOstovelk(QWidget* owner, TVEK1Database* database);
    ~TOstoOstovelk() override;

    void SearchByCode() override { SearchByInvoiceNo(); }
    void SearchByName() override { SearchBySupplierName(); }

    // The rows of the view converted once from markkas and totalled into
    // ViewOstovelk.
    void UpdateTotal();
    double Total() const;
    // "&Palauta ostotilauksiin": the selected payables back to "Odottaa
    // laskua"; those that could not be moved are named at the end.
    void ReturnToOrders();

    void MenuNKaikkiClick();
    void MenuNEraanClick();
    void MenuNAikavaliClick();
    void MenuNToimvelkClick();
    void UncheckViews();

    // The date range of "&Aikavälillä" (day numbers, 0 = not given); false
    // when cancelled. Default: the prompt "Anna aikaväli".
    std::function<bool(int& start, int& end)> AskDateRange;

    // The chosen rows' own invoice numbers, in the order chosen.
    std::vector<std::int32_t> SelectedInvoices();

    QAction* MenuTPalauta;
    QMenu* MenuNayta;
    QAction* MenuNKaikki;
    QAction* MenuNEraan;
    QAction* MenuNAikavali;
    QAction* MenuNToimvelk;
    QAction* MenuNMakssuor;
    QMenu* MenuValinta;
    QAction* MenuVValinta;
    QAction* MenuVValpois;
    QAction* MenuVPoiskaikki;
    QWidget* PanelSumma;
    DecimalSpinBox* ViewOstovelk;
    QLabel* LblValuutta;

protected:
    void MenuTTulostaClick(QAction* sender) override;

private:
    // The window's parts: the grid's columns, the total below the grid,
    // "&Palauta ostotilauksiin", "Näytä" and "&Valinta".
    void AddColumns();
    void BuildTotalPanel();
    void AddReturnCommand();
    void BuildViewMenu();
    void BuildSelectionMenu();
    void ShowAll();
    void CheckView(QAction* view);
};

// The payables list as the payment editor's invoice picker (pick id 85):
// made on the older store's module (module 2 of the session when null), in
// pick mode, opened and totalled.
PayablesPicker MakePayablesPicker(TVEK1Database* database = nullptr);

} // namespace orvel
