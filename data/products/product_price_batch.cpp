/*
 * Reads the products of a group and writes changed fields back by row id, without a cursor edit
 * for each row. Changes compares two copies of a product and packs the differing fields into a
 * Pending, which Write unpacks for WriteColumns; callers with their own values use WriteColumns
 * directly. Each write locks its row, runs an UPDATE prepared for that set of fields and gives the
 * lock back to the driver. The stock value is worked out at write time, and the UPDATE checks that
 * the figures behind it are still in the row. All locks are taken with the batch object as owner.
 */
#include "data/products/product_price_batch.h"

#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "platform/store/store_error.h"

#include <QStringList>

#include <vector>

namespace orvel {

namespace {

// The fields the batch writes, in the order of ProductPriceBatch::Column.
const QStringList& BatchColumnNames() {
    using T = TuotteetColumns;
    // The position of a name is its column number, from 0 for Pyoristys to 29 for ABCluokka, and
    // Update looks names up by it. A name out of place would send a value into another field.
    static const QStringList columns{
        T::Pyoristys,  T::Hinta1,    T::Hinta2,      T::Hinta3,         T::Hinta4,        T::Hinta5,
        T::Hinta6,     T::Koodi1,    T::Koodi2,      T::Koodi3,         T::Koodi4,        T::Koodi5,
        T::Koodi6,     T::Raja1,     T::Raja2,       T::Raja3,          T::Raja4,         T::Raja5,
        T::Keskihinta, T::Ostohinta, T::Tehdashinta, T::Valuuttakurssi, T::Valuuttakoodi, T::Varastoarvo,
        T::Tuotenimi,  T::Katepros,  T::Viivakoodi,  T::Yksikkopainokg, T::YksikkotilDM3, T::ABCluokka};
    return columns;
}

using Batch = ProductPriceBatch;

// The value of a price field of a product (a column below kTuotenimi); the
// stock value follows its cost price.
store::Value PriceFieldValue(const ProductValues& p, int column) {
    // Each numbered group becomes an index from 0: column 9 is kKoodi1 + 2 and gives Koodi[2], the
    // third code.
    if (column >= Batch::kHinta1 && column < Batch::kHinta1 + 6) {
        const double prices[] = {p.Hinta1, p.Hinta2, p.Hinta3, p.Hinta4, p.Hinta5, p.Hinta6};
        return prices[column - Batch::kHinta1];
    }
    if (column >= Batch::kKoodi1 && column < Batch::kKoodi1 + 6)
        return p.Koodi[static_cast<std::size_t>(column - Batch::kKoodi1)];
    if (column >= Batch::kRaja1 && column < Batch::kRaja1 + 5) {
        const double limits[] = {p.Raja1, p.Raja2, p.Raja3, p.Raja4, p.Raja5};
        return limits[column - Batch::kRaja1];
    }
    switch (column) {
    case Batch::kPyoristys:
        return p.Pyoristys;
    case Batch::kKeskihinta:
        return p.Keskihinta;
    case Batch::kOstohinta:
        return p.Ostohinta;
    case Batch::kTehdashinta:
        return p.Tehdashinta;
    case Batch::kValuuttakurssi:
        return p.Valuuttakurssi;
    case Batch::kValuuttakoodi:
        return p.Valuuttakoodi;
    // The callers pass columns up to kVarastoarvo, so only the stock value gets here. It is
    // computed from the cost prices and the stock and not taken from a stored field.
    default:
        return CDAO1Tuotteet::StockValueOf(p.Ostohinta, p.Keskihinta, p.Varastossa);
    }
}

// The price fields (and the stock value) in which a and b differ, as a shape.
std::uint32_t PriceShape(const ProductValues& a, const ProductValues& b) {
    // Numbers are compared exactly, without rounding, so even a difference below the shown
    // decimals marks its field as changed.
    std::uint32_t shape = 0;
    const auto mark = [&shape](int column, bool differs) {
        if (differs)
            shape |= Batch::Bit(column);
    };
    mark(Batch::kPyoristys, a.Pyoristys != b.Pyoristys);
    const double pricesA[] = {a.Hinta1, a.Hinta2, a.Hinta3, a.Hinta4, a.Hinta5, a.Hinta6};
    const double pricesB[] = {b.Hinta1, b.Hinta2, b.Hinta3, b.Hinta4, b.Hinta5, b.Hinta6};
    for (int i = 0; i < 6; ++i) {
        mark(Batch::kHinta1 + i, pricesA[i] != pricesB[i]);
        mark(Batch::kKoodi1 + i, a.Koodi[static_cast<std::size_t>(i)] != b.Koodi[static_cast<std::size_t>(i)]);
    }
    const double limitsA[] = {a.Raja1, a.Raja2, a.Raja3, a.Raja4, a.Raja5};
    const double limitsB[] = {b.Raja1, b.Raja2, b.Raja3, b.Raja4, b.Raja5};
    for (int i = 0; i < 5; ++i)
        mark(Batch::kRaja1 + i, limitsA[i] != limitsB[i]);
    mark(Batch::kKeskihinta, a.Keskihinta != b.Keskihinta);
    mark(Batch::kOstohinta, a.Ostohinta != b.Ostohinta);
    mark(Batch::kTehdashinta, a.Tehdashinta != b.Tehdashinta);
    mark(Batch::kValuuttakurssi, a.Valuuttakurssi != b.Valuuttakurssi);
    mark(Batch::kValuuttakoodi, a.Valuuttakoodi != b.Valuuttakoodi);
    // A new cost price need not change the stock value. With Keskihinta 10 and stock 5, moving
    // Ostohinta from 8 to 9 leaves it at 50, since Ostohinta counts only when Keskihinta is zero;
    // the stock value bit then stays off.
    if (shape & (Batch::Bit(Batch::kKeskihinta) | Batch::Bit(Batch::kOstohinta)))
        mark(Batch::kVarastoarvo,
             PriceFieldValue(a, Batch::kVarastoarvo).ToDouble() != PriceFieldValue(b, Batch::kVarastoarvo).ToDouble());
    return shape;
}

} // namespace

// The database is kept as a plain pointer and must outlive the batch, whose destructor still
// reaches the connection through it.
ProductPriceBatch::ProductPriceBatch(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)) {}

