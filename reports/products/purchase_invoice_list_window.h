#pragma once

#include "data/reports/purchase_invoice_list.h"
#include "data/reports/report_sort.h"
#include "reports/framework/invoice_list_menus.h"
#include "reports/framework/report_window.h"

#include <memory>

namespace orvel {

// Larger than the example report (sales_report_window.h) for the views of "&Näytä", the order menu and the bookkeeping
// commands.

class InvoiceListBookkeeping;
class TVEK1Database;

// The purchase invoice list (report 88, "Ostolaskuluettelo "): the purchase
// invoices of a period from the open payables and the paid purchase invoices,
// with views by kind and type, the choice of order (invoice date or own
// invoice number) and the LASKUSUMMA total; the amounts are printed and
// exported with totals ("Ostolaskuluettelo.xls"). It needs a from
// date to build. The rows come from TDR3Ostolaskluet.
class TUIR3Ostolaskluet : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Ostolaskluet(QWidget* owner, TVEK1Database* older = nullptr);

    // The views unchecked, caption title + "Kaikki", "&Kaikki" checked.
    void ShowAll();
    // A view of "&Näytä" (nothing unless the work table is Ready).
    void ShowView(InvoiceListView view);
    // "" without dates; else "Aikavälillä : " + from + " - " and the to date when set.
    QString FormatPeriodText() const;

    // The data module, owned by the base.
    TDR3Ostolaskluet* TableForm;
    InvoiceListMenus Menus;
    // The "&Kirjanpito" commands (a child of this window).
    InvoiceListBookkeeping* Bookkeeping = nullptr;
    QMenu* MenuLajittelu;
    QAction* MenuLLaskupaiva;
    QAction* MenuLLaskuno;
    // The order of the rows: by invoice date (after every build) or by own invoice number.
    int ShownSort = ReportSort::ByDate;

protected:
    void MenuTMuodostaClick() override;
    // The checked view.
    ReportCondition RowFilter() const override;
    QString PrintSubtitle() const override { return FormatPeriodText(); }
    // ReportSort::ByDate (invoice date) or ByInvoiceNumber (own invoice number), only when Ready.
    void SortList(int code);
    // The posting list (236) closed: forgotten.
    void ChildClosed(int windowId) override;
    // The posting list, when open, shows the new current invoice.
    void RowChanged() override;
};

} // namespace orvel
