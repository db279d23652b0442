#pragma once

#include "data/frames/business.h"
#include "data/parties/party_minor_daos.h"

namespace orvel {

// Contact persons: the read also loads the person's title; delete is the soft
// delete (TILA := the person's id).
class CBUS3Sidoshenk : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    int Read() override;
    int Delete() override { return MarkDeleted(); }
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(TVEK3Table* table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

// Customer and supplier groups; delete is the soft delete.
class CBUS3Sidoslaji : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    int Delete() override { return MarkDeleted(); }
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(TVEK3Table* table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

// Party memos: always over a SIDOSKOM module of its own on the session's
// database, whatever table it is given; the row is keyed by the party id.
class CBUS3Sidoskom : public CVEK3Business {
public:
    CBUS3Sidoskom() = default;
    explicit CBUS3Sidoskom(TVEK3Table* table) : CVEK3Business(table) {}
    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(TVEK3Table* table) override;
    void AssignNewIds() override {}
};

} // namespace orvel
