#include "data/products/product_price_batch.h"

#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/products/product_tables.h"
#include "platform/store/store_error.h"

#include <QStringList>

namespace orvel {

namespace {

// The columns the batch writes, in binding order; WHERE binds the row id last.
const QStringList& PriceColumns() {
    static const QStringList columns{
        QStringLiteral("Pyoristys"),      QStringLiteral("Hinta 1"),       QStringLiteral("Hinta 2"),
        QStringLiteral("Hinta 3"),        QStringLiteral("Hinta 4"),       QStringLiteral("Hinta 5"),
        QStringLiteral("Hinta 6"),        QStringLiteral("Koodi 1"),       QStringLiteral("Koodi 2"),
        QStringLiteral("Koodi 3"),        QStringLiteral("Koodi 4"),       QStringLiteral("Koodi 5"),
        QStringLiteral("Koodi 6"),        QStringLiteral("Raja 1"),        QStringLiteral("Raja 2"),
        QStringLiteral("Raja 3"),         QStringLiteral("Raja 4"),        QStringLiteral("Raja 5"),
        QStringLiteral("Keskihinta"),     QStringLiteral("Ostohinta"),     QStringLiteral("Tehdashinta"),
        QStringLiteral("Valuuttakurssi"), QStringLiteral("Valuuttakoodi"), QStringLiteral("Varastoarvo"),
        QStringLiteral("Viimmuutos")};
    return columns;
}

} // namespace

ProductPriceBatch::ProductPriceBatch(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)) {
    const store::Dialect& dialect = Connection().dialect();
    QStringList sets;
    for (const QString& column : PriceColumns())
        sets << dialect.Quote(column) + QStringLiteral(" = ?");
    updateSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(dialect.Table(products_->VEKTable->SchemaName(), products_->VEKTable->TableName()),
                          sets.join(QStringLiteral(", ")), dialect.RowId());
}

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

bool ProductPriceBatch::Write(const Item& item, Refusal& refusal) {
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
    const ProductValues& p = item.product;
    store::StatementLease statement = connection.Prepare(updateSql_, update_);
    int slot = 1;
    const auto bind = [&](const store::Value& value) { statement->Bind(slot++, value); };
    bind(p.Pyoristys);
    for (double price : {p.Hinta1, p.Hinta2, p.Hinta3, p.Hinta4, p.Hinta5, p.Hinta6})
        bind(price);
    for (const QString& code : p.Koodi)
        bind(code);
    for (double limit : {p.Raja1, p.Raja2, p.Raja3, p.Raja4, p.Raja5})
        bind(limit);
    bind(p.Keskihinta);
    bind(p.Ostohinta);
    bind(p.Tehdashinta);
    bind(p.Valuuttakurssi);
    bind(p.Valuuttakoodi);
    COB1Tuotteet valued;
    static_cast<ProductValues&>(valued) = p;
    bind(valued.StockValue());
    bind(static_cast<std::int64_t>(OlderStampNow()));
    bind(item.rowId);
    while (statement->Step()) {
    }
    if (statement->Changes() == 0)
        throw store::StoreError(
            store::ErrorCode::RecordChanged,
            QStringLiteral("%1: the record has been deleted by another user").arg(cursor.TableName()));
    return true;
}

void ProductPriceBatch::ReleaseLocks() {
    store::Connection& connection = Connection();
    if (connection.IsOpen())
        connection.driver().UnlockAll(this);
}

} // namespace orvel
