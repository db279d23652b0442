#include "purchasing/receiving/order_proposal.h"

#include "core/money.h"
#include "data/log_caught.h"
#include "data/products/product_record.h"
#include "data/products/product_stock_figures.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "platform/store/connection.h"
#include "purchasing/purchasing_logging.h"

#include <QHash>
#include <QSet>

namespace orvel {

double OrderProposalQuantity(double freeStock, double batch) {
    if (IsZeroAt(batch, 2) || batch < 0)
        return -freeStock;
    double quantity = 0;
    // Counted in whole batches so that the sum never drifts from the
    // multiples.
    for (long batches = 1; freeStock + quantity <= 0; ++batches)
        quantity = static_cast<double>(batches) * batch;
    return quantity;
}

namespace {

using FiguresByGroup = QHash<QString, GroupStockFigures>;

// The list's appends sent to the server in batches while the build runs; the
// frame may sit on a window's table, whose later appends are its own.
class ProposalAppendBatch {
public:
    explicit ProposalAppendBatch(TDB1AVartilli& list) : list_(list) { list_.SetBatchedAppends(true); }
    ~ProposalAppendBatch() { list_.SetBatchedAppends(false); }
    ProposalAppendBatch(const ProposalAppendBatch&) = delete;
    ProposalAppendBatch& operator=(const ProposalAppendBatch&) = delete;

private:
    TDB1AVartilli& list_;
};

// Appends the rows of the groups in their order; false when an append failed
// or the user cancelled. Rows appended may still wait for their batch.
bool AppendProposalRows(const std::vector<StockGroupValues>& groups, const FiguresByGroup& figuresByGroup,
                        TDB1AVartilli& list, int today, OrderProposalProgress* progress, OrderProposalResult& result) {
    const GroupStockFigures none;
    COB1Vartilli row;
    for (const StockGroupValues& group : groups) {
        if (progress != nullptr) {
            progress->StartGroup(QStringLiteral("Tarkistetaan ryhmä ") + group.Ryhma);
            if (progress->Cancelled())
                return false;
        }
        const auto found = figuresByGroup.constFind(group.Ryhmaindex);
        const GroupStockFigures& figures = found == figuresByGroup.cend() ? none : *found;
        const long long count = figures.count;
        auto next = figures.belowAlarm.cbegin();
        // Product by product in the group index's order; only those below the
        // alarm limit before rounding were read.
        for (int place = 1; place <= figures.count; ++place) {
            if (next != figures.belowAlarm.cend() && next->first == place) {
                const ProductStockFigures& product = (next++)->second;
                const double freeStock =
                    FreeStockOverAlarm(product.Varastossa, product.Tilattuna, product.Varattu, product.Halytysraja);
                if (freeStock < 0) {
                    row.Clear();
                    row.Ryhma = group.Ryhma;
                    row.Tuotenumero = product.Tuotenumero;
                    row.Tuotenimi = product.Tuotenimi;
                    row.Yksikko = product.Yksikko;
                    row.TuoteID = product.TuoteID;
                    row.Paiva = today + product.Toimitusaikapv;
                    row.Maara = OrderProposalQuantity(freeStock, product.Tilausera);
                    if (list.AppendObject(&row) != 0)
                        return false;
                }
            }
            if (progress == nullptr)
                continue;
            progress->SetPercent(static_cast<int>(place * 100LL / count));
            if (progress->Cancelled())
                return false;
        }
        // A group is done once its rows are written.
        if (list.FlushAppends() != 0)
            return false;
        result.doneGroups.push_back(group.Ryhmaindex);
    }
    return true;
}

} // namespace

OrderProposalResult BuildOrderProposal(const std::vector<StockGroupValues>& groups, TDB1AVartilli& list,
                                       TVEK1Database* products, int today, OrderProposalProgress* progress) {
    OrderProposalResult result;
    try {
        ProductStockFiguresReader reader(products);
        QSet<QString> keys;
        for (const StockGroupValues& group : groups)
            keys.insert(group.Ryhmaindex);
        // Read before the writes begin, so that the product table is read
        // locked only while the statement runs, never until the list's commit.
        const FiguresByGroup figuresByGroup = reader.ReadGroups(keys);
        // The list is a work table of one window: its rows are committed
        // together when the build ends, also when it stops at a failed append
        // or a cancel (what was appended stays), and the build does not wait
        // for the disk once per row or per group.
        store::TransactionScope transaction(reader.Connection());
        {
            // A row that cannot be appended (the same group and number again)
            // fails alone, also on a server, where a failed statement would
            // otherwise fail the whole transaction and lose the rows before it.
            const store::RecoverableWrite recoverable(reader.Connection());
            const ProposalAppendBatch batch(list);
            const std::int64_t before = list.VEKTable->InsertedRows();
            const bool completed = AppendProposalRows(groups, figuresByGroup, list, today, progress, result);
            // After a cancel or a failed append the rows before it stay.
            const bool written = list.FlushAppends() == 0;
            result.stopped = !completed || !written;
            result.rows = static_cast<int>(list.VEKTable->InsertedRows() - before);
        }
        transaction.Commit();
    } catch (...) {
        LogCaught(lcPurchasing, "building the order proposal", QStringLiteral("TUOTTEET"));
        // Nothing of the build was kept.
        result = OrderProposalResult{};
        result.stopped = true;
    }
    return result;
}

} // namespace orvel
