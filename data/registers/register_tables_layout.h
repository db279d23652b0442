#pragma once

#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Print layouts (LOMAKE).
// A layout without a kind (TULOSTE 0) is refused on writing: "Tulostetyyppi
// puuttuu !!!" is shown and the write fails.
using TDA3Lomake = RegisterTableOf<DO3Lomake, RegisterKind::Lomake, &LomakeDeclaration>;
class TDB3Lomake : public TDA3Lomake {
public:
    using TDA3Lomake::TDA3Lomake;
    // Refuses a layout without a kind.
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Print-layout field rows (LOMKENTTA).
// No TILA column: a row is live until it is removed.
using TDA3Lomkentta = RegisterTableOf<DO3Lomkentta, RegisterKind::Lomkentta, &LomkenttaDeclaration>;
using TDB3Lomkentta = TDA3Lomkentta;

} // namespace orvel
