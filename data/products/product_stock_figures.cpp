/*
 * Finds, for chosen stock groups, which products are short of stock and at what place in their
 * group they stand. ReadGroups first collects the short products of the whole table by row id,
 * then walks the row ids of each group in index order, counts them and picks out the short ones.
 * The row id joins the two results, so both statements must read the same table. Statement texts
 * are built on first use and kept for the reader's life.
 */
#include "data/products/product_stock_figures.h"

#include "core/settings_operating_conditions.h"
#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "platform/store/dialect.h"

#include <QStringList>

#include <unordered_map>

namespace orvel {

ProductStockFiguresReader::ProductStockFiguresReader(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)) {}

ProductStockFiguresReader::~ProductStockFiguresReader() = default;

store::Connection& ProductStockFiguresReader::Connection() {
    return database_->VEKSession()->Connection();
}

QHash<QString, GroupStockFigures> ProductStockFiguresReader::ReadGroups(const QSet<QString>& groupKeys) {
    QHash<QString, GroupStockFigures> groups;
    if (groupKeys.isEmpty())
        return groups;
    using T = TuotteetColumns;
    store::Connection& connection = Connection();
    const store::Dialect& d = connection.dialect();
    // The table component only supplies the schema and table name here; no record is read through
    // it.
    const store::Cursor& cursor = *products_->VEKTable;
    const QString table = d.Table(cursor.SchemaName(), cursor.TableName());
    const auto q = [&d](const char* column) { return d.Quote(QLatin1String(column)); };
    // An empty field reads as 0.
    const auto figure = [&q](const char* column) { return QStringLiteral("COALESCE(%1, 0)").arg(q(column)); };

    const bool countOnOrder = OperatingConditionGroup().CountOrderedQuantity;
    // The slot is chosen by the setting on each call, so a changed setting takes the other text
    // and not a stale one.
    Statement& below = belowAlarm_[countOnOrder ? 1 : 0];
    if (below.sql.isEmpty()) {
        QStringList columns{d.RowId()};
        for (const char* column : {T::TuoteID, T::Tuotenumero, T::Tuotenimi, T::Yksikko, T::Varastossa, T::Varattu,
                                   T::Halytysraja, T::Tilattuna, T::Tilausera, T::Toimitusaikapv})
            columns << q(column);
        // The free stock in FreeStockOverAlarm's steps, unrounded: a product
        // below 0 at cents is below 0 here.
        QString available = figure(T::Varastossa);
        if (countOnOrder)
            available = QStringLiteral("(%1 + %2)").arg(available, figure(T::Tilattuna));
        // Stock 5, reserved 3 and alarm 4 give 5 - (3 + 4) = -2, which is selected. Without
        // COALESCE a null figure would make the comparison null and drop the row.
        below.sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 - (%4 + %5) < 0")
                .arg(columns.join(QStringLiteral(", ")), table, available, figure(T::Varattu), figure(T::Halytysraja));
    }
    std::unordered_map<std::int64_t, ProductStockFigures> shortOnes;
    {
        store::StatementLease statement = connection.Prepare(below.sql, below.ref);
        while (statement->Step()) {
            ProductStockFigures product;
            // Converted as the table module's fields convert them.
            product.TuoteID = static_cast<std::int32_t>(statement->Column(1).ToInt());
            product.Tuotenumero = statement->Column(2).ToString();
            product.Tuotenimi = statement->Column(3).ToString();
            product.Yksikko = statement->Column(4).ToString();
            product.Varastossa = statement->Column(5).ToDouble();
            product.Varattu = statement->Column(6).ToDouble();
            product.Halytysraja = statement->Column(7).ToDouble();
            product.Tilattuna = statement->Column(8).ToDouble();
            product.Tilausera = statement->Column(9).ToDouble();
            product.Toimitusaikapv =
                static_cast<std::int16_t>(static_cast<std::int32_t>(statement->Column(10).ToInt()));
            shortOnes.emplace(statement->Column(0).ToInt(), std::move(product));
        }
        statement->Reset();
    }

    if (order_.sql.isEmpty()) {
        // A group's products in its index's order (a cursor on the index
        // walks the same), read from the index alone.
        order_.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, %5, %6")
                         .arg(d.RowId(), table, q(T::Ryhmaindex), d.OrderTerm(q(T::Ryhmaindex), false),
                              d.OrderTerm(q(T::Tuoteindex), false), d.OrderTerm(d.RowId(), false));
    }
    for (const QString& key : groupKeys) {
        GroupStockFigures group;
        store::StatementLease statement = connection.Prepare(order_.sql, order_.ref);
        // The key is a bound value, never spliced into the text.
        statement->Bind(1, store::Value(key));
        while (statement->Step()) {
            ++group.count;
            const auto found = shortOnes.find(statement->Column(0).ToInt());
            // The figures can be moved out because a row has one group and the set holds each key
            // once, so no entry is needed twice. With three products and only the second short,
            // count ends at 3 and belowAlarm holds one entry with place 2.
            if (found != shortOnes.end())
                group.belowAlarm.emplace_back(group.count, std::move(found->second));
        }
        statement->Reset();
        // A key without products gets no entry, so callers must allow for a missing key.
        if (group.count > 0)
            groups.emplace(key, std::move(group));
    }
    return groups;
}

} // namespace orvel
