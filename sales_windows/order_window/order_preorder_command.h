#pragma once

#include "sales/preorder_import/preorder_import.h"

#include <QObject>

class QAction;

namespace orvel {

class TEPxMyyntila;

// The rows of a pre-order sheet put on the order window's rows: each product
// fills the current row as a product picked for it does, the row takes the
// sheet's quantity and unit price, and the window steps on to the next row as
// F3 does. The window's totals follow; the stock is booked when the order is
// saved.
class WindowPreorderRows final : public PreorderRowTarget {
public:
    explicit WindowPreorderRows(TEPxMyyntila& window) : window_(window) {}
    bool AddProductRow(const COB1Tuotteet& product, double quantity, double price) override;

private:
    TEPxMyyntila& window_;
};

// "Lue &myyntituotteet" in the "&Muokkaa" menu of the order window: the
// pre-order import dialog, modal on the window. Lives as a child of the
// window.
class OrderPreorderCommand : public QObject {
    Q_OBJECT
public:
    explicit OrderPreorderCommand(TEPxMyyntila& window);

    void MenuMLuemyyntuoteClick();

    QAction* MenuMLuemyyntuote;

private:
    TEPxMyyntila& window_;
};

} // namespace orvel
