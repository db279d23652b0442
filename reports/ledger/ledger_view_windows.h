#pragma once

#include "finance/ledger_views.h"
#include "reports/framework/report_view.h"

namespace orvel {

class CVEK3Oblist;

// A bookkeeping view in its tree report window: the rows, titles and totals
// of finance/ledger_views shown and printed with the company name, the title
// and the period text as the three header lines. The invoice lists fill it,
// call ShowRows and show it modally.
class LedgerViewWindow : public TVEK3ReportView {
    Q_OBJECT
public:
    explicit LedgerViewWindow(QWidget* owner);

    virtual LedgerView& Ledger() = 0;
    // Print header lines 2 and 3.
    void SetTitles(const QString& title, const QString& period);
    // The rows into the view, every group expanded.
    void ShowRows();
};

// "Päiväkirja": each voucher's postings under its invoice.
class TUIR3Paivakirja : public LedgerViewWindow {
    Q_OBJECT
public:
    explicit TUIR3Paivakirja(QWidget* owner);
    LedgerView& Ledger() override { return Rows.View(); }
    void AddRows(const CVEK3Oblist& voucherRows) { Rows.AddRows(voucherRows); }
    void AddTotals() { Rows.AddTotals(); }

    JournalRows Rows;
};

// "Pääkirja": the postings under their account.
class TUIR3Paakirja : public LedgerViewWindow {
    Q_OBJECT
public:
    explicit TUIR3Paakirja(QWidget* owner);
    LedgerView& Ledger() override { return Rows.View(); }
    void AddRows(const CVEK3Oblist& voucherRows) { Rows.AddRows(voucherRows); }
    void AddTotals() { Rows.AddTotals(); }

    GeneralLedgerRows Rows;
};

// "Yhteenveto tosite": one row per account of all the vouchers.
class TUIR3Kptosite : public LedgerViewWindow {
    Q_OBJECT
public:
    explicit TUIR3Kptosite(QWidget* owner);
    LedgerView& Ledger() override { return Rows.View(); }
    void AddRows(const CVEK3Oblist& mergedRows) { Rows.AddRows(mergedRows); }

    SummaryVoucherRows Rows;
};

// "Laskuluettelo alv-erittelyllä": the sales invoices with their VAT breakdown
// and the totals by rate.
class TUIR3Alverit : public LedgerViewWindow {
    Q_OBJECT
public:
    explicit TUIR3Alverit(QWidget* owner);
    LedgerView& Ledger() override { return Rows.View(); }
    // Each invoice's breakdown read from its order (older null: the
    // session's), then the totals.
    void AddInvoices(const CVEK3Oblist& invoices, TVEK1Database* older = nullptr) {
        AddVatListInvoices(Rows, invoices, older);
    }

    VatListRows Rows;
};

} // namespace orvel
