// The stored rows of a sales document: product rows in MYYNRIVI and comment
// rows in KOMMRIVI share one position counter, so reading them back puts every
// comment where it was.
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/table_frame.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"

#include <cmath>

namespace orvel {

int BC1Myyntila::ReserveRowIds() {
    // Counting first lets one call take the whole block of ids.
    std::int32_t missing = 0;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        if (!row->IsComment && row->MyynriviID == 0)
            ++missing;
    }
    if (missing == 0)
        return 0;
    TVEK3Database* database = DefaultDatabase();
    std::int32_t next = database != nullptr ? database->NewRecordIdsForSave(missing) : 0;
    // 0 means no database or no ids; leaving here keeps the rows as they were.
    if (next == 0)
        return 1;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        // Ids are handed out in row order: with three rows missing and 501 as the first id, they
        // get 501, 502 and 503.
        if (!row->IsComment && row->MyynriviID == 0)
            row->MyynriviID = next++;
    }
    return 0;
}

int BC1Myyntila::SaveRows(int oldState, int newState, TVEK1Database* database) {
    // These tables live for this one save; the overload below does the work.
    TDB1AMyynrivi productRows(database, true);
    TDB1AMyynkomm commentRows(database, true);
    TDB3Myyntirividef definitions(nullptr, true);
    TDB3Myyntirivilog log(nullptr, true);
    SalesRowTables tables{productRows, commentRows, definitions, log};
    return SaveRows(oldState, newState, tables, database);
}

int BC1Myyntila::SaveRows(int oldState, int newState, SalesRowTables& tables, TVEK1Database* database) {
    const std::int32_t list = Key.Lista;
    // The old rows go first because all rows are appended anew under the same list number. A
    // failed delete is logged and the save goes on.
    TDQ1Orvelutil deletes(nullptr, database);
    deletes.PrepareDeleteCommentRows(list);
    if (deletes.Execute() != 0)
        qCWarning(lcSales) << "KOMMRIVI: the stored comment rows of list" << list << "were not deleted";
    deletes.PrepareDeleteSalesRows(list);
    if (deletes.Execute() != 0)
        qCWarning(lcSales) << "MYYNRIVI: the stored rows of list" << list << "were not deleted";

    std::int16_t position = 1;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        row->Lista = list;
        // Comments use up positions too: product, comment, product are stored as 1, 2, 3.
        row->Rivi = position++;
        if (row->IsComment) {
            std::unique_ptr<COB1Kommrivi> comment = row->NewCommentRow();
            if (const int result = tables.commentRows.AppendObject(comment.get()); result != 0)
                return result;
            continue;
        }
        // From kReceivables on, product rows take the invoice date in place of their own.
        if (newState >= SalesState::kReceivables)
            row->Paiva = Laskupaiva;
        // Credit rows are stored with a negative factor; the totals leave it
        // positive, and a second save must not turn it back.
        if (RoundHalfAway(row->Maara, QuantityDecimals) < 0)
            row->Kerroin = -std::fabs(row->Kerroin);
        if (const int result = tables.productRows.AppendObject(row.get()); result != 0)
            return result;
        // A row whose ordered, backorder and cancelled quantities are all zero has nothing to log.
        if (LogRows && !(IsZeroAt(row->Maara, QuantityDecimals) && IsZeroAt(row->BackorderQuantity, QuantityDecimals) &&
                         IsZeroAt(row->CancelledQuantity, QuantityDecimals)))
            LogRow(oldState, newState, tables.log, tables.definitions, *row);
    }
    // A new document has no stored rows that could be cancelled, so its removed rows are not
    // logged.
    if (oldState != 0 && !RemovedRows.empty())
        LogRemovedRows();
    return 0;
}

} // namespace orvel
