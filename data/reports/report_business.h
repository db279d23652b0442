#pragma once

#include "data/frames/business.h"
#include "data/frames/dao.h"

#include <memory>

namespace orvel {

class TDR3Raportti;

// Lends the generic data-access operations to a work table that it does not
// own: the table stays with its report module.
class ReportWorkTableDao : public CVEK3Dao {
public:
    explicit ReportWorkTableDao(TDR3Raportti& table);
    // The table always comes from the module; none is made here.
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
};

// Business object over a report work table (the stocktaking lists use it).
// Work-table rows have no record ids: nothing is reserved, and deleting
// removes the current row.
class CBUS3Raportti : public CVEK3Business {
public:
    // The table stays the caller's; it must outlive this object.
    explicit CBUS3Raportti(TDR3Raportti* table);

    // Routed to MarkDeleted.
    int Delete() override;
    // Removes the current row, as there is no record id to mark it with.
    int MarkDeleted() override;
    std::unique_ptr<CVEK3Dao> NewDao() override;
    // Work tables stay with the report that made them: a table handed over
    // is refused with std::invalid_argument.
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override {}

private:
    TDR3Raportti* table_;
};

} // namespace orvel
