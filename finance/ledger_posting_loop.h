#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace orvel {

class CBS1Tilirivi;
class CVEK3Oblist;
class GeneralLedgerRows;
class JournalRows;
class SummaryVoucherRows;

// The posting loop of the journal, the general ledger and the summary
// voucher: for each invoice row in order, its voucher posted (built and stored
// when it has no rows yet, then checked) and its stored rows handed to take.
// The first voucher refused stops the loop: its message is returned, and the
// rows of the invoices before it have been handed on. Empty when every voucher
// stands.
QString PostInvoiceVouchers(CBS1Tilirivi& rules, const CVEK3Oblist& invoices,
                            const std::function<void(const CVEK3Oblist&)>& take);

// The loop into a view, whose totals come from the stored rows only. When a
// voucher is refused the view is left unfinished and the message returned;
// otherwise the journal and the ledger get their total row, and the summary
// voucher its rows merged by account with their total row.
QString FillJournal(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, JournalRows& journal);
QString FillGeneralLedger(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, GeneralLedgerRows& ledger);
QString FillSummaryVoucher(CBS1Tilirivi& rules, const CVEK3Oblist& invoices, SummaryVoucherRows& summary);

} // namespace orvel
