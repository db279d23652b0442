#include "purchasing/receiving/order_proposal.h"

#include "core/money.h"
#include "data/log_caught.h"
#include "data/products/product_price_batch.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "platform/store/connection.h"
#include "purchasing/purchasing_logging.h"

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

OrderProposalResult BuildOrderProposal(const std::vector<StockGroupValues>& groups, TDB1AVartilli& list,
                                       TVEK1Database* products, int today, OrderProposalProgress* progress) {
    OrderProposalResult result;
    ProductPriceBatch reader(products);
    COB1Vartilli row;
    for (const StockGroupValues& group : groups) {
        if (progress != nullptr) {
            progress->StartGroup(QStringLiteral("Tarkistetaan ryhmä ") + group.Ryhma);
            if (progress->Cancelled()) {
                result.stopped = true;
                return result;
            }
        }
        bool whole = false;
        try {
            // A group's rows are written in one transaction, committed also when
            // an append fails or the user cancels: what was appended stays, and
            // the list does not wait for the disk once per row.
            store::TransactionScope transaction(reader.Connection());
            whole = reader.ReadGroup(group.Ryhmaindex, [&](std::int64_t, ProductValues& values, int place, int count) {
                COB1Tuotteet product;
                static_cast<ProductValues&>(product) = values;
                const double freeStock = product.FreeStockOverAlarm();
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
                    ++result.rows;
                }
                if (progress == nullptr)
                    return true;
                progress->SetPercent(static_cast<int>(static_cast<long long>(place) * 100 / count));
                return !progress->Cancelled();
            });
            transaction.Commit();
        } catch (...) {
            LogCaught(lcPurchasing, "reading the products of a stock group", QStringLiteral("TUOTTEET"));
        }
        if (!whole) {
            result.stopped = true;
            return result;
        }
        result.doneGroups.push_back(group.Ryhmaindex);
    }
    return result;
}

} // namespace orvel
