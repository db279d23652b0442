/*
 * Lets the generic business-object operations work on a report's work table without owning it.
 * NewDao wraps the borrowed table, while the routes for making or taking over another table return
 * null or throw.
 */
#include "data/reports/report_business.h"

#include "data/reports/report_work_table.h"

#include <stdexcept>

namespace orvel {

ReportWorkTableDao::ReportWorkTableDao(TDR3Raportti& table) : CVEK3Dao(table) {}

std::unique_ptr<TVEK3Table> ReportWorkTableDao::NewTable(TVEK3Database*) {
    return nullptr;
}

CBUS3Raportti::CBUS3Raportti(TDR3Raportti* table) : table_(table) {}

int CBUS3Raportti::Delete() {
    return MarkDeleted();
}

int CBUS3Raportti::MarkDeleted() {
    // The base class is named explicitly: a plain Delete() would come back here through the
    // override and never end.
    return CVEK3Business::Delete();
}

std::unique_ptr<CVEK3Dao> CBUS3Raportti::NewDao() {
    // The pointer is dereferenced, so the constructor must have been given a real table.
    return std::make_unique<ReportWorkTableDao>(*table_);
}

std::unique_ptr<CVEK3Dao> CBUS3Raportti::NewDaoOnTable(std::unique_ptr<TVEK3Table>) {
    throw std::invalid_argument("CBUS3Raportti works on its report's own work table");
}

} // namespace orvel
