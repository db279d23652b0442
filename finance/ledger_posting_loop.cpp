/*
 * Turns a list of invoices into voucher rows and feeds them to one of three views. The shared loop
 * first reads the stored vouchers of the whole number range, then goes through the list again: an
 * invoice without stored lines is posted through the rules, one with lines has their balance
 * checked, and the rows of both go to the callback. The fillers differ in what their callback does
 * with the rows, and each finishes its view only when the loop returned an empty message.
 */
#include "finance/ledger_posting_loop.h"

#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "finance/ledger_views.h"
#include "finance/posting_rules.h"

#include <algorithm>
#include <span>

namespace orvel {

QString PostInvoiceVouchers(CBS1Tilirivi& rules, const CVEK3Oblist& invoices,
                            const std::function<void(const CVEK3Oblist&)>& take) {
    CLK1Tilirivi& accumulator = *rules.GetAccumulator();
    // The vouchers already stored are read in one pass; only the missing
    // ones are built, each on its own.
    bool listed = false;
    std::int32_t first = 0;
    std::int32_t last = -1;
    for (int i = 0; i < invoices.Count(); ++i) {
        if (const auto* invoice = invoices.ItemAs<DO3Raportti>(i)) {
            // Invoice numbers 12, 7 and 30 give the range 7 to 30. The first invoice sets both
            // ends, so the starting values 0 and -1 never take part.
            first = listed ? std::min(first, invoice->LASKUNO) : invoice->LASKUNO;
            last = listed ? std::max(last, invoice->LASKUNO) : invoice->LASKUNO;
            listed = true;
        }
    }
    StoredVouchers stored;
    if (listed)
        stored = accumulator.ReadVouchers(first, last);
    for (int i = 0; i < invoices.Count(); ++i) {
        const auto* invoice = invoices.ItemAs<DO3Raportti>(i);
        if (invoice == nullptr)
            continue;
        const std::span<const PostingLine> found = stored.Find(invoice->LASKUNO);
        if (found.empty()) {
            if (rules.PostInvoice(*invoice) != 0)
                return rules.Message();
            take(*accumulator.GetVoucherRows(*invoice));
            continue;
        }
        // Credits are stored negative, so adding both columns nets them: 124.00 debit with credits
        // of -100.00 and -24.00 gives 0.
        double balance = 0;
        for (const PostingLine& line : found)
            balance += line.Debet + line.Kredit;
        if (VoucherBalanceIsOff(balance)) {
            accumulator.HasPostings(*invoice);
            return QStringLiteral("Tiliöinti ei täsmää");
        }
        take(*accumulator.VoucherRowsOf(*invoice, found));
    }
    return {};
}

QString FillJournal(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, JournalRows& journal) {
    QString refusal = PostInvoiceVouchers(rules, invoices, [&](const CVEK3Oblist& rows) { journal.AddRows(rows); });
    if (refusal.isEmpty())
        journal.AddTotals();
    return refusal;
}

QString FillGeneralLedger(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, GeneralLedgerRows& ledger) {
    QString refusal = PostInvoiceVouchers(rules, invoices, [&](const CVEK3Oblist& rows) { ledger.AddRows(rows); });
    if (refusal.isEmpty())
        ledger.AddTotals();
    return refusal;
}

QString FillSummaryVoucher(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, SummaryVoucherRows& summary) {
    auto collected = std::make_unique<CVEK3Oblist>();
    QString refusal = PostInvoiceVouchers(rules, invoices, [&](const CVEK3Oblist& rows) {
        // The rows are only lent to the callback, while MergeByAccount takes over the list it is
        // given, so each row is copied.
        for (int i = 0; i < rows.Count(); ++i) {
            if (const auto* row = rows.ItemAs<DO3Raportti>(i))
                collected->Add(std::make_unique<DO3Raportti>(row));
        }
    });
    if (refusal.isEmpty())
        summary.AddRows(*CBS1Tilirivi::MergeByAccount(std::move(collected)));
    return refusal;
}

} // namespace orvel
