/*
 * Replaces several selected orders with one new order that carries copies of their rows. Merge
 * checks the selection as the list gave it, takes a list number and opens one transaction around
 * the two steps that write. In it BuildMergedOrder stores the new order and collects the list
 * numbers it has copied, and CloseMergedOrders works from those numbers. Both steps read the key
 * rows again from the list's table and compare the supplier once more, because the selection was
 * read without a lock. They share the cursor of moves_, so each leaves it on another row.
 */
#include "purchasing/lists/purchase_invoice_merge.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/settings_company.h"
#include "data/frames/older_table_component.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/log_caught.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "purchasing/lists/hidden_purchase_order.h"
#include "purchasing/lists/purchase_stage_moves.h"
#include "purchasing/purchasing_logging.h"

#include <QDate>

namespace orvel {

namespace {

// The merged order goes to the own company: the supplier's invoice covers
// deliveries that were received there.
void ResetMergedRecipient(CLK1Ostotilaus& order) {
    const CompanySettings& company = CompanyGroup();
    order.KeyRow.ToimittajaID = 0;
    order.Header.DeliveryParty.reset();
    order.Header.Toimitusasnum = 0;
    order.Header.Toimitusnimi = company.InvoicingName;
    order.Header.Toimitusosasto.clear();
    order.Header.Toimituskatuos = company.CompanyStreet;
    order.Header.Toimituspostios = company.CompanyPostal;
}

// A row is blank only when all of these are empty: a row with a quantity of 3 but no product is
// still copied, and so is a comment row without text.
bool IsBlankRow(const COB1Ostorivi& row) {
    return !row.IsComment && row.TuoteID == 0 && row.Tuotenumero.isEmpty() && row.Tuotenimi.isEmpty() && row.Maara == 0;
}

// The caption row of a merged order's block, then a copy of each of its rows.
void AppendMergedBlock(CLK1Ostotilaus& target, const CLK1Ostotilaus& source) {
    std::unique_ptr<COB1Ostorivi> caption = target.NewRow();
    caption->IsComment = 1;
    caption->CommentText = PurchaseInvoiceMerge::MergedBlockCaption(source.Header.Lahnumero, source.Header.Toimpaiva);
    target.Rows.push_back(std::move(caption));
    for (const std::unique_ptr<COB1Ostorivi>& row : source.Rows) {
        if (IsBlankRow(*row))
            continue;
        auto copy = std::make_unique<COB1Ostorivi>(row.get());
        // The copy belongs to the merged order, so it must not keep the list number of the order
        // it came from.
        copy->Ostolista = 0;
        target.Rows.push_back(std::move(copy));
    }
}

} // namespace

QString PurchaseInvoiceMerge::MergedBlockCaption(std::int32_t deliveryNote, int deliveryDate) {
    // The number is padded on the left: 1234 becomes two blanks and 1234, and a number longer than
    // six digits is not cut.
    const QString note = deliveryNote == 0 ? QStringLiteral("      ") : QStringLiteral("%1").arg(deliveryNote, 6);
    QString date;
    // Day 0 and a day that gives no valid date leave the date empty, so the caption then ends
    // after its last label. Day and month are not padded, as in 5.3.2024.
    if (const QDate day = DayNumberToDate(deliveryDate); deliveryDate != 0 && day.isValid())
        date = QStringLiteral("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("LÄHETE ") + note + QStringLiteral("   TOIMITUSPÄIVÄ ") + date;
}

QString PurchaseInvoiceMerge::NothingSelectedText() {
    return QStringLiteral("Valitse yhdistettävät laskut !!!");
}

// Finds the row by the key values of the selection and reads its present content into current.
// False means that the row is gone or could not be read, so callers must not use current then.
bool PurchaseInvoiceMerge::ReadAgain(const PurchaseKeyRowValues& selected, COB1Ostokeyt& current) {
    TDB1AOstokeyt list(&moves_.Table(), moves_.Table().TableName());
    COB1Ostokeyt key;
    AssignKeyRow(key, selected);
    return list.LocateKey(key) && list.ReadInto(&current) == 0;
}

PurchaseMergeResult PurchaseInvoiceMerge::Merge(const std::vector<PurchaseKeyRowValues>& selected) {
    PurchaseMergeResult outcome;
    if (selected.empty()) {
        ShowErrorMessage(kTextOnly, NothingSelectedText());
        return outcome;
    }
    // The check: every order may still be merged, and all are of the first
    // one's supplier.
    for (const PurchaseKeyRowValues& row : selected) {
        // Only this bit is tested, so other flags in Toiminta do not stop a merge. The whole
        // selection is checked before a number is taken, and a refused one therefore uses up no
        // number.
        if ((row.Toiminta & PurchaseKeyFlags::kReturnedFromPayables) != 0) {
            ShowErrorMessage(kErrorNotPossible);
            outcome.clearSelection = true;
            return outcome;
        }
        if (row.ToimitusID != selected.front().ToimitusID) {
            ShowErrorMessage(kErrorInvoicesOfOtherCustomers);
            outcome.clearSelection = true;
            return outcome;
        }
    }
    const std::int32_t supplier = selected.front().ToimitusID;

    std::int32_t list = 0;
    // The number is taken outside the transaction below, so a merge that fails later does not give
    // it back.
    const int taken = Numbers ? Numbers(NumberSeriesId::PurchaseOrder, list)
                              : CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::PurchaseOrder, list);
    if (taken != 0)
        return outcome;

    TVEK3Database* database = moves_.Newer() != nullptr ? moves_.Newer() : DefaultDatabase();
    if (database == nullptr)
        return outcome;
    // The state tables are opened before the transaction: one made inside it
    // on a new data set would go with a rollback.
    TDB1AOstokeyt processed(moves_.Older(), true, PurchaseStageTableName(PurchaseState::kProcessed));
    // Starts as failed, so only a build and a close that both return 0 count as a merge.
    int result = 1;
    {
        TransactionGuard transaction(database);
        if (!transaction.Begun())
            return outcome;
        std::vector<std::int32_t> merged;
        // An exception must not pass End: it is turned into result 1 here, so that the transaction
        // is ended as failed like any other error.
        try {
            result = BuildMergedOrder(selected, supplier, list, merged);
            if (result == 0)
                result = CloseMergedOrders(supplier, merged);
        } catch (...) {
            LogCaught(lcPurchasing, "merging purchase invoices", moves_.Table().TableName());
            result = 1;
        }
        transaction.End(result);
    }
    outcome.result = result;
    if (result != 0)
        return outcome;
    outcome.clearSelection = true;
    outcome.mergedList = list;
    try {
        // The merged order is already stored here. If the cursor cannot be put on it, that is only
        // logged and the outcome stays a success.
        moves_.Table().Locate(QString::fromLatin1(PurchaseStageColumns::Lista), {list});
    } catch (...) {
        LogCaught(lcPurchasing, "showing the merged order", moves_.Table().TableName());
    }
    return outcome;
}

// The first selected order serves as the template: its header is kept, its rows are dropped and
// its recipient is replaced. The loop then loads every selected order, the first one included, and
// appends its block, so the blocks stand in selection order. Returns 0 when the order was saved.
int PurchaseInvoiceMerge::BuildMergedOrder(const std::vector<PurchaseKeyRowValues>& selected, std::int32_t supplier,
                                           std::int32_t list, std::vector<std::int32_t>& merged) {
    COB1Ostokeyt first;
    if (!ReadAgain(selected.front(), first) || first.ToimitusID != supplier) {
        ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Vaihe2"));
        return 1;
    }
    // The merged order is stored as a new one: the save calls no list back.
    HiddenPurchaseOrder mergedOrder(moves_.Older(), moves_.Newer(), {});
    CLK1Ostotilaus& order = mergedOrder.Order();
    if (order.LoadOrder(first) != 0)
        return 1;
    // The loop below adds the first order's rows again under their caption; without this they
    // would be in the merged order twice.
    order.FreeRows();
    ResetMergedRecipient(order);

    for (const PurchaseKeyRowValues& row : selected) {
        COB1Ostokeyt current;
        if (!ReadAgain(row, current) || current.ToimitusID != supplier) {
            ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Vaihe3"));
            return 1;
        }
        HiddenPurchaseOrder source(moves_.Older(), moves_.Newer(), {});
        if (source.Order().LoadOrder(current) != 0)
            return 1;
        AppendMergedBlock(order, source.Order());
        // Noted only after the block was added, so the closing step gets just the orders whose
        // rows were copied.
        merged.push_back(current.Lista);
    }
    if (order.Rows.empty())
        order.ResetRows();

    // A new order with the number taken before the transaction.
    order.KeyRow.Lista = list;
    // The key row and the header each hold the list number, and the header is looked up by it, so
    // the two must be equal.
    order.Header.Ostolista = list;
    order.Cursor = 0;
    return order.SaveToState(0, PurchaseState::kWaitingForInvoice);
}

// Saves each merged order from the awaiting-invoice state to the processed state, which moves its
// key row out of the list. It runs inside Merge's transaction, so a result other than 0 also
// undoes the orders closed before.
int PurchaseInvoiceMerge::CloseMergedOrders(std::int32_t supplier, const std::vector<std::int32_t>& merged) {
    const bool batch = moves_.Batch;
    // With Batch on, each key row that leaves the list is reported through OnLeavesSelection. The
    // caller's value is put back at the end.
    moves_.Batch = true;
    OlderTableCursor& table = moves_.Table();
    table.CancelRange();
    table.First();
    int result = 1;
    int closed = 0;
    bool first = true;
    for (const std::int32_t list : merged) {
        if (!first && result != 0)
            break;
        first = false;
        TDB1AOstokeyt rows(&table, table.TableName());
        COB1Ostokeyt key;
        if (!rows.LocateInt(QString::fromLatin1(PurchaseStageColumns::Lista), list) || rows.ReadInto(&key) != 0) {
            ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Lista %1").arg(list));
            continue;
        }
        if (key.ToimitusID != supplier) {
            ShowErrorMessage(kErrorJoiningInvoices, QStringLiteral("Vaihe4"));
            result = 1;
            break;
        }
        // The save hands the key row back through this call, and SaveFromEditor then writes it to
        // the processed table and deletes it from the list.
        HiddenPurchaseOrder hidden(moves_.Older(), moves_.Newer(), [this](CLK1Ostotilaus& order, int from, int to) {
            return moves_.SaveFromEditor(from, to, order.LoadedKeyRow, order.KeyRow);
        });
        result = hidden.Order().LoadOrder(key);
        if (result == 0)
            result = hidden.Order().SaveToState(PurchaseState::kWaitingForInvoice, PurchaseState::kProcessed);
        // Counts only when a limit is set. With a limit of 2 the first order gives 1 and passes,
        // the second gives 2 and turns the result into a failure.
        if (result == 0 && FailAfterClosed && ++closed >= *FailAfterClosed)
            result = 1;
    }
    moves_.Batch = batch;
    return result;
}

} // namespace orvel
