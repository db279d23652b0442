#include "data/products/product_price_batch.h"

#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/products/product_tables.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <vector>

namespace orvel {

namespace {

// The price fields the batch writes, in binding order.
const QStringList& PriceColumns() {
    static const QStringList columns{
        QStringLiteral("Pyoristys"),      QStringLiteral("Hinta 1"),       QStringLiteral("Hinta 2"),
        QStringLiteral("Hinta 3"),        QStringLiteral("Hinta 4"),       QStringLiteral("Hinta 5"),
        QStringLiteral("Hinta 6"),        QStringLiteral("Koodi 1"),       QStringLiteral("Koodi 2"),
        QStringLiteral("Koodi 3"),        QStringLiteral("Koodi 4"),       QStringLiteral("Koodi 5"),
        QStringLiteral("Koodi 6"),        QStringLiteral("Raja 1"),        QStringLiteral("Raja 2"),
        QStringLiteral("Raja 3"),         QStringLiteral("Raja 4"),        QStringLiteral("Raja 5"),
        QStringLiteral("Keskihinta"),     QStringLiteral("Ostohinta"),     QStringLiteral("Tehdashinta"),
        QStringLiteral("Valuuttakurssi"), QStringLiteral("Valuuttakoodi"), QStringLiteral("Varastoarvo")};
    return columns;
}

// The values of PriceColumns for a product; the stock value follows its cost price.
std::vector<store::Value> PriceValues(const ProductValues& p) {
    std::vector<store::Value> values;
    values.reserve(static_cast<std::size_t>(PriceColumns().size()));
    values.emplace_back(p.Pyoristys);
    for (double price : {p.Hinta1, p.Hinta2, p.Hinta3, p.Hinta4, p.Hinta5, p.Hinta6})
        values.emplace_back(price);
    for (const QString& code : p.Koodi)
        values.emplace_back(code);
    for (double limit : {p.Raja1, p.Raja2, p.Raja3, p.Raja4, p.Raja5})
        values.emplace_back(limit);
    values.emplace_back(p.Keskihinta);
    values.emplace_back(p.Ostohinta);
    values.emplace_back(p.Tehdashinta);
    values.emplace_back(p.Valuuttakurssi);
    values.emplace_back(p.Valuuttakoodi);
    COB1Tuotteet valued;
    static_cast<ProductValues&>(valued) = p;
    values.emplace_back(valued.StockValue());
    return values;
}

} // namespace

ProductPriceBatch::ProductPriceBatch(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)) {}

ProductPriceBatch::~ProductPriceBatch() {
    ReleaseLocks();
}

store::Connection& ProductPriceBatch::Connection() {
    return database_->VEKSession()->Connection();
}

std::vector<ProductPriceBatch::Item> ProductPriceBatch::ReadGroup(const QString& groupKey) {
    store::Cursor& cursor = *products_->VEKTable;
    products_->SetIndexName(QStringLiteral("idxRyhma"));
    // The key is a bound range value, never spliced into a filter text.
    products_->SetRangeText(groupKey);
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(cursor.RecordCount()));
    COB1Tuotteet row;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        products_->ReadFields(&row);
        items.push_back(Item{cursor.RowId(), static_cast<const ProductValues&>(row)});
    }
    cursor.CancelRange();
    return items;
}

bool ProductPriceBatch::Write(const Item& item, const ProductValues& before, Refusal& refusal) {
    store::Cursor& cursor = *products_->VEKTable;
    store::Connection& connection = Connection();
    if (!connection.driver().TryLockRow(cursor.SchemaName(), cursor.TableName(), item.rowId, this,
                                        connection.UserName(), &refusal.holder)) {
        refusal.number = item.product.Tuotenumero;
        refusal.name = item.product.Tuotenimi;
        if (refusal.holder.table.isEmpty())
            refusal.holder.table = cursor.TableName();
        return false;
    }
    // Only the fields that changed are written; a run changes the same few in
    // most products, so each shape's statement is prepared once.
    const std::vector<store::Value> values = PriceValues(item.product);
    const std::vector<store::Value> old = PriceValues(before);
    std::uint32_t shape = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(values[i] == old[i]))
            shape |= std::uint32_t{1} << i;
    }
    Update& update = updates_[shape];
    if (update.sql.isEmpty()) {
        const store::Dialect& dialect = connection.dialect();
        QStringList sets;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (shape & (std::uint32_t{1} << i))
                sets << dialect.Quote(PriceColumns()[static_cast<qsizetype>(i)]) + QStringLiteral(" = ?");
        }
        sets << dialect.Quote(QStringLiteral("Viimmuutos")) + QStringLiteral(" = ?");
        update.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(dialect.Table(cursor.SchemaName(), cursor.TableName()), sets.join(QStringLiteral(", ")),
                              dialect.RowId());
    }
    store::StatementLease statement = connection.Prepare(update.sql, update.ref);
    int slot = 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (shape & (std::uint32_t{1} << i))
            statement->Bind(slot++, values[i]);
    }
    statement->Bind(slot++, store::Value(static_cast<std::int64_t>(OlderStampNow())));
    statement->Bind(slot, store::Value(item.rowId));
    while (statement->Step()) {
    }
    if (statement->Changes() == 0)
        throw store::StoreError(
            store::ErrorCode::RecordChanged,
            QStringLiteral("%1: the record has been deleted by another user").arg(cursor.TableName()));
    // Written: inside the transaction the row stays locked against other
    // copies until it ends, which lets a long run's rows share one table lock.
    connection.driver().UnlockRow(cursor.SchemaName(), cursor.TableName(), item.rowId, this);
    return true;
}

void ProductPriceBatch::ReleaseLocks() {
    store::Connection& connection = Connection();
    if (connection.IsOpen())
        connection.driver().UnlockAll(this);
}

} // namespace orvel
