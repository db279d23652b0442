#pragma once

#include "sales_windows/order_window/sales_order_window.h"

namespace orvel {

// The sales order window as callers make it: the order window with its
// editing, saving and printing, reading and saving through the sales
// document store. The main menu's "&Uusi tilaus" makes it for a new order
// (caller state 0, caption "Uusi tilaus"), the stage lists for a stored
// document of their stage.
class TEPxMyyntilaLA : public TEPxMyyntila {
    Q_OBJECT
public:
    TEPxMyyntilaLA(QWidget* owner, const QString& caption, int callerState);
    // With the source that reads and saves the documents (tests, and the
    // stage lists, whose source writes the key row through the list).
    TEPxMyyntilaLA(QWidget* owner, const QString& caption, int callerState, std::unique_ptr<SalesOrderSource> source);

    // Entering the handler field as the main menu does on the first show:
    // the staff picker opens when the settings ask for it.
    void EditKasittelijaEnter(QObject* sender);
};

} // namespace orvel
