/*
 * Supplies the two payment business classes with their DAOs, each taking over ownership of the
 * table it is handed.
 */
#include "data/purchases/payment_business.h"

#include "data/sales/offer_daos.h"

namespace orvel {

std::unique_ptr<CVEK3Dao> CBUS3Ostolama::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Ostolama>(std::move(table));
}

std::unique_ptr<CVEK3Dao> CBUS3Ostosuor::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Ostosuor>(std::move(table));
}

} // namespace orvel
