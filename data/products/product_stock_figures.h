#pragma once

#include "platform/store/connection.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK1Database;

// What a stock check weighs of a product: its free stock against the alarm
// limit (FreeStockOverAlarm of these figures), the order batch and the
// delivery time, with the texts an order row shows. Values as the product's
// table module reads them.
struct ProductStockFigures {
    QString Ryhmaindex;
    std::int32_t TuoteID = 0;
    QString Tuotenumero;
    QString Tuotenimi;
    QString Yksikko;
    double Varastossa = 0;
    double Varattu = 0;
    double Halytysraja = 0;
    double Tilattuna = 0;
    double Tilausera = 0;
    std::int16_t Toimitusaikapv = 0;
};

// Reads the stock figures of the products of chosen stock groups with one
// prepared statement, without record locks. A product row holds some seventy
// fields; a check over many products reads only these few, in one pass over
// the table rather than group by group through the group index, which visits
// the table's pages in no order and each of them once for every group.
class ProductStockFiguresReader {
public:
    explicit ProductStockFiguresReader(TVEK1Database* database);
    ~ProductStockFiguresReader();
    ProductStockFiguresReader(const ProductStockFiguresReader&) = delete;
    ProductStockFiguresReader& operator=(const ProductStockFiguresReader&) = delete;

    // The products of the groups whose keys are given, by group key, each
    // group's in the order of the group index (sort key, then the row id, as
    // a cursor on that index walks). A key matches as the index's range does:
    // the same text exactly. Throws StoreError when the table cannot be read.
    QHash<QString, std::vector<ProductStockFigures>> ReadGroups(const QSet<QString>& groupKeys);

    store::Connection& Connection();

private:
    TVEK1Database* database_;
    std::unique_ptr<TDB1ATuotteet> products_;
    QString sql_;
    store::StatementRef ref_;
};

} // namespace orvel
