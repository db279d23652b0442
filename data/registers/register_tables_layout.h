#pragma once

#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Print layouts (LOMAKE).
// A layout without a kind (TULOSTE 0) is refused on writing: "Tulostetyyppi
// puuttuu !!!" is shown and the write fails.
const store::TableDef& LomakeTableDef();
class TDA3Lomake : public RegisterTableModule {
public:
    explicit TDA3Lomake(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Lomake, LomakeTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Lomake>(); }
};
class TDB3Lomake : public TDA3Lomake {
public:
    using TDA3Lomake::TDA3Lomake;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Print-layout field rows (LOMKENTTA).
// No TILA column: a row is live until it is removed.
const store::TableDef& LomkenttaTableDef();
class TDA3Lomkentta : public RegisterTableModule {
public:
    explicit TDA3Lomkentta(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Lomkentta, LomkenttaTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Lomkentta>(); }
};
class TDB3Lomkentta : public TDA3Lomkentta {
public:
    using TDA3Lomkentta::TDA3Lomkentta;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
