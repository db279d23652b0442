#pragma once

#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/frames/query_frame.h"
#include "data/products/material_tables.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// The material register (MATERIAALI) and the materials of products
// (TUOTEMATE). A material is removed by marking it (TILA := its id); its
// links stay but drop out of every product's list, which shows live materials
// only.

// The live materials, in code order.
class TDV3Materiaali : public TDB3Materiaali {
public:
    explicit TDV3Materiaali(TVEK3Database* database = nullptr, bool open = false);
    void OpenTable() override;
};

class CDAO3Materiaali : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    // The current row as a new material; null when it cannot be read.
    std::unique_ptr<DO3Materiaali> ReadCurrentNew();
};

// Saves give a new material its record id; Delete marks it removed.
class CBUS3Materiaali : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
    int Delete() override { return MarkDeleted(); }
};

// The live material whose code equals code without regard to case, or null;
// not found with showError 1: "Materiaalia " + code + " ei löydy".
std::unique_ptr<DO3Materiaali> FindMaterialByCode(const QString& code, std::uint8_t showError,
                                                  TVEK3Database* database = nullptr);
// The material of the id, live or removed, or null; not found with showError
// 1: "Materiaalia ei löydy".
std::unique_ptr<DO3Materiaali> FindMaterialById(std::int32_t id, std::uint8_t showError,
                                                TVEK3Database* database = nullptr);

class CDAO3Tuotemate : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    // "(TUOTEID = " + id + ")".
    static QString MakeProductFilter(std::int32_t productId);
    void FilterByProduct(std::int32_t productId);
};

// Links are deleted physically. Read completes the link's material (code and
// name) when it has one, so that the editor can show it.
class CBUS3Tuotemate : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    // The DAO's read with lock; then, when the material id is not 0, the
    // material found by id (with the not-found message). The DAO's result.
    int Read() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

// One line of a product's list of materials.
struct ProductMaterialLine {
    QString MATERIAALITUNNUS;
    QString MATERIAALITEXT;
    std::int32_t TUOTEMATEID = 0; // the link's record id
};

// The link table with the list of one product's live materials beside it:
// MATERIAALITUNNUS, MATERIAALITEXT and TUOTEMATEID, in code order.
class TDV3Tuotemate : public TDB3Tuotemate {
public:
    explicit TDV3Tuotemate(TVEK3Database* database = nullptr, bool open = false);
    // Reruns the list for the product.
    void LoadForProduct(std::int32_t productId);
    // The lines of the list LoadForProduct ran; none when it could not run.
    std::vector<ProductMaterialLine> ListedMaterials();

    TVEK3Query Query;
};

// Before a link is saved: the code typed into its material field decides the
// material. The held material stays when its code is the typed one (without
// regard to case); otherwise the typed code is looked up among the live
// materials and the link takes the one found. An empty code, or a code that no
// live material has, refuses the save (1, with the not-found message for an
// unknown code), so no link is ever stored without its material. 0 = the link
// may be saved.
int SettleLinkMaterial(DO3Tuotemate& link, const QString& typedCode, TVEK3Database* database = nullptr);

} // namespace orvel
