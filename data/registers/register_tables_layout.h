#pragma once

#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Print layouts (LOMAKE).
// A layout without a kind (TULOSTE 0) is refused on writing: "Tulostetyyppi
// puuttuu !!!" is shown and the write fails.
const TableDeclaration<DO3Lomake>& LomakeDeclaration();
class TDA3Lomake : public RegisterTable<DO3Lomake> {
public:
    explicit TDA3Lomake(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Lomake, LomakeDeclaration(), database, open) {}
};
class TDB3Lomake : public TDA3Lomake {
public:
    using TDA3Lomake::TDA3Lomake;
    // Refuses a layout without a kind.
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Print-layout field rows (LOMKENTTA).
// No TILA column: a row is live until it is removed.
const TableDeclaration<DO3Lomkentta>& LomkenttaDeclaration();
class TDA3Lomkentta : public RegisterTable<DO3Lomkentta> {
public:
    explicit TDA3Lomkentta(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Lomkentta, LomkenttaDeclaration(), database, open) {}
};
class TDB3Lomkentta : public TDA3Lomkentta {
public:
    using TDA3Lomkentta::TDA3Lomkentta;
};

} // namespace orvel
