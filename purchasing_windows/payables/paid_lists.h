#pragma once

#include "parties/suppliers/supplier_ledger_hook.h"
#include "purchasing_windows/lists/purchase_stage_lists.h"

#include <QString>

namespace orvel {

class DO3Sidosdet;

// The purchase lists over the split layout with the invoice columns: own
// invoice number, invoice date, the supplier's invoice number, the purchase
// list, supplier and recipient. "&Hae" is the own-invoice-number search.
class TOstokeytInvoiceList : public TOstokeytBaseS {
    Q_OBJECT
public:
    TOstokeytInvoiceList(QWidget* owner, int windowId, TVEK1Database* database, int listState, const QString& caption);

    void SearchByCode() override { SearchByInvoiceNo(); }
};

// "Maksetut ostolaskut" (window 87): the paid purchase invoices (OSTOMAKS);
// the payments window follows the current row.
class TOstoOstomaks : public TOstokeytInvoiceList {
    Q_OBJECT
public:
    TOstoOstomaks(QWidget* owner, TVEK1Database* database);

    void SearchByName() override { SearchBySupplierName(); }

    QMenu* MenuNayta;
    QAction* MenuNMakssuor;
};

// One supplier's payables (window 232) or paid invoices (window 233), opened
// from the supplier list: read only, without total or payments.
class TOstoSupplierInvoices : public TOstokeytInvoiceList, public SupplierLedgerWindow {
    Q_OBJECT
public:
    TOstoSupplierInvoices(QWidget* owner, int windowId, TVEK1Database* database, int listState,
                          const QString& captionPrefix);

    void SearchByName() override {}
    // The supplier's rows only, from the first; caption prefix + NIMI.
    // Nothing happens without a supplier.
    void SetSupplier(const DO3Sidosdet* supplier) override;
    std::int32_t Supplier() const { return supplier_; }

private:
    QString prefix_;
    std::int32_t supplier_ = 0;
};

// "Toimittajan ostovelat : " + the supplier's name.
class TOstoToimvelk : public TOstoSupplierInvoices {
    Q_OBJECT
public:
    TOstoToimvelk(QWidget* owner, TVEK1Database* database);
};

// "Toimittajan maksetut ostolaskut : " + the supplier's name.
class TOstoToimmaks : public TOstoSupplierInvoices {
    Q_OBJECT
public:
    TOstoToimmaks(QWidget* owner, TVEK1Database* database);
};

// The supplier list's commands for the current supplier's payables (paid 0)
// or paid invoices (paid 1): the window made once on the older store's module
// (module 2 of the session when null) and opened; the caller calls
// SetSupplier and shows it. Null, after a message with the failure, when it
// cannot be opened.
TOstoSupplierInvoices* MakeSupplierInvoicesWindow(QWidget* owner, int paid, TVEK1Database* database = nullptr);

} // namespace orvel