ProductPriceBatch::~ProductPriceBatch() {
    // The driver knows the locks by this object's address, so they are released before the address
    // goes out of use.
    ReleaseLocks();
}

store::Connection& ProductPriceBatch::Connection() {
    return database_->VEKSession()->Connection();
}

bool ProductPriceBatch::ReadGroup(const QString& groupKey, const Visit& visit) {
    store::Cursor& cursor = *products_->VEKTable;
    // The index is chosen before the range, because the range value is a key of that index.
    products_->SetIndexName(QStringLiteral("idxRyhma"));
    // The key is a bound range value, never spliced into a filter text.
    products_->SetRangeText(groupKey);
    // Counted after the range is set, so visit gets the size of the group and not of the whole
    // table.
    const auto count = static_cast<int>(cursor.RecordCount());
    COB1Tuotteet row;
    int place = 0;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        products_->ReadFields(&row);
        // The place is raised before the call, so the first product gets 1. Both ways out of the
        // loop cancel the range, so the table is not left limited to this group.
        if (!visit(cursor.RowId(), row, ++place, count)) {
            cursor.CancelRange();
            return false;
        }
    }
    cursor.CancelRange();
    return true;
}

std::vector<ProductPriceBatch::Target> ProductPriceBatch::ReadGroupKeys(const QString& groupKey) {
    store::Connection& connection = Connection();
    const store::Cursor& cursor = *products_->VEKTable;
    // The text holds no group key, only a marker for it, so it is built once and serves every
    // later group.
    if (keys_.sql.isEmpty()) {
        // The order of the group index, row id last, as a cursor on it walks.
        const store::Dialect& d = connection.dialect();
        // The first arg call fills %1 to %9 and the second fills %10, the one marker left.
        keys_.sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ? ORDER BY %8, %9, %10")
                        .arg(d.RowId(), d.Quote(TuotteetColumns::Tuoteindex), d.Quote(TuotteetColumns::Ostohinta),
                             d.Quote(TuotteetColumns::Keskihinta), d.Quote(TuotteetColumns::Varastossa),
                             d.Table(cursor.SchemaName(), cursor.TableName()), d.Quote(TuotteetColumns::Ryhmaindex),
                             d.OrderTerm(d.Quote(TuotteetColumns::Ryhmaindex), false),
                             d.OrderTerm(d.Quote(TuotteetColumns::Tuoteindex), false))
                        .arg(d.OrderTerm(d.RowId(), false));
    }
    store::StatementLease statement = connection.Prepare(keys_.sql, keys_.ref);
    // The key is a bound value, never spliced into the text.
    statement->Bind(1, store::Value(groupKey));
    std::vector<Target> targets;
    while (statement->Step()) {
        Target target;
        // Columns are read from 0, while bound values count from 1. The name is not selected, so a
        // refusal for such a target carries only the number.
        target.rowId = statement->Column(0).ToInt();
        target.number = statement->Column(1).ToString();
        target.stock = {statement->Column(2).ToDouble(), statement->Column(3).ToDouble(),
                        statement->Column(4).ToDouble()};
        targets.push_back(std::move(target));
    }
    statement->Reset();
    return targets;
}

