#pragma once

#include "sales/earlier_documents/back_order_rows.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableWidget;
class QToolBar;

namespace orvel {

class DO3Asiakas;

// "Asiakkaan jälkitoimitus tuotteet : " (window 218): the delivery customer's
// back-ordered rows in a multi-select grid, from which "H&yväksy" hands the
// selected rows to the order window. Space toggles the current row. The
// window lives until its owner frees it or it is closed.
class TUIR3Asiakjalk : public QWidget {
    Q_OBJECT
public:
    explicit TUIR3Asiakjalk(QWidget* owner);
    ~TUIR3Asiakjalk() override;

    static constexpr int kWindowId = 218;

    // The customer's name, the rows built again (the customer's id bound),
    // printing and the selection items enabled only when rows exist. Engine
    // errors pass out.
    void ShowForCustomer(const DO3Asiakas& customer);
    // The selected rows in selection order.
    std::vector<PickedBackOrderRow> SelectedRows() const;
    // The row leaves the grid and the work table.
    void RemovePickedRow(const PickedBackOrderRow& row);
    int RowCount() const;

    // Runs on "H&yväksy" (the order window takes the selected rows).
    std::function<void()> Accepted;

    QLineEdit* EditNimi;
    QTableWidget* GridForm;
    QMenuBar* MainMenu;
    QMenu* MenuValinta;
    QAction* MenuValitse;
    QAction* MenuValitseKaikki;
    QAction* MenuPoistaValinta;
    QAction* MenuPoistaKaikki;
    QAction* MenuHyvaksy;
    QAction* MenuSulje;
    QToolBar* ToolBar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void EnableItems();
    void ToggleCurrentRow();

    std::unique_ptr<TDR3Asiakjalk> table_;
    std::vector<PickedBackOrderRow> rows_;
};

} // namespace orvel
