#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class DO3Materiaali;
const TableDeclaration<DO3Materiaali>& MateriaaliDeclaration();

// A material (MATERIAALI; RecordId = MATERIAALIID).
class DO3Materiaali : public DeclaredRow<DO3Materiaali, &MateriaaliDeclaration>, public DO3RefFunctions<DO3Materiaali> {
public:
    QString MATERIAALITUNNUS; // 12
    QString MATERIAALITEXT;   // 30
};

// The product side of a product's material link: the product of the older
// product register, of which the link holds the id.
class LinkedProduct {
public:
    void Clear() { *this = LinkedProduct(); }
    void Assign(const LinkedProduct& source) { *this = source; }

    std::int32_t TuoteID = 0;
    QString Tuotenumero;
    QString Tuotenimi;
};

class DO3Tuotemate;
const TableDeclaration<DO3Tuotemate>& TuotemateDeclaration();

// One material of one product (TUOTEMATE; RecordId = TUOTEMATEID; no TILA
// column). Both references always exist; reading a row sets only their ids.
class DO3Tuotemate : public DeclaredRow<DO3Tuotemate, &TuotemateDeclaration> {
public:
    DO3Tuotemate();

    void Init() override;

    std::unique_ptr<LinkedProduct> Product;  // TUOTEID
    std::unique_ptr<DO3Materiaali> Material; // MATERIAALIID
};

} // namespace orvel
