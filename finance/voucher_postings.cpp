/*
 * Builds an invoice's voucher from the rules, tests the draft and hands it to the accumulator.
 * Showing leaves existing rows alone, while rebuilding replaces them without asking whether there
 * are any.
 */
#include "finance/voucher_postings.h"

#include "core/money.h"
#include "data/reports/report_row.h"
#include "finance/posting_rules.h"

namespace orvel {

namespace {

const QString& StoreFailure() {
    static const QString text = QStringLiteral("Tiliöintiä ei voitu tallentaa");
    return text;
}

} // namespace

QString ShowVoucherPostings(CBS1Tilirivi& rules, const DO3Raportti& invoice) {
    CLK1Tilirivi& accumulator = *rules.GetAccumulator();
    if (accumulator.HasPostings(invoice))
        return {};
    const VoucherDraft draft = rules.BuildPostings(invoice);
    QString refusal = VoucherDraftRefusal(invoice, draft);
    // Storing is tried only for a draft without a refusal; a non-zero answer means failure.
    if (refusal.isEmpty() && accumulator.StoreVoucher(invoice.LASKUNO, draft) != 0)
        refusal = StoreFailure();
    // The answer is unused: the call is made for its effect on the accumulator, after a refusal
    // too.
    accumulator.HasPostings(invoice);
    return refusal;
}

QString RebuildVoucherPostings(CBS1Tilirivi& rules, const DO3Raportti& invoice) {
    CLK1Tilirivi& accumulator = *rules.GetAccumulator();
    const VoucherDraft draft = rules.BuildPostings(invoice);
    QString refusal = VoucherDraftRefusal(invoice, draft);
    if (refusal.isEmpty() && accumulator.ReplaceVoucher(invoice.LASKUNO, draft) != 0)
        refusal = StoreFailure();
    accumulator.HasPostings(invoice);
    return refusal;
}

long long VoucherDifferenceCents(CBS1Tilirivi& rules) {
    // The cast cuts off fractions, so rounding comes first: 28.9999 becomes 29, not 28.
    return static_cast<long long>(RoundHalfAway(rules.GetAccumulator()->GetBalance() * 100, 0));
}

} // namespace orvel
