#include "finance/ledger_posting_loop.h"

#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "finance/ledger_views.h"
#include "finance/posting_rules.h"

namespace orvel {

QString PostInvoiceVouchers(CBS1Tilirivi& rules, const CVEK3Oblist& invoices,
                            const std::function<void(const CVEK3Oblist&)>& take) {
    for (int i = 0; i < invoices.Count(); ++i) {
        const auto* invoice = invoices.ItemAs<DO3Raportti>(i);
        if (invoice == nullptr)
            continue;
        if (rules.PostInvoice(*invoice) != 0)
            return rules.Message();
        const std::unique_ptr<CVEK3Oblist> rows = rules.GetAccumulator()->GetVoucherRows(*invoice);
        take(*rows);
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
