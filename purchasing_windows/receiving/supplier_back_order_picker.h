#pragma once

#include "purchasing/receiving/supplier_back_orders.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableWidget;
class QToolBar;
class QVBoxLayout;

namespace orvel {

class DO3Sidosdet;
class MemoryList;

// "Toimittajan jälkitoimitus tuotteet " (window 238): the rows that the
// supplier of the purchase order being entered still owes from its back
// orders, chosen in a multi-select grid, printed or exported, and handed to
// the order window with "H&yväksy". Only the owner fills the list
// (LoadForSupplier). Space toggles the current row.
class TUIR3Toimjalktoim : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowId = 238;

    explicit TUIR3Toimjalktoim(QWidget* owner, TVEK1Database* database = nullptr);
    ~TUIR3Toimjalktoim() override;

    // The supplier's name and department, the rows built again for its party
    // id (bound as a value); party id 0 only sets the caption. Engine errors
    // pass out with the cursor and the grid restored.
    void LoadForSupplier(const DO3Sidosdet& supplier);
    // The chosen rows in the order chosen; the caller owns them.
    std::vector<std::unique_ptr<DO3Raportti>> GetSelectedRows() const;
    // The row leaves the choice, the grid and the work table; a row no longer
    // there changes nothing.
    void RemoveRow(const DO3Raportti& row);
    int RowCount() const;

    // "Tulosta" / "Esikatselu": the list with "Toimittaja : " and the name as subtitle.
    void MenuTTulostaClick(QAction* sender);
    // The list into "Toimit_jalkitoim.xlsx" in the work directory.
    void MenuTSahkoinenClick();

    // Runs on "H&yväksy" (the order window takes the chosen rows and removes them).
    std::function<void()> Accepted;

    QLabel* LblToimitta;
    QLineEdit* ViewToimitta;
    QTableWidget* GridForm;
    QMenuBar* MainMenu;
    QMenu* MenuTiedosto;
    QAction* MenuTEsikatselu;
    QAction* MenuTTulosta;
    QAction* MenuTSahkoinen;
    QAction* MenuTSulje;
    QMenu* MenuValitse;
    QAction* MenuVValitse;
    QAction* MenuVValkaikki;
    QAction* MenuVValpois;
    QAction* MenuVPoiskaikki;
    QAction* MenuHyvaksy;
    QToolBar* ToolBar;
    QAction* TBCustom1 = nullptr;
    QAction* TBCustom2 = nullptr;
    QAction* TBHyvaksy = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's parts, top down: "&Tiedosto", "&Valitse" and "H&yväksy";
    // the tool bar; the supplier's name; the grid (returns the width its
    // columns need); then what each command does.
    void BuildMenus();
    void BuildToolBar(QVBoxLayout* layout);
    void BuildSupplierRow(QVBoxLayout* layout);
    int BuildGrid(QVBoxLayout* layout);
    void ConnectCommands();

    void FillGrid();
    void EnablePrint(bool on);
    void ToggleCurrentRow();
    MemoryList ListForPrint() const;
    QString Subtitle() const;

    TVEK1Database* database_;
    std::unique_ptr<TDR3Toimjalktoim> table_;
    std::vector<std::unique_ptr<DO3Raportti>> rows_;
    bool built_ = false;
};

} // namespace orvel
