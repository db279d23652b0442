/*
 * Sums the value of stock per group and keeps the result as the comparison value for the next run.
 * CalculateStockValues walks the groups, queries each one's products, prices them with
 * ProductStockValue and looks up the saved value in VARAARVO; it writes no values. SaveStockValues
 * takes such rows and stores each Uusiarvo as Vanhaarvo, so after a save the next calculation
 * shows the change since then.
 */
#include "data/products/stock_value.h"

#include "core/money.h"
#include "data/data_log.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_table_steps.h"
#include "data/products/stocktaking.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

// Balance and the two prices of every product of one group, read in one
// statement: the value needs three numbers of a product, not its whole row.
store::RowSet StockFiguresOfGroup(TDB1ATuotteet& products, const QString& groupKey) {
    store::Connection& connection = *products.VEKTable->connection();
    const store::Dialect& dialect = connection.dialect();
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                            .arg(dialect.Quote(TuotteetColumns::Varastossa), dialect.Quote(TuotteetColumns::Keskihinta),
                                 dialect.Quote(TuotteetColumns::Ostohinta),
                                 dialect.Table(products.VEKTable->SchemaName(), products.VEKTable->TableName()),
                                 dialect.Quote(TuotteetColumns::Ryhmaindex));
    // The caller reads the columns by position: 0 is the balance, 1 Keskihinta, 2 Ostohinta.
    return connection.Query(sql, {groupKey});
}

} // namespace

double StockValueRow::Erotus() const {
    // Rounding after the subtraction removes binary residue: 0.3 - 0.1 gives 0.2, not
    // 0.19999999999999998.
    return RoundHalfAway(Uusiarvo - Vanhaarvo, 2);
}

double StockValueResult::TotalChange() const {
    return RoundHalfAway(totalNew - totalOld, 2);
}

double ProductStockValue(double keskihinta, double ostohinta, double quantity) {
    // The unit cost is multiplied before rounding. At unit cost 1.25 a quantity of 3 gives 3.75,
    // while -3 gives -3.75 and so 0: a negative balance never lowers its group's sum.
    const double value = RoundHalfAway(StocktakingUnitCost(keskihinta, ostohinta) * quantity, 2);
    return value < 0 ? 0 : value;
}

StockValueResult CalculateStockValues(TVEK1Database* database, StockRunProgress* progress) {
    StockValueResult result;
    TDB1ATuotteet products(database, false);
    OpenOrCreate(products);
    TDB1ATuoteryhma groups(database, false);
    OpenOrCreate(groups);
    TDB1AVaraarvo saved(database, false);
    OpenOrCreate(saved);
    for (groups.VEKTable->First(); !groups.VEKTable->Eof(); groups.VEKTable->Next()) {
        COB1Tuoteryhma group;
        // A group whose row cannot be read is left out of the rows and totals, just like a labour
        // price list.
        if (groups.ReadInto(&group) != 0 || group.Varastolaji == LabourPriceList)
            continue;
        StockValueRow row;
        row.Index = group.Ryhmaindex;
        row.Ryhma = group.Ryhma;
        row.Ryhmanimi = group.Ryhmanimi;
        if (progress != nullptr)
            progress->StartGroup(QStringLiteral("Lasketaan ryhmä ") + group.Ryhma);
        const store::RowSet figures = StockFiguresOfGroup(products, group.Ryhmaindex);
        const auto count = static_cast<int>(figures.rows.size());
        int done = 0;
        for (const auto& product : figures.rows) {
            row.Uusiarvo += ProductStockValue(product[1].ToDouble(), product[2].ToDouble(), product[0].ToDouble());
            if (progress != nullptr) {
                progress->Advance(++done, count);
                // Asked after the product is added, so the sum includes it. This break leaves only
                // the product loop; the unfinished row is still stored below before the group loop
                // ends.
                if (progress->Cancelled()) {
                    result.cancelled = true;
                    break;
                }
            }
        }
        if (saved.GotoKeyText(group.Ryhmaindex)) {
            VaraarvoRecord stored;
            if (saved.ReadToBuffer(stored, 0) == 0)
                row.Vanhaarvo = stored.Vanhaarvo;
        }
        // Totals add the groups' rounded values, so they agree with the rows when shown in cents.
        result.totalNew += RoundHalfAway(row.Uusiarvo, 2);
        result.totalOld += RoundHalfAway(row.Vanhaarvo, 2);
        result.rows.push_back(row);
        if (result.cancelled)
            break;
    }
    return result;
}

int SaveStockValues(TVEK1Database* database, const std::vector<StockValueRow>& rows, StockRunProgress* progress) {
    TDB1AVaraarvo saved(database, false);
    OpenOrCreate(saved);
    int result = 0;
    int done = 0;
    for (const StockValueRow& row : rows) {
        if (progress != nullptr) {
            progress->Advance(++done, static_cast<int>(rows.size()));
            // The answer is not used: a cancel does not stop the save, and the remaining rows are
            // still written.
            progress->Cancelled();
        }
        VaraarvoRecord buffer;
        if (!saved.GotoKeyText(row.Index)) {
            CopyTextToBuffer(row.Index, buffer.Index, sizeof buffer.Index);
            CopyTextToBuffer(row.Ryhma, buffer.Ryhma, sizeof buffer.Ryhma);
            CopyTextToBuffer(row.Ryhmanimi, buffer.Ryhmanimi, sizeof buffer.Ryhmanimi);
            buffer.Uusiarvo = 0;
            buffer.Vanhaarvo = row.Uusiarvo;
            if (saved.WriteFromBuffer(buffer, WriteAppend) != 0)
                result = 1;
            continue;
        }
        // Reading the whole row first lets the write below change Vanhaarvo and leave the other
        // fields as stored.
        if (saved.ReadToBuffer(buffer, 1) != 0) {
            result = 1;
            continue;
        }
        buffer.Vanhaarvo = row.Uusiarvo;
        if (saved.WriteFromBuffer(buffer, WritePost) != 0) {
            // The failed row must leave edit before the next pass moves the cursor; a failing
            // cancel is logged so that the remaining groups still get their turn.
            try {
                saved.VEKTable->Cancel();
            } catch (...) {
                LogSwallowed("cancelling a stock value write", saved.TableName);
            }
            result = 1;
        }
    }
    return result;
}

} // namespace orvel
