/*
 * Puts rows from back orders and from an order list into the order being edited. TakeBackorderRows
 * copies a stored row and remembers its source in TakenBackorders; deleting the source and
 * reversing its on-order quantity wait for ReleaseTakenBackorders, which the save runs before it
 * books and writes this order's own rows. SaveToState clears TakenBackorders after a successful
 * save, so a failed save can be repeated with the same list. AddRowsFromOrderList builds fresh
 * rows through SetRowProduct and leaves nothing to release.
 */
#include "purchasing/model/purchase_order.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/log_caught.h"
#include "data/products/product_dao.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_tables.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"

#include <exception>

namespace orvel {

namespace {

// Stored row numbers above this mark rows of a split order; they read as
// the number less the mark.
constexpr std::int16_t kSplitRowMark = 10000;

// Leaves the table on the found row, which the callers then read or delete. Row 7 is looked up as
// 7 first and then as 10007; a number that already carries the mark gets no second try.
bool LocateStoredRow(TDB1AOstorivi& table, const BackorderRowRef& ref) {
    if (table.LocateKey({ref.list, static_cast<std::int32_t>(ref.row)}, 2))
        return true;
    return ref.row < kSplitRowMark &&
           table.LocateKey({ref.list, static_cast<std::int32_t>(ref.row + kSplitRowMark)}, 2);
}

} // namespace

// An order without rows answers false, so callers do not write through the cursor. A row that has
// just a name still counts as empty, since Tuotenimi is not tested.
bool CLK1Ostotilaus::CurrentRowIsEmpty() const {
    if (Rows.empty())
        return false;
    const COB1Ostorivi& row = *Rows[static_cast<std::size_t>(Cursor)];
    return !row.IsComment && row.TuoteID == 0 && IsZeroAt(row.Maara, 2) && row.Tuotenumero.trimmed().isEmpty();
}

// Returns the rows actually placed. Unreadable rows are skipped; a refused row leaves the cursor
// where it is, so the references after it meet the same occupied row.
std::vector<BackorderRowRef> CLK1Ostotilaus::TakeBackorderRows(const std::vector<BackorderRowRef>& chosen) {
    std::vector<BackorderRowRef> taken;
    for (const BackorderRowRef& ref : chosen) {
        auto stored = std::make_unique<COB1Ostorivi>();
        try {
            TDB1AOstorivi table(Database, true);
            if (!LocateStoredRow(table, ref) || table.ReadInto(stored.get()) != 0)
                continue;
        } catch (const std::exception&) {
            LogCaught(lcPurchasing, "reading a back-ordered row", QStringLiteral("OSTORIVI"));
            continue;
        }
        if (Form != nullptr)
            Form->StoreCurrentRow();
        if (!CurrentRowIsEmpty()) {
            ShowErrorMessage(kErrorChooseEmptyRow);
            continue;
        }
        stored->CalculateTotals();
        // The row leaves its back order only when this order is saved, in
        // the save's transaction with the reversal of its on-order quantity.
        TakenBackorders.push_back({ref, stored->TuoteID, stored->Maara, stored->Tuotenumero});
        // The move empties stored, so its product, quantity and number have to be noted before
        // this.
        Rows[static_cast<std::size_t>(Cursor)] = std::move(stored);
        taken.push_back(ref);
        if (Form != nullptr)
            Form->ShowCurrentRow();
        NextRow();
        if (Form != nullptr)
            Form->ShowCurrentRow();
    }
    return taken;
}

bool CLK1Ostotilaus::BackorderRowTaken(const BackorderRowRef& ref) const {
    for (const TakenBackorder& taken : TakenBackorders) {
        if (taken.source.list == ref.list && taken.source.row == ref.row)
            return true;
    }
    return false;
}

// Runs inside the save's transaction, and a nonzero result makes the save fail. The quantity
// reversed is the one stored in the back order, not the one edited since: 5 taken and cut to 3
// gives -5 here, and +3 when the new row is booked as on order.
int CLK1Ostotilaus::ReleaseTakenBackorders() {
    if (TakenBackorders.empty())
        return 0;
    CDAO1Tuotteet dao(products_.get());
    TDB1AOstorivi table(Database, true);
    for (const TakenBackorder& taken : TakenBackorders) {
        // A row another user's save has taken meanwhile is no longer there:
        // that save has reversed its booking.
        if (!LocateStoredRow(table, taken.source)) {
            qCWarning(lcPurchasing) << "back-ordered row" << taken.source.list << taken.source.row
                                    << "was already taken";
            continue;
        }
        if (const int result = table.DeleteRecord(); result != 0)
            return result;
        // A failed reversal is reported to the user but does not stop the save, unlike a failed
        // delete.
        if (taken.productId != 0 && dao.AddOnOrder(taken.productId, -taken.quantity) != 0)
            ShowErrorMessage(kErrorProductNotFound, taken.productNumber);
    }
    return 0;
}

} // namespace orvel

namespace orvel {

// Returns the number of products added. An exception ends the reading but keeps the rows added so
// far.
int CLK1Ostotilaus::AddRowsFromOrderList(const std::function<bool(OrderListRow& row)>& nextRow) {
    if (Rows.empty())
        ResetRows();
    if (Form != nullptr)
        Form->StoreCurrentRow();
    LastRow();
    // An entirely empty last row is reused.
    const COB1Ostorivi& last = CurrentRow();
    if (last.IsComment || !last.Ryhma.isEmpty() || !last.Tuotenumero.isEmpty() || !last.Tuotenimi.isEmpty() ||
        !IsZeroAt(last.Maara, OperatingConditionGroup().PurchasePriceDecimals))
        NextRow();
    int added = 0;
    OrderListRow row;
    try {
        while (nextRow(row)) {
            TDB1ATuotteet* products = ProductDao->Products();
            // A product gone since the list was built is passed over.
            if (!products->GotoId(row.productId)) {
                qCWarning(lcPurchasing) << "order-list product" << row.productId << "no longer exists";
                continue;
            }
            const std::unique_ptr<COB1Tuotteet> product = ProductDao->GetCurrent();
            if (!product)
                continue;
            SetRowProduct(*product);
            // SetRowProduct may insert text rows, but it leaves the cursor on the product, so the
            // quantity lands on the right row.
            CurrentRow().Maara = row.quantity;
            CurrentRow().CalculateTotals();
            ++added;
            // Going to the last row first steps over any texts inserted below the product; the
            // next product would otherwise land among them.
            LastRow();
            NextRow();
        }
    } catch (const std::exception&) {
        LogCaught(lcPurchasing, "taking rows from the order list", QStringLiteral("VARTILLI"));
    }
    // The empty row the last move left is dropped.
    LastRow();
    // The size check keeps at least one row in the order even when nothing was added.
    if (Rows.size() > 1 && CurrentRowIsEmpty())
        DeleteRow();
    CalculateTotals();
    if (Form != nullptr)
        Form->ShowCurrentRow();
    return added;
}

} // namespace orvel