ProductPriceBatch::Pending ProductPriceBatch::Changes(std::int64_t rowId, const ProductValues& before,
                                                      const ProductValues& after) {
    // Only the fields that changed are written; a run changes the same few in
    // most products, so each shape's statement is prepared once.
    Pending pending;
    pending.shape = PriceShape(before, after);
    if (pending.shape == 0)
        return pending;
    // The names come from the product after the change, but the stock inputs from before it: the
    // guarded UPDATE compares them with what the row holds now, and new prices would not match
    // there.
    pending.target = Target{rowId, after.Tuotenumero, after.Tuotenimi,
                            StockInputs{before.Ostohinta, before.Keskihinta, before.Varastossa}};
    // Stops short of kVarastoarvo, so a shape with that bit has one value fewer than it has bits.
    // WriteColumns supplies the stock value itself.
    for (int i = 0; i < kVarastoarvo; ++i) {
        if (pending.shape & Bit(i))
            pending.values.push_back(PriceFieldValue(after, i));
    }
    return pending;
}

bool ProductPriceBatch::Write(Pending& pending, Refusal& refusal) {
    // Unpacks in the ascending column order that Changes packed in. With bits 2 and 19 set,
    // values[0] goes to scratch_[2] and values[1] to scratch_[19]. Entries outside the shape keep
    // what an earlier write left there, which does no harm because Update binds only the columns
    // of the shape.
    std::size_t next = 0;
    for (int i = 0; i < kVarastoarvo; ++i) {
        if (pending.shape & Bit(i))
            scratch_[static_cast<std::size_t>(i)] = pending.values[next++];
    }
    return WriteColumns(pending.target, pending.shape, scratch_, refusal);
}

