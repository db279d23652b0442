#pragma once

#include "data/products/product_record.h"
#include "data/registers/vat_rate_table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace orvel {

class TDB1ATuotteet;
class TDB1ATuoteryhma;
class TVEK1Database;

// The price column of the product list: a "+" price 1 is a margin on the
// purchase price (with the VAT of a group whose prices include it), any
// other price 1 is shown as it is; both times the list's currency factor.
double ProductListPrice(const ProductValues& product, VatRate groupVat, double currencyFactor);
// The same from the three fields it reads (price 1, its price code and the
// purchase price), for a list that reads no whole product per row.
double ProductListPrice(double price1, const QString& priceCode, double purchasePrice, VatRate groupVat,
                        double currencyFactor);

// What the product list writes besides the card's own save: the number check,
// the id counter, copies and moves between groups, and deleting a group.
// Every copy and move first checks that the target group exists and that its
// products do not already have the number, so no product is ever moved out of
// sight or given a second row with the same number in a group.
class ProductListStore {
public:
    enum class Transfer { Done, NoSuchGroup, NumberTaken, Failed };

    struct GroupTransfer {
        Transfer result = Transfer::Done;
        int transferred = 0;
        // Numbers already in the target group: those products were left alone.
        QStringList clashes;
    };

    explicit ProductListStore(TVEK1Database* database);
    ~ProductListStore();

    // True when the group has a product with the number (upper-case key).
    bool NumberTaken(const QString& groupKey, const QString& number);
    bool GroupExists(const QString& groupKey);
    // On first use the highest stored TuoteID, then one above the last given.
    std::int32_t NextProductId();

    // A copy of the product in the target group, with a new id, no stock,
    // no cost average and no recipe, stocktaking or extra-table marks.
    Transfer CopyProduct(const ProductValues& product, const QString& targetKey);
    Transfer MoveProduct(std::int32_t productId, const QString& targetKey);
    // Products whose number the target has are skipped and listed; the rest
    // are copied (moved in one transaction).
    GroupTransfer CopyGroupProducts(const QString& fromKey, const QString& targetKey);
    GroupTransfer MoveGroupProducts(const QString& fromKey, const QString& targetKey);
    // The group's products, then the group row, in one transaction; 0 done.
    int DeleteGroup(const QString& groupKey);

private:
    struct Row {
        std::int32_t id;
        QString number;
    };
    QList<Row> GroupRows(const QString& groupKey);
    bool WriteGroupKey(std::int32_t productId, const QString& targetKey);
    Transfer AppendCopy(const ProductValues& product, const QString& targetKey);

    TVEK1Database* database_;
    std::unique_ptr<TDB1ATuotteet> products_;
    std::unique_ptr<TDB1ATuoteryhma> groups_;
    std::int32_t lastId_ = 0;
    bool idSeeded_ = false;
};

// The message of a refused or partly done copy or move; empty when all went.
QString TransferMessage(ProductListStore::Transfer result, const QString& targetKey, const QStringList& clashes);

} // namespace orvel
