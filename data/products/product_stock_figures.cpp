#include "data/products/product_stock_figures.h"

#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "platform/store/dialect.h"

#include <QStringList>

namespace orvel {

ProductStockFiguresReader::ProductStockFiguresReader(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)) {}

ProductStockFiguresReader::~ProductStockFiguresReader() = default;

store::Connection& ProductStockFiguresReader::Connection() {
    return database_->VEKSession()->Connection();
}

QHash<QString, std::vector<ProductStockFigures>> ProductStockFiguresReader::ReadGroups(const QSet<QString>& groupKeys) {
    store::Connection& connection = Connection();
    if (sql_.isEmpty()) {
        using T = TuotteetColumns;
        const store::Dialect& d = connection.dialect();
        const store::Cursor& cursor = *products_->VEKTable;
        QStringList columns;
        for (const char* column : {T::Ryhmaindex, T::TuoteID, T::Tuotenumero, T::Tuotenimi, T::Yksikko, T::Varastossa,
                                   T::Varattu, T::Halytysraja, T::Tilattuna, T::Tilausera, T::Toimitusaikapv})
            columns << d.Quote(QLatin1String(column));
        // Sorted after one pass over the table; the keys are picked here, so
        // the statement has no value to bind.
        sql_ = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4, %5")
                   .arg(columns.join(QStringLiteral(", ")), d.Table(cursor.SchemaName(), cursor.TableName()),
                        d.SortedOrderTerm(d.Quote(QLatin1String(T::Ryhmaindex)), false),
                        d.SortedOrderTerm(d.Quote(QLatin1String(T::Tuoteindex)), false),
                        d.SortedOrderTerm(d.RowId(), false));
    }
    QHash<QString, std::vector<ProductStockFigures>> groups;
    if (groupKeys.isEmpty())
        return groups;
    store::StatementLease statement = connection.Prepare(sql_, ref_);
    // The rows come group by group; a chosen group's are gathered here and
    // kept when the next group begins.
    QString key;
    bool chosen = false;
    std::vector<ProductStockFigures> group;
    const auto keep = [&] {
        if (chosen)
            groups.emplace(key, std::move(group));
        group.clear();
    };
    while (statement->Step()) {
        const store::Value groupValue = statement->Column(0);
        // A product without a group key is in no group: no key matches it.
        if (groupValue.IsNull())
            continue;
        QString groupKey = groupValue.ToString();
        if (groupKey != key) {
            keep();
            key = std::move(groupKey);
            chosen = groupKeys.contains(key);
        }
        if (!chosen)
            continue;
        ProductStockFigures& product = group.emplace_back();
        // Converted as the table module's fields convert them.
        product.Ryhmaindex = key;
        product.TuoteID = static_cast<std::int32_t>(statement->Column(1).ToInt());
        product.Tuotenumero = statement->Column(2).ToString();
        product.Tuotenimi = statement->Column(3).ToString();
        product.Yksikko = statement->Column(4).ToString();
        product.Varastossa = statement->Column(5).ToDouble();
        product.Varattu = statement->Column(6).ToDouble();
        product.Halytysraja = statement->Column(7).ToDouble();
        product.Tilattuna = statement->Column(8).ToDouble();
        product.Tilausera = statement->Column(9).ToDouble();
        product.Toimitusaikapv = static_cast<std::int16_t>(static_cast<std::int32_t>(statement->Column(10).ToInt()));
    }
    keep();
    statement->Reset();
    return groups;
}

} // namespace orvel
