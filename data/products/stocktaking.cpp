/*
 * Carries one product group through a stocktaking in three calls that share the products' INVENTAR
 * rows. MakeCountingSheet writes those rows and marks the products, LoadCountList copies them into
 * a work table where SUMMA3 takes the entered count, and UpdateStockBalances makes that count the
 * balance. The sheet has to come first, since a product without an INVENTAR row is left out of the
 * list and makes the update fail. ShrinkageOf works out the differences both at loading and after
 * the update.
 */
#include "data/products/stocktaking.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/data_log.h"
#include "data/products/product_tables.h"
#include "data/products/stock_save.h"
#include "data/products/stock_table_steps.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"

#include <vector>

namespace orvel {

namespace {

// The blank the counter writes the counted quantity on.
const QString kCountBlank = QStringLiteral("__________");

// The products of one group in number order; the key is a bound range value.
void RangeOnGroup(TDB1ATuotteet& products, const QString& groupKey) {
    products.SetIndexName(QStringLiteral("idxRyhma"));
    products.SetRangeText(groupKey);
}

void FillCountRow(DO3Raportti& row, const COB1Tuotteet& product, const COB1Inventar& counted, std::int32_t lista) {
    row.Clear();
    row.LISTA = lista;
    row.NIMI = product.Tuotenumero;
    row.TEKSTI1 = product.Tuotenimi;
    row.SUMMA1 = counted.Varmaara;
    row.SUMMA2 = counted.Keskihinta;
    row.SUMMA3 = counted.Valiarvo;
    row.SUMMA4 = counted.Invmaara;
    // Shrinkage is taken from the applied count Invmaara, not from Valiarvo in SUMMA3, so a newly
    // entered count shows in these figures only after UpdateStockBalances has copied it to
    // Invmaara.
    const ShrinkageFigures figures = ShrinkageOf(counted.Varmaara, counted.Invmaara, counted.Keskihinta);
    row.SUMMA5 = figures.quantity;
    row.SUMMA6 = figures.value;
    row.LASKUSUMMA = figures.stockValue;
    row.LUKU1 = counted.TuoteID;
}

// Number and name of a product whose balance could not be written, for the
// question that follows; its id when the row cannot be read.
QString CountedProductText(TDB1ATuotteet& products, std::int32_t id) {
    // This runs while a failed save is being reported, so an error here is logged and the id is
    // returned instead of a second failure replacing the first.
    try {
        if (products.GotoId(id))
            return products.GetTextField(QStringLiteral("Tuotenumero")) + QLatin1Char(' ') +
                   products.GetTextField(QStringLiteral("Tuotenimi"));
    } catch (...) {
        LogSwallowed("reading a counted product", products.TableName);
    }
    return QString::number(id);
}

} // namespace

// A keskihinta of 11.80 is used as it is; with a keskihinta of 0 and an ostohinta of 12.50 the
// result is 12.50.
double StocktakingUnitCost(double keskihinta, double ostohinta) {
    return IsZeroAt(keskihinta, OperatingConditionGroup().PurchasePriceDecimals) ? ostohinta : keskihinta;
}

ShrinkageFigures ShrinkageOf(double recorded, double counted, double unitCost) {
    ShrinkageFigures figures;
    // Recorded 10 and counted 7 at a unit cost of 2.50 give quantity -3, value -7.50 and
    // stockValue 17.50, so a loss is negative. The value is worked out from the rounded quantity,
    // which keeps the two shown figures consistent with each other.
    figures.quantity = RoundHalfAway(counted - recorded, 2);
    figures.value = RoundHalfAway(unitCost * figures.quantity, 2);
    figures.stockValue = RoundHalfAway(unitCost * counted, 2);
    return figures;
}

CountingSheetResult MakeCountingSheet(TVEK1Database* database, const StockGroupValues& group, TDR3Raportti& sheet,
                                      StockRunProgress* progress, QDate today) {
    CountingSheetResult result;
    TDB1ATuotteet products(database, false);
    OpenOrCreate(products);
    TDB1AInventar counts(database, false);
    OpenOrCreate(counts);
    if (progress != nullptr)
        progress->StartGroup(QStringLiteral("Tulostetaan ryhmä ") + group.Ryhma);
    RangeOnGroup(products, group.Ryhmaindex);
    const auto count = static_cast<int>(products.VEKTable->RecordCount());
    int done = 0;
    for (products.VEKTable->First(); !products.VEKTable->Eof(); products.VEKTable->Next()) {
        ++done;
        COB1Tuotteet product;
        // A product another user holds is passed over; its lock message has been shown.
        if (products.EditReadInto(&product) == 0) {
            COB1Inventar counted;
            counted.TuoteID = product.TuoteID;
            counted.Invpaiva = DateToDayNumber(today);
            // Until a count is entered, all three quantities equal the recorded balance. A product
            // with 25 in stock then shows a shrinkage of 0, and leaving its row alone in the list
            // gives it 25 again.
            counted.Varmaara = product.Varastossa;
            counted.Invmaara = product.Varastossa;
            counted.Valiarvo = product.Varastossa;
            counted.Keskihinta = StocktakingUnitCost(product.Keskihinta, product.Ostohinta);
            counted.Paivitys = 0;
            int written = 1;
            // INVENTAR is looked up by product, so a new sheet overwrites the figures of an
            // earlier stocktaking instead of adding a second row.
            if (counts.GotoId(product.TuoteID)) {
                written = counts.UpdateObject(&counted, 1);
                if (written != 0)
                    CancelPendingEdit(counts, "cancelling a stocktaking edit");
            } else {
                written = counts.AppendObject(&counted);
            }
            // The mark is set only after the INVENTAR row is in place, so a product marked here
            // has a row for the later steps to find.
            if (written == 0) {
                product.Inventaario = 1;
                written = products.UpdateObject(&product, 0);
            }
            if (written != 0) {
                CancelPendingEdit(products, "cancelling a stocktaking edit");
            } else {
                DO3Raportti& row = *sheet.RowBuffer;
                row.Clear();
                row.LISTA = ++result.rows;
                row.NIMI = product.Tuotenumero;
                row.TEKSTI1 = product.Tuotenimi;
                row.TEKSTI2 = kCountBlank;
                row.TEKSTI3 = product.Hyllypaikka;
                row.SUMMA1 = product.Varastossa;
                if (sheet.AppendObject(&row) != 0)
                    qCWarning(lcData) << "counting sheet: no row for" << product.Tuotenumero;
            }
        }
        // Cancelling is asked after a product is finished, so the pass does not stop halfway
        // through one. Without a progress window it runs to the end of the group.
        if (progress != nullptr) {
            progress->Advance(done, count);
            if (progress->Cancelled()) {
                result.cancelled = true;
                break;
            }
        }
    }
    products.VEKTable->CancelRange();
    return result;
}

void LoadCountList(TVEK1Database* database, const StockGroupValues& group, TDR3Raportti& list) {
    list.ClearWorkTable();
    TDB1ATuotteet products(database, false);
    OpenOrCreate(products);
    TDB1AInventar counts(database, false);
    OpenOrCreate(counts);
    RangeOnGroup(products, group.Ryhmaindex);
    std::int32_t lista = 0;
    for (products.VEKTable->First(); !products.VEKTable->Eof(); products.VEKTable->Next()) {
        COB1Tuotteet product;
        if (products.ReadInto(&product) != 0 || !counts.GotoId(product.TuoteID))
            continue;
        COB1Inventar counted;
        if (counts.ReadInto(&counted) != 0)
            continue;
        DO3Raportti& row = *list.RowBuffer;
        FillCountRow(row, product, counted, ++lista);
        // A list lacking a row would leave that product out of the update unnoticed, so a failed
        // append ends the load.
        if (list.AppendObject(&row) != 0) {
            products.VEKTable->CancelRange();
            throw store::StoreError(0, QString());
        }
    }
    products.VEKTable->CancelRange();
    list.VEKTable.First();
}

BalanceUpdate UpdateStockBalances(TVEK1Database* database, TDR3Raportti& list) {
    struct Count {
        std::int32_t productId;
        double counted;
    };
    // The counts are copied out before anything is saved: an unreadable row ends the call with no
    // balance touched, and the same copy supplies both the product ids for RunStockSave and the
    // values for apply.
    std::vector<Count> entered;
    for (list.VEKTable.First(); !list.VEKTable.Eof(); list.VEKTable.Next()) {
        DO3Raportti row;
        if (list.ReadInto(&row) != 0)
            return BalanceUpdate::Failed;
        entered.push_back({row.LUKU1, row.SUMMA3});
    }
    list.VEKTable.First();
    if (entered.empty())
        return BalanceUpdate::Empty;

    TDB1ATuotteet products(database, false);
    OpenOrCreate(products);
    TDB1AInventar counts(database, false);
    OpenOrCreate(counts);
    store::Connection& connection = database->VEKSession()->Connection();
    std::vector<std::int32_t> productIds;
    for (const Count& count : entered)
        productIds.push_back(count.productId);
    // Returns 0 only after Commit. Each earlier way out returns 1 with the transaction
    // uncommitted, which undoes the products already written in this loop.
    const auto apply = [&](StockRowLocks& locks, StockFailure& failure) {
        try {
            store::TransactionScope transaction(connection);
            locks.KeepForTransaction();
            for (const Count& count : entered) {
                COB1Inventar counted;
                COB1Tuotteet product;
                if (!counts.GotoId(count.productId) || counts.EditReadInto(&counted) != 0)
                    return 1;
                if (!products.GotoId(count.productId) || products.EditReadInto(&product) != 0) {
                    // The INVENTAR edit opened just above is still pending when the product cannot
                    // be had.
                    CancelPendingEdit(counts, "cancelling a stocktaking edit");
                    failure.Note(count.productId, CountedProductText(products, count.productId));
                    return 1;
                }
                // The count replaces the balance; it is not applied as a difference. With 10
                // recorded and 7 counted, Varastossa, Invmaara and Valiarvo become 7 while
                // Varmaara keeps 10, from which the shrinkage of -3 is later worked out.
                product.Varastossa = count.counted;
                product.Inventaario = 0;
                counted.Invmaara = count.counted;
                counted.Valiarvo = count.counted;
                if (products.UpdateObject(&product, 0) != 0 || counts.UpdateObject(&counted, 0) != 0) {
                    CancelPendingEdit(products, "cancelling a stocktaking edit");
                    CancelPendingEdit(counts, "cancelling a stocktaking edit");
                    failure.Note(count.productId, CountedProductText(products, count.productId));
                    return 1;
                }
            }
            transaction.Commit();
            return 0;
        } catch (...) {
            LogSwallowed("updating stock balances", QStringLiteral("INVENTAR"));
            // The exception may have come with either table in edit, so both are cancelled.
            CancelPendingEdit(products, "cancelling a stocktaking edit");
            CancelPendingEdit(counts, "cancelling a stocktaking edit");
            return 1;
        }
    };
    if (RunStockSave(
            products, [&] { return productIds; }, apply) != 0)
        return BalanceUpdate::Failed;

    // The rows follow what was recorded.
    for (list.VEKTable.First(); !list.VEKTable.Eof(); list.VEKTable.Next()) {
        // The balances are already committed, so a row that cannot be refreshed is skipped and the
        // result is still Updated.
        DO3Raportti row;
        if (list.EditReadInto(&row) != 0 || !counts.GotoId(row.LUKU1))
            continue;
        COB1Inventar counted;
        if (counts.ReadInto(&counted) != 0)
            continue;
        const ShrinkageFigures figures = ShrinkageOf(counted.Varmaara, counted.Invmaara, counted.Keskihinta);
        row.SUMMA4 = row.SUMMA3;
        row.SUMMA5 = figures.quantity;
        row.SUMMA6 = figures.value;
        row.LASKUSUMMA = figures.stockValue;
        if (list.UpdateObject(&row, 0) != 0)
            qCWarning(lcData) << "count list: row of" << row.LUKU1 << "not refreshed";
    }
    list.VEKTable.First();
    return BalanceUpdate::Updated;
}

} // namespace orvel
