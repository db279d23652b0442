/*
 * Prices products and copies, moves and deletes them by stock group. Public calls upper-case the
 * group keys and check that a target group exists before they write. The methods share one product
 * frame, products_, whose index and position change from call to call, so each selects its index
 * and finds its row again instead of relying on the last one. Work on a whole group first lists
 * its rows through a separate reader, then handles them one by one; moving and deleting a group
 * run inside a transaction, copying does not.
 */
#include "products/list/product_list_store.h"

#include "core/money.h"
#include "data/frames/older_database.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "platform/store/connection.h"
#include "products/products_logging.h"

namespace orvel {

namespace {

const QString kProductGroupIndex = QStringLiteral("idxRyhma");

} // namespace

double ProductListPrice(const ProductValues& product, VatRate groupVat, double currencyFactor) {
    return ProductListPrice(product.Hinta1, product.Koodi[0], product.Ostohinta, groupVat, currencyFactor);
}

double ProductListPrice(double price1, const QString& priceCode, double purchasePrice, VatRate groupVat,
                        double currencyFactor) {
    double price = price1;
    if (priceCode == QLatin1String("+")) {
        // With the plus code price1 is a margin in percent of the selling price: purchase price 80
        // and margin 20 give 80 * 100 / 80 = 100. A margin that is zero at two decimals gives
        // price 0, not the purchase price.
        price = IsZeroAt(price1, 2) ? 0.0 : purchasePrice * 100 / (100 - price1);
        // includedPercent only decides whether VAT is added; the rate used is vatPercent, so 24
        // turns 100 into 124. Prices without the plus code get no VAT here.
        if (!IsZeroAt(groupVat.includedPercent, 2))
            price *= 1 + groupVat.vatPercent / 100;
    }
    return price * currencyFactor;
}

ProductListStore::ProductListStore(TVEK1Database* database)
    : database_(database), products_(std::make_unique<TDB1ATuotteet>(database, true)),
      groups_(std::make_unique<TDB1ATuoteryhma>(database, true)) {}

ProductListStore::~ProductListStore() = default;

// Tells whether the group already has the number. It moves products_ and clears the index name, so
// callers must read what they need from the current row beforehand and find their row again
// afterwards.
bool ProductListStore::NumberTaken(const QString& groupKey, const QString& number) {
    products_->SetIndexName(kProductGroupIndex);
    const bool found = products_->VEKTable->FindKey({groupKey.toUpper(), number.toUpper()});
    products_->SetIndexName(QString());
    return found;
}

bool ProductListStore::GroupExists(const QString& groupKey) {
    return groups_->VEKTable->FindKey({groupKey.toUpper()});
}

std::int32_t ProductListStore::NextProductId() {
    // The last row is read once; later calls count on from lastId_. If the last id is 57, the
    // first search for a free id starts at 58, and if 58 is given out the next starts at 59.
    if (!idSeeded_) {
        products_->SetIndexName(QString());
        if (!products_->VEKTable->IsEmpty()) {
            products_->VEKTable->Last();
            lastId_ = products_->GetIntField(QStringLiteral("TuoteID"));
        }
        idSeeded_ = true;
    }
    // Another window may have added products since: never hand out a taken id.
    lastId_ = products_->NextFreeProductId(lastId_ + 1);
    return lastId_;
}

// Adds the source as a new product under targetKey, which must already be upper-case because it is
// stored as given. Stock, reservations, orders, average price and the flags for texts and
// suppliers are reset, as they belong to the source product and not to its copy.
ProductListStore::Transfer ProductListStore::AppendCopy(const ProductValues& source, const QString& targetKey) {
    if (NumberTaken(targetKey, source.Tuoteindex))
        return Transfer::NumberTaken;
    COB1Tuotteet copy;
    static_cast<ProductValues&>(copy) = source;
    copy.TuoteID = NextProductId();
    copy.Ryhmaindex = targetKey;
    copy.Varastossa = 0;
    copy.Varattu = 0;
    copy.Keskihinta = 0;
    copy.Tilattuna = 0;
    copy.Resepti = 0;
    copy.Reseptitoim = 0;
    copy.Inventaario = 0;
    copy.HasSalesTexts = 0;
    copy.HasPurchaseTexts = 0;
    copy.HasSuppliers = 0;
    copy.ExtraFlag = 0;
    return products_->AppendObject(&copy) == 0 ? Transfer::Done : Transfer::Failed;
}

ProductListStore::Transfer ProductListStore::CopyProduct(const ProductValues& product, const QString& targetKey) {
    const QString target = targetKey.toUpper();
    if (!GroupExists(target))
        return Transfer::NoSuchGroup;
    return AppendCopy(product, target);
}

// Rewrites only the group key of one product. The caller must have checked that the group exists
// and the number is free there.
bool ProductListStore::WriteGroupKey(std::int32_t productId, const QString& targetKey) {
    products_->SetIndexName(QString());
    if (!products_->GotoId(productId))
        return false;
    COB1Tuotteet product;
    if (products_->EditReadInto(&product) != 0)
        return false;
    product.Ryhmaindex = targetKey;
    if (products_->UpdateObject(&product, 0) != 0) {
        // Ends the edit begun above, so that a failed update is not left pending on the shared
        // frame.
        products_->VEKTable->Cancel();
        return false;
    }
    return true;
}

ProductListStore::Transfer ProductListStore::MoveProduct(std::int32_t productId, const QString& targetKey) {
    const QString target = targetKey.toUpper();
    if (!GroupExists(target))
        return Transfer::NoSuchGroup;
    products_->SetIndexName(QString());
    if (!products_->GotoId(productId))
        return Transfer::Failed;
    const QString number = products_->GetTextField(QStringLiteral("Tuoteindex"));
    // Tested before NumberTaken, which would find the product itself in its own group and report a
    // clash.
    if (products_->GetTextField(QStringLiteral("Ryhmaindex")) == target)
        return Transfer::Done;
    if (NumberTaken(target, number))
        return Transfer::NumberTaken;
    return WriteGroupKey(productId, target) ? Transfer::Done : Transfer::Failed;
}

// Returns a finished list rather than a live walk, because callers change the group key or delete
// the rows, which would shift the range under a moving cursor.
QList<ProductListStore::Row> ProductListStore::GroupRows(const QString& groupKey) {
    QList<Row> rows;
    TDB1ATuotteet reader(database_, true);
    reader.SetIndexName(kProductGroupIndex);
    reader.SetRangeText(groupKey);
    for (reader.VEKTable->First(); !reader.VEKTable->Eof(); reader.VEKTable->Next())
        rows.append({reader.GetIntField(QStringLiteral("TuoteID")), reader.GetTextField(QStringLiteral("Tuoteindex"))});
    return rows;
}

ProductListStore::GroupTransfer ProductListStore::CopyGroupProducts(const QString& fromKey, const QString& targetKey) {
    GroupTransfer transfer;
    const QString from = fromKey.toUpper();
    const QString target = targetKey.toUpper();
    if (!GroupExists(target)) {
        transfer.result = Transfer::NoSuchGroup;
        return transfer;
    }
    if (from == target)
        return transfer;
    // Each product stands alone: a row gone since the listing is skipped, a taken number is noted
    // and a failure is recorded, and the loop goes on. A result of Failed can therefore come with
    // copies that were made and stay.
    for (const Row& row : GroupRows(from)) {
        products_->SetIndexName(QString());
        if (!products_->GotoId(row.id))
            continue;
        COB1Tuotteet product;
        if (products_->ReadInto(&product) != 0) {
            transfer.result = Transfer::Failed;
            continue;
        }
        switch (AppendCopy(product, target)) {
        case Transfer::Done:
            ++transfer.transferred;
            break;
        case Transfer::NumberTaken:
            transfer.clashes.append(row.number);
            break;
        default:
            transfer.result = Transfer::Failed;
            break;
        }
    }
    return transfer;
}

ProductListStore::GroupTransfer ProductListStore::MoveGroupProducts(const QString& fromKey, const QString& targetKey) {
    GroupTransfer transfer;
    const QString from = fromKey.toUpper();
    const QString target = targetKey.toUpper();
    if (!GroupExists(target)) {
        transfer.result = Transfer::NoSuchGroup;
        return transfer;
    }
    if (from == target)
        return transfer;
    try {
        store::TransactionScope transaction(database_->VEKSession()->Connection());
        int moved = 0;
        for (const Row& row : GroupRows(from)) {
            // A clash does not stop the move: that product stays in the old group and its number
            // is reported. A failed write, by contrast, rolls back the products already moved.
            if (NumberTaken(target, row.number)) {
                transfer.clashes.append(row.number);
                continue;
            }
            if (!WriteGroupKey(row.id, target)) {
                transaction.Rollback();
                transfer.result = Transfer::Failed;
                return transfer;
            }
            ++moved;
        }
        transaction.Commit();
        // Set only after the commit, so the count never includes moves that were undone.
        transfer.transferred = moved;
    } catch (...) {
        LogProductFailure("moving the products of a stock group", QStringLiteral("TUOTTEET"));
        transfer.result = Transfer::Failed;
    }
    return transfer;
}

// Deletes the group's products and then the group row in one transaction, so a reported deletion
// failure undoes them all. Returns 0 on success and 1 on failure; rows that are already gone do
// not count as failures.
int ProductListStore::DeleteGroup(const QString& groupKey) {
    const QString key = groupKey.toUpper();
    try {
        store::TransactionScope transaction(database_->VEKSession()->Connection());
        for (const Row& row : GroupRows(key)) {
            products_->SetIndexName(QString());
            if (products_->GotoId(row.id) && products_->DeleteRecord() != 0) {
                transaction.Rollback();
                return 1;
            }
        }
        if (groups_->VEKTable->FindKey({key}) && groups_->DeleteRecord() != 0) {
            transaction.Rollback();
            return 1;
        }
        transaction.Commit();
        return 0;
    } catch (...) {
        LogProductFailure("deleting a stock group", QStringLiteral("VARRYHMA"));
        return 1;
    }
}

// Gives an empty text when there is nothing to tell. Failed with clashes A1 and B2 gives four
// lines: the failure, the notice that the data exist, and the two numbers.
QString TransferMessage(ProductListStore::Transfer result, const QString& targetKey, const QStringList& clashes) {
    QString text;
    if (result == ProductListStore::Transfer::NoSuchGroup)
        return QStringLiteral("Varastoryhmää ") + targetKey.toUpper() + QStringLiteral(" ei löydy !!!");
    if (result == ProductListStore::Transfer::Failed)
        text = QStringLiteral("Tuotetiedot eivät päivittyneet");
    if (!clashes.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("Tiedot ovat jo olemassa !!!\n") + clashes.join(QLatin1Char('\n'));
    }
    return text;
}

} // namespace orvel
