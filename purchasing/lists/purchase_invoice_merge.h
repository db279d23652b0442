#pragma once

#include "data/purchases/purchase_records.h"
#include "purchasing/model/purchase_order.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

class PurchaseStageMoves;

// The outcome of "&Yhdistä laskut".
struct PurchaseMergeResult {
    // 0: the merged order is stored and the orders it replaces are processed.
    int result = 1;
    // The list asks its grid to drop every selection: after a merge, and
    // after a check that refused the selection.
    bool clearSelection = false;
    // The list number of the new merged order; 0 when none was stored.
    std::int32_t mergedList = 0;
};

// Merging the invoices of one supplier in the awaiting-invoice list: one new
// order awaiting invoice that carries the rows of every selected order, each
// block headed by a comment row naming its delivery note and delivery date,
// its recipient the own company; the selected orders move to the processed
// orders. Building the merged order and closing the merged ones is one
// transaction: a failure anywhere leaves every order as it was and stores no
// merged order. There is no limit on the number of orders merged.
class PurchaseInvoiceMerge {
public:
    // moves: the awaiting-invoice list's key-row side (state 40).
    explicit PurchaseInvoiceMerge(PurchaseStageMoves& moves) : moves_(moves) {}

    // selected: the selected rows read without a lock, in selection order.
    // Messages: no row selected "Valitse yhdistettävät laskut !!!"; an order
    // back from the payables (Toiminta 0x20) error 23; another supplier
    // error 36 (both change nothing); error 37 with the step ("Vaihe2",
    // "Vaihe3", "Vaihe4") or "Lista n" when an order changed or vanished
    // meanwhile. The cursor ends on the merged order.
    PurchaseMergeResult Merge(const std::vector<PurchaseKeyRowValues>& selected);

    // Where the merged order's list number comes from, taken before the
    // transaction (default: number series 5).
    PurchaseNumberTaker Numbers;
    // For tests: the merge fails once this many merged orders are closed.
    std::optional<int> FailAfterClosed;

    // The comment row that heads the rows of one merged order: "LÄHETE ",
    // the delivery note in six places (blanks for 0), "   TOIMITUSPÄIVÄ "
    // and the delivery date as d.M.yyyy.
    static QString MergedBlockCaption(std::int32_t deliveryNote, int deliveryDate);
    // The text shown when nothing is selected.
    static QString NothingSelectedText();

private:
    int BuildMergedOrder(const std::vector<PurchaseKeyRowValues>& selected, std::int32_t supplier, std::int32_t list,
                         std::vector<std::int32_t>& merged);
    int CloseMergedOrders(std::int32_t supplier, const std::vector<std::int32_t>& merged);
    // The selected row as it stands in the list now, read without a lock.
    bool ReadAgain(const PurchaseKeyRowValues& selected, COB1Ostokeyt& current);

    PurchaseStageMoves& moves_;
};

} // namespace orvel
