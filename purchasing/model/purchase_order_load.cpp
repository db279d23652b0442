// Loading a stored purchase order: header, product rows and comment rows,
// which share one numbering, so every comment comes back where it was.
#include "core/message_catalogue.h"
#include "data/log_caught.h"
#include "data/purchases/purchase_tables.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"

#include <algorithm>

namespace orvel {

// Returns 0 on success and 1 on any failure, in which case the order keeps whatever had been read
// up to then. LoadedKeyRow stays as loaded while KeyRow may change, because StoreKeyRow uses it to
// find the old key row.
int CLK1Ostotilaus::LoadOrder(const COB1Ostokeyt& key) {
    KeyRow.Assign(&key);
    LoadedKeyRow.Assign(&key);
    try {
        TDB1AOstotila headers(Database, true);
        if (!headers.LocateKey({key.Lista}, 1)) {
            ShowErrorMessage(kErrorOrderNotFound);
            return 1;
        }
        if (headers.ReadInto(&Header) != 0)
            return 1;

        TDB1AOstorivi products(Database, true);
        products.SetRangeInt(key.Lista);
        ResetRows();
        bool first = true;
        for (products.VEKTable->First(); !products.VEKTable->Eof(); products.VEKTable->Next()) {
            // The first record fills the row ResetRows left; a new row is added for each later
            // one.
            if (!first)
                Rows.push_back(NewRow());
            first = false;
            COB1Ostorivi& row = *Rows.back();
            if (products.ReadInto(&row) != 0)
                return 1;
            row.FormatDeliveryWeek();
            row.CalculateTotals();
        }
        const bool noProductRows = first;

        TDB1AOstokomm comments(Database, true);
        comments.SetRangeInt(key.Lista);
        bool emptyRowTaken = false;
        for (comments.VEKTable->First(); !comments.VEKTable->Eof(); comments.VEKTable->Next()) {
            COB1Kommrivi comment;
            if (comments.ReadInto(&comment) != 0)
                return 1;
            // With no product rows, the first comment replaces the blank starting row, which would
            // otherwise remain as an extra row.
            if (noProductRows && !emptyRowTaken) {
                Rows.front() = NewRow();
                Rows.front()->AssignFromCommentRow(comment);
                emptyRowTaken = true;
                continue;
            }
            auto row = NewRow();
            row->AssignFromCommentRow(comment);
            // Rivi counts from 1. With products stored at 1 and 4 and comments at 2 and 3, the
            // comments go in at indexes 1 and 2 and the second product moves to index 3. This
            // needs the comments in ascending order. A number below 1 goes to the front, one past
            // the end is appended.
            const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(comment.Rivi - 1, 0)), Rows.size());
            Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
        }
    } catch (...) {
        LogCaught(lcPurchasing, "loading a purchase order", QStringLiteral("OSTOTILA"));
        return 1;
    }
    if (Header.LoadRefs(Database, key) != 0)
        return 1;
    FindZeroVatCode(false);
    Cursor = 0;
    return 0;
}

} // namespace orvel
