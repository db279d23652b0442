#pragma once

#include "finance/ledger_rows.h"
#include "sales/model/sales_vat_slots.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvel {

class CVEK3Oblist;
class DO3Raportti;
class TVEK1Database;

// One column of a ledger view: its caption (empty: unnamed), its width in
// pixels (0: the view's default) and whether its cells align to the right.
struct LedgerColumn {
    QString caption;
    int width = 0;
    bool rightAligned = false;
};

// The rows under one group heading: each row's cells after the first column,
// whose text is the heading.
struct LedgerGroup {
    QString heading;
    LedgerRowList rows;
};

// The rows of one ledger view, grouped by their first cell. Rows with the same
// first cell fall under one heading; headings keep the order in which their
// first row came, and rows under a heading the order in which they came.
class LedgerView {
public:
    LedgerView(QString caption, std::vector<LedgerColumn> columns);

    // Print header lines 2 and 3.
    void SetTitles(const QString& title, const QString& period);
    // One row; cells past the columns are dropped, missing cells are empty.
    void AddRow(std::vector<QString> cells);
    // The group headed by heading, made when missing; its index in Groups().
    std::size_t GroupOf(const QString& heading);
    // A text kept once for the cells of many rows (LedgerCell::Text).
    std::size_t AddText(const QString& text);
    // One row under a group of GroupOf: the cells after the first column.
    void AddRow(std::size_t group, std::initializer_list<LedgerCell> cells);

    const QString& Caption() const { return caption_; }
    const std::vector<LedgerColumn>& Columns() const { return columns_; }
    const std::vector<LedgerGroup>& Groups() const { return groups_; }
    const QString& Title() const { return title_; }
    const QString& Period() const { return period_; }

private:
    QString caption_;
    std::vector<LedgerColumn> columns_;
    std::vector<LedgerGroup> groups_;
    // The texts of the rows' cells, shared by every group's rows.
    std::shared_ptr<std::vector<QString>> texts_;
    // Heading to index in groups_, so that a long journal finds its group at once.
    QHash<QString, std::size_t> groupIndex_;
    QString title_;
    QString period_;
};

// An invoice as the journal and the VAT list head it: the number as six
// digits, the date d.M.yyyy and the party's name, one blank between.
QString LedgerInvoiceText(std::int32_t number, int date, const QString& name);

// Debit and credit totals, kept in cents so that a long list sums exactly.
struct LedgerTotals {
    std::int64_t debitCents = 0;
    std::int64_t creditCents = 0; // negative, as credits are stored
};

// The journal ("Päiväkirja"): each voucher's postings under the invoice.
class JournalRows {
public:
    JournalRows();
    // One row per voucher row (DO3Raportti: LUKU1 account, TEKSTI1 its name,
    // SUMMA1 debit, SUMMA2 credit); both are added to the totals.
    void AddRows(const CVEK3Oblist& voucherRows);
    // The "Yhteensä" row with both totals.
    void AddTotals();
    LedgerView& View() { return view_; }
    const LedgerView& View() const { return view_; }
    const LedgerTotals& Totals() const { return totals_; }

private:
    LedgerView view_;
    LedgerTotals totals_;
    // Each account's number and name as texts of the view, kept once.
    struct AccountTexts {
        QString name;
        std::size_t number = 0;
        std::size_t nameText = 0;
    };
    QHash<std::int32_t, AccountTexts> accounts_;
};

// The general ledger ("Pääkirja"): the postings under their account.
class GeneralLedgerRows {
public:
    GeneralLedgerRows();
    void AddRows(const CVEK3Oblist& voucherRows);
    void AddTotals();
    LedgerView& View() { return view_; }
    const LedgerView& View() const { return view_; }
    const LedgerTotals& Totals() const { return totals_; }

private:
    LedgerView view_;
    LedgerTotals totals_;
    // Each account's group, found once: a long ledger has many rows per account.
    struct AccountGroup {
        QString name;
        std::size_t group = 0;
    };
    QHash<std::int32_t, AccountGroup> groups_;
};

// The summary voucher ("Yhteenveto tosite"): one row per account of rows
// already merged by account, then a "Yhteensä" row with the totals of that
// call.
class SummaryVoucherRows {
public:
    SummaryVoucherRows();
    void AddRows(const CVEK3Oblist& mergedRows);
    LedgerView& View() { return view_; }
    const LedgerView& View() const { return view_; }

private:
    LedgerView view_;
};

// The invoice list with VAT breakdown ("Laskuluettelo alv-erittelyllä").
class VatListRows {
public:
    VatListRows();
    // The invoice's rate rows and its "Yht." row. A used slot gives a row;
    // slot 0, the main rate, only when its VAT is not zero at 2 decimals.
    // Null (the invoice or its order could not be read) adds nothing.
    void AddInvoice(const DO3Raportti& invoice, const std::optional<SalesVatSlots>& breakdown);
    // A "Yhteensä kaikki laskut" row per rate, in the order in which the
    // rates first appeared, however many there are; then the one over all
    // rates.
    void AddTotals();
    LedgerView& View() { return view_; }
    const LedgerView& View() const { return view_; }

private:
    struct RateSum {
        std::int16_t key = 0; // rate x 10
        std::int64_t netCents = 0;
        std::int64_t vatCents = 0;
    };
    std::vector<RateSum> rates_;
    LedgerView view_;
};

// The VAT list of the sales invoice list's rows: each invoice's breakdown read
// from its order through its key row in MYYNSAAT (LUKU3 1) or MAKSETUT (LUKU3
// 2), then the totals.
void AddVatListInvoices(VatListRows& list, const CVEK3Oblist& invoices, TVEK1Database* older = nullptr);

} // namespace orvel
