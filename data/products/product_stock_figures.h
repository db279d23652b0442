#pragma once

#include "platform/store/connection.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace orvel {

class TDB1ATuotteet;
class TVEK1Database;

// What a stock check weighs of a product: its free stock against the alarm
// limit (FreeStockOverAlarm of these figures), the order batch and the
// delivery time, with the texts an order row shows. Values as the product's
// table module reads them.
struct ProductStockFigures {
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

// A stock group's products as a check walks them in the order of the group
// index: how many there are, and the figures of those whose free stock over
// the alarm limit is below 0 before it is rounded to cents (every product
// that FreeStockOverAlarm finds below 0, and maybe a few more), each with its
// place in that order, from 1, in order.
struct GroupStockFigures {
    int count = 0;
    std::vector<std::pair<int, ProductStockFigures>> belowAlarm;
};

// Reads the stock figures of the products of chosen stock groups, without
// record locks, in two statements whatever the number of groups: the group
// index alone gives the order and the counts, and one pass over the table
// gives the figures of the products below their alarm limit. A product row
// holds some seventy fields and most products are not short: reading them
// all, or walking the group index into the table, which visits its pages in
// no order, costs many times more.
class ProductStockFiguresReader {
public:
    explicit ProductStockFiguresReader(TVEK1Database* database);
    ~ProductStockFiguresReader();
    ProductStockFiguresReader(const ProductStockFiguresReader&) = delete;
    ProductStockFiguresReader& operator=(const ProductStockFiguresReader&) = delete;

    // By group key, the groups of the keys that have products. A key matches
    // as the index's range does: the same text exactly. The quantity on order
    // counts as FreeStockOverAlarm counts it (CountOrderedQuantity). Throws
    // StoreError when the table cannot be read.
    QHash<QString, GroupStockFigures> ReadGroups(const QSet<QString>& groupKeys);

    store::Connection& Connection();

private:
    TVEK1Database* database_;
    std::unique_ptr<TDB1ATuotteet> products_;
    struct Statement {
        QString sql;
        store::StatementRef ref;
    };
    // Below the alarm limit, without and with the quantity on order.
    std::array<Statement, 2> belowAlarm_;
    Statement order_;
};

} // namespace orvel
