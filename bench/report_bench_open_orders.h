#pragma once

namespace orvel {

class ReportBenchData;

// The generated data set keeps its documents in the invoice tables only. The
// reports of open orders read the stages before invoicing, so a data set gets
// some (not timed): the key rows of every fifth open invoice again in
// LAHELUPA and of every fifth paid one in JALKTOIM, of every fifth open
// purchase invoice in ODOTATOI and of every fifth paid one in OSJALKTO, the
// rows of every fourth purchase invoice in the arrival list, and LASKLUPA,
// LASKUTUS and NAYTTEET empty. Open orders are a small part of a firm's
// documents. Stored once per data set, whichever case asks first.
void StoreOpenOrders(ReportBenchData& data);

} // namespace orvel