QHash<std::int64_t, ProductPriceBatch::Refusal>
ProductPriceBatch::LockAhead(const std::vector<const Target*>& targets) {
    const store::Cursor& cursor = *products_->VEKTable;
    store::Connection& connection = Connection();
    std::vector<std::int64_t> rowIds;
    rowIds.reserve(targets.size());
    for (const Target* target : targets)
        rowIds.push_back(target->rowId);
    // The owner passed here is this batch, the same as in Lock and in the unlock after a write, so
    // a row locked ahead counts as its own when it is written.
    const std::vector<store::Driver::RefusedRow> refusedRows = connection.driver().LockRows(
        cursor.SchemaName(), cursor.TableName(), rowIds, this, connection.UserName(), store::Driver::RefusalWait::Wait);
    QHash<std::int64_t, Refusal> refused;
    // The driver names refused rows only by id, so the matching target is looked up for the number
    // and name that the message needs.
    for (const store::Driver::RefusedRow& row : refusedRows) {
        for (const Target* target : targets) {
            if (target->rowId != row.rowId)
                continue;
            Refusal refusal{target->number, target->name, row.holder};
            // The holder can come back without a table name; the product table's name is then
            // filled in for the message.
            if (refusal.holder.table.isEmpty())
                refusal.holder.table = cursor.TableName();
            refused.insert(row.rowId, refusal);
            break;
        }
    }
    return refused;
}

bool ProductPriceBatch::Lock(const Target& target, Refusal& refusal) {
    const store::Cursor& cursor = *products_->VEKTable;
    store::Connection& connection = Connection();
    if (connection.driver().TryLockRow(cursor.SchemaName(), cursor.TableName(), target.rowId, this,
                                       connection.UserName(), &refusal.holder))
        return true;
    refusal.number = target.number;
    refusal.name = target.name;
    if (refusal.holder.table.isEmpty())
        refusal.holder.table = cursor.TableName();
    return false;
}

bool ProductPriceBatch::WriteColumns(Target& target, std::uint32_t shape, Values& values, Refusal& refusal) {
    // The lock comes before the first UPDATE. A refusal therefore leaves the row, the values and
    // target.stock as they were.
    if (!Lock(target, refusal))
        return false;
    const store::Cursor& cursor = *products_->VEKTable;
    // Only builds the error; each place that finds the row gone throws it.
    const auto rowGone = [&] {
        return store::StoreError(
            store::ErrorCode::RecordChanged,
            QStringLiteral("%1: the record has been deleted by another user").arg(cursor.TableName()));
    };
    const bool valued = (shape & Bit(kVarastoarvo)) != 0;
    // The stock value after the write, from the new cost fields where they are written.
    const auto stockValue = [&](const StockInputs& read) {
        // Puts the stock value into the caller's values and returns the inputs the row will have
        // after the write. Read as purchase 8, average 0 and stock 5, with a new Ostohinta of 9,
        // it gives 9, 0 and 5 and a stock value of 45.
        StockInputs after = read;
        if (shape & Bit(kOstohinta))
            after.purchase = values[kOstohinta].ToDouble();
        if (shape & Bit(kKeskihinta))
            after.average = values[kKeskihinta].ToDouble();
        values[kVarastoarvo] = CDAO1Tuotteet::StockValueOf(after.purchase, after.average, after.stock);
        return after;
    };
    StockInputs written = target.stock;
    if (valued)
        written = stockValue(target.stock);
    // The guard is used only when the stock value is written. Without it, no changed row means the
    // row id is gone; with it, the row may also be there with other cost or stock figures, which
    // the read below tells apart.
    if (Update(target, shape, values, valued) == 0) {
        if (!valued)
            throw rowGone();
        // Another copy changed the row's stock or cost since it was read; the
        // row is locked now, so what is read again stays until the commit.
        StockInputs read;
        if (!ReadStockInputs(target.rowId, read))
            throw rowGone();
        written = stockValue(read);
        // Runs without the guard, since the figures were just read under the lock; no changed row
        // can now only mean that the row is gone.
        if (Update(target, shape, values, false) == 0)
            throw rowGone();
    }
    // Set only after a successful UPDATE, so a second write of the same target is guarded by the
    // figures this one left in the row.
    target.stock = written;
    // Written: inside the transaction the row stays locked against other
    // copies until it ends, which lets a long run's rows share one table lock.
    store::Connection& connection = Connection();
    connection.driver().UnlockRow(cursor.SchemaName(), cursor.TableName(), target.rowId, this);
    return true;
}

