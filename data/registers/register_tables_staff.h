#pragma once

#include "data/registers/register_objects_staff.h"
#include "data/registers/register_tables_base.h"
#include "data/registers/user_objects.h"

namespace orvel {

// Staff members (HENKKUNTA).
// VALINNAT is written as 0 and not read.
const store::TableDef& HenkkuntaTableDef();
class TDA3Henkkunta : public RegisterTableModule {
public:
    explicit TDA3Henkkunta(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Henkkunta, HenkkuntaTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Henkkunta>(); }
};
class TDB3Henkkunta : public TDA3Henkkunta {
public:
    using TDA3Henkkunta::TDA3Henkkunta;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Users (KAYTTAJA).
// The key is the person's HENKKUNTAID; LOGINTIETO holds the level and the
// password check (DO3Kayttaja::PackLoginInfo, always the safe form).
const store::TableDef& KayttajaTableDef();
class TDA3Kayttaja : public RegisterTableModule {
public:
    explicit TDA3Kayttaja(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Kayttaja, KayttajaTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Kayttaja>(); }
};
class TDB3Kayttaja : public TDA3Kayttaja {
public:
    using TDA3Kayttaja::TDA3Kayttaja;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
