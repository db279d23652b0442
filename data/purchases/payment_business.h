#pragma once

#include "data/frames/business.h"

#include <QString>

#include <memory>

namespace orvel {

// The payments waiting for the next payment run (OSTOLAMA). The store numbers
// the rows, so no record ids are reserved.
class CBUS3Ostolama : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;

    // A CDAO3Ostolama over the given TDB3Ostolama.
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override {}

    // The credit-transfer file the run writes; empty until one is named.
    QString PaymentFileName;
};

// The booked payments of purchase invoices (OSTOSUOR), keyed by year and
// voucher: no record ids are reserved.
class CBUS3Ostosuor : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;

    // A CDAO3Ostosuor over the given TDB3Ostosuor.
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override {}
};

} // namespace orvel