std::int64_t ProductPriceBatch::Update(const Target& target, std::uint32_t shape, const Values& values, bool guarded) {
    store::Connection& connection = Connection();
    // The columns use bits 0 to 29, so bit 32 is free to keep the guarded and the plain statement
    // of one shape apart.
    Statement& update = updates_[shape | (guarded ? std::uint64_t{1} << 32 : 0)];
    const store::Dialect& d = connection.dialect();
    if (update.sql.isEmpty()) {
        const store::Cursor& cursor = *products_->VEKTable;
        QStringList sets;
        for (int i = 0; i < kColumnCount; ++i) {
            if (shape & Bit(i))
                sets << d.Quote(BatchColumnNames()[i]) + QStringLiteral(" = ?");
        }
        // The write stamp is set whatever the shape, and its marker follows those of the fields.
        sets << d.Quote(TuotteetColumns::Viimmuutos) + QStringLiteral(" = ?");
        update.sql =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(d.Table(cursor.SchemaName(), cursor.TableName()), sets.join(QStringLiteral(", ")), d.RowId());
        if (guarded) {
            // Makes the write depend on the three figures its stock value came from; if one has
            // changed, no row matches and nothing is written.
            update.sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND %3 = ?")
                              .arg(d.Quote(TuotteetColumns::Ostohinta), d.Quote(TuotteetColumns::Keskihinta),
                                   d.Quote(TuotteetColumns::Varastossa));
        }
    }
    store::StatementLease statement = connection.Prepare(update.sql, update.ref);
    // Slots follow the order of the markers in the text. A guarded shape of two fields binds them
    // at 1 and 2, the stamp at 3, the row id at 4 and the stock inputs at 5 to 7. A change to the
    // text must be repeated here.
    int slot = 1;
    for (int i = 0; i < kColumnCount; ++i) {
        if (shape & Bit(i))
            statement->Bind(slot++, values[static_cast<std::size_t>(i)]);
    }
    statement->Bind(slot++, store::Value(static_cast<std::int64_t>(OlderStampNow())));
    statement->Bind(slot++, store::Value(target.rowId));
    if (guarded) {
        statement->Bind(slot++, store::Value(target.stock.purchase));
        statement->Bind(slot++, store::Value(target.stock.average));
        statement->Bind(slot, store::Value(target.stock.stock));
    }
    while (statement->Step()) {
    }
    // The row id matches at most one row, so the result is 1 when written and 0 when nothing
    // matched.
    return statement->Changes();
}

bool ProductPriceBatch::ReadStockInputs(std::int64_t rowId, StockInputs& inputs) {
    store::Connection& connection = Connection();
    if (stockInputs_.sql.isEmpty()) {
        const store::Dialect& d = connection.dialect();
        const store::Cursor& cursor = *products_->VEKTable;
        stockInputs_.sql =
            QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                .arg(d.Quote(TuotteetColumns::Ostohinta), d.Quote(TuotteetColumns::Keskihinta),
                     d.Quote(TuotteetColumns::Varastossa), d.Table(cursor.SchemaName(), cursor.TableName()), d.RowId());
    }
    store::StatementLease statement = connection.Prepare(stockInputs_.sql, stockInputs_.ref);
    statement->Bind(1, store::Value(rowId));
    const bool found = statement->Step();
    // When the row is gone, inputs is left untouched, so the caller must look at the result first.
    if (found)
        inputs = {statement->Column(0).ToDouble(), statement->Column(1).ToDouble(), statement->Column(2).ToDouble()};
    statement->Reset();
    return found;
}

void ProductPriceBatch::ReleaseLocks() {
    store::Connection& connection = Connection();
    // A closed connection is passed over, as the destructor also comes here and may run after the
    // close.
    if (connection.IsOpen())
        connection.driver().UnlockAll(this);
}

} // namespace orvel
