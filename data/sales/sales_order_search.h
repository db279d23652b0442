#pragma once

#include "data/frames/older_query.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace orvel {

// The eight texts of the sales order search, in this order: delivery
// customer, department, street and postal address, then the same of the
// invoicing party.
using SalesOrderSearchCriteria = std::array<QString, 8>;

// One header found.
struct SalesOrderSearchRow {
    std::int32_t Myyntilista = 0;
    // TOIMNIMI ... LASKUPOSTIOS, in the order of the criteria.
    std::array<QString, 8> Texts;
};

// The sales order search over the MYYNTILA headers of one state: every header
// whose columns contain each non-empty criterion, in any mix of case. The
// state and the texts reach the engine only as bound values ("%", "_" and
// quotes typed match themselves). No order is asked for.
class TDQ1Myyntilahaku : public TVEK1AFRQuery {
public:
    // database null: the session's module 3.
    explicit TDQ1Myyntilahaku(QObject* owner, TVEK1Database* database = nullptr);

    // The columns searched, in the order of the criteria.
    static const std::array<const char*, 8>& Columns();

    // Prepares the statement; false (nothing prepared, the last rows stay)
    // when every criterion is empty.
    bool BuildQuery(int state, const SalesOrderSearchCriteria& criteria);
    // Runs it into Rows: 0 opened, 1 the engine refused it or nothing was
    // prepared (Rows empty, the failure logged).
    int Open();

    std::vector<SalesOrderSearchRow> Rows;

private:
    bool built_ = false;
};

} // namespace orvel
