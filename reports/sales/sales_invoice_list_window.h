#pragma once

#include "data/reports/sales_invoice_list.h"
#include "reports/framework/report_window.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orvel {

class InvoiceListBookkeeping;
class TVEK1Database;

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

// The sales invoice list (report 24, "Myyntilaskuluettelo : "): the sales
// invoices of a period from the open and the paid invoices, with views by
// kind and type, a customer-group range and the LASKUSUMMA total; printed
// with totals under columns 5, 7, 8 and 9 and exported as
// "Myyntilaskuluettelo.xls". The EU and foreign views print the company's
// VAT number. The rows come from TDR3Myynlaskluet.
class TUIR3Myynlaskluet : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Myynlaskluet(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Myynlaskluet() override;

    // Caption: the title alone; the date fields.
    void ShowCriteria() override;
    void ShowResults() override;
    // The views unchecked, caption title + "Kaikki", "&Kaikki" checked; the
    // work table's filter is not touched.
    void ShowAll();
    // A view of "&Näytä" (nothing unless the work table is Ready).
    void ShowView(InvoiceListView view);

    std::unique_ptr<TDR3Myynlaskluet> TableForm;
    InvoiceListMenus Menus;
    // The "&Kirjanpito" commands (a child of this window).
    InvoiceListBookkeeping* Bookkeeping = nullptr;
    // 1 after the EU and foreign views: the print carries the VAT number.
    std::uint8_t VatOption = 0;

protected:
    // "&Muodosta": "Kaikki", then the pattern's build.
    void MenuTMuodostaClick() override;
    ReportCondition RowFilter() const override { return FormatNumberRangeSql(GroupFrom(), GroupTo()); }
    void GroupRangeChanged() override;
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override;
    int PrintOption() const override { return VatOption; }
    // The posting list (234) closed: forgotten.
    void ChildClosed(int windowId) override;
    // The posting list, when open, shows the new current invoice.
    void RowChanged() override;
};

} // namespace orvel
