#pragma once

#include "data/reports/sales_invoice_list.h"

#include <QString>

#include <array>

class QAction;
class QMenu;

namespace orvel {

class TVEK3Rapoform;

// The invoice list's menus "&Näytä" and "&Kirjanpito", shared by the sales and
// the purchase invoice lists. The views are checkable, one checked at a time.
struct InvoiceListMenus {
    QMenu* MenuNayta = nullptr;
    // In the order of InvoiceListView.
    std::array<QAction*, 5> Views{};
    QMenu* MenuKirjanpito = nullptr;
    QAction* MenuKAlv = nullptr;
    QAction* MenuKN1 = nullptr;
    QAction* MenuKTiliointi = nullptr;
    QAction* MenuKPaivakirja = nullptr;
    QAction* MenuKPaakirja = nullptr;
    QAction* MenuKTosite = nullptr;

    // Unchecks every view and checks the one given.
    void Check(InvoiceListView view);
    InvoiceListView Current = InvoiceListView::All;
};

// Adds both menus after "&Valitse" with the view captions given (in the order
// of InvoiceListView, the handler's object names in names); the bookkeeping
// commands do nothing until InvoiceListBookkeeping connects them.
InvoiceListMenus AddInvoiceListMenus(TVEK3Rapoform& window, const std::array<const char*, 5>& captions,
                                     const std::array<const char*, 5>& names, const QString& vatCaption);

} // namespace orvel
