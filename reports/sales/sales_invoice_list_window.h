#pragma once

#include "data/reports/sales_invoice_list.h"
#include "reports/framework/invoice_list_menus.h"
#include "reports/framework/report_window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// Larger than the example report (sales_report_window.h) for the views of "&Näytä" and the bookkeeping commands of the
// list.

class InvoiceListBookkeeping;
class TVEK1Database;

// The columns the sales invoice list and the factoring list share: the
// invoice's number and date, the customer's number and invoicing name, the
// total with VAT (totalled and printed) and the kind code; then after.
std::vector<ReportColumn> SalesInvoiceColumns(const std::vector<ReportColumn>& after);

// The sales invoice list (report 24, "Myyntilaskuluettelo : "): the sales
// invoices of a period from the open and the paid invoices, with views by
// kind and type, a customer-group range and the LASKUSUMMA total; the amounts
// are printed and exported with totals ("Myyntilaskuluettelo.xls"). The EU and foreign views print the company's
// VAT number. The rows come from TDR3Myynlaskluet.
class TUIR3Myynlaskluet : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Myynlaskluet(QWidget* owner, TVEK1Database* older = nullptr);

    // The views unchecked, caption title + "Kaikki", "&Kaikki" checked; the
    // work table's filter is not touched.
    void ShowAll();
    // A view of "&Näytä" (nothing unless the work table is Ready).
    void ShowView(InvoiceListView view);

    // The data module, owned by the base.
    TDR3Myynlaskluet* TableForm;
    InvoiceListMenus Menus;
    // The "&Kirjanpito" commands (a child of this window).
    InvoiceListBookkeeping* Bookkeeping = nullptr;
    // 1 after the EU and foreign views: the print carries the VAT number.
    std::uint8_t VatOption = 0;

protected:
    // "&Muodosta": "Kaikki", then the pattern's build.
    void MenuTMuodostaClick() override;
    // The checked view within the customer-group range.
    ReportCondition RowFilter() const override;
    void GroupRangeChanged() override;
    int PrintOption() const override { return VatOption; }
    // The posting list (234) closed: forgotten.
    void ChildClosed(int windowId) override;
    // The posting list, when open, shows the new current invoice.
    void RowChanged() override;
};

} // namespace orvel
