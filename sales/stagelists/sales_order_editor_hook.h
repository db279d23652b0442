#pragma once

#include "data/sales/sales_key_record.h"

#include <functional>

class QWidget;

namespace orvel {

class BC1Myyntila;

// How a stage list opens a stored document in the sales order window without
// depending on the window: the order window registers an opener at start-up,
// and the list asks it for a window over the key row.
struct SalesOrderEditorRequest {
    QWidget* owner = nullptr;
    int listState = 0;
    SalesKeyRecord key;
    // false: shown read-only.
    bool editable = false;
    // The save of an editable window writes the document's key row through
    // this (the list's locked row, or the target stage); 0 when written.
    std::function<int(BC1Myyntila& order, int callerState, int targetState)> keyRowWriter;
    // Called once when the window closes.
    std::function<void()> closed;
};

// The shown window, or null when the document could not be loaded (the
// opener has shown why).
using SalesOrderEditorOpener = std::function<QWidget*(const SalesOrderEditorRequest& request)>;

// Returns the opener it replaces.
SalesOrderEditorOpener RegisterSalesOrderEditor(SalesOrderEditorOpener opener);
// Empty until the order window has registered.
const SalesOrderEditorOpener& SalesOrderEditor();

} // namespace orvel
