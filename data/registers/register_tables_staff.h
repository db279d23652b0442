#pragma once

#include "data/registers/register_objects_staff.h"
#include "data/registers/register_tables_base.h"
#include "data/registers/user_objects.h"

namespace orvel {

// Staff members (HENKKUNTA).
// VALINNAT is written as 0 and not read.
using TDA3Henkkunta = RegisterTableOf<DO3Henkkunta, RegisterKind::Henkkunta, &HenkkuntaDeclaration>;
class TDB3Henkkunta : public TDA3Henkkunta {
public:
    using TDA3Henkkunta::TDA3Henkkunta;
    // Refuses a row without a surname.
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Users (KAYTTAJA).
// The key is the person's HENKKUNTAID; LOGINTIETO holds the level and the
// password check (DO3Kayttaja::PackLoginInfo, always the safe form).
const TableDeclaration<DO3Kayttaja>& KayttajaDeclaration();
using TDA3Kayttaja = RegisterTableOf<DO3Kayttaja, RegisterKind::Kayttaja, &KayttajaDeclaration>;
class TDB3Kayttaja : public TDA3Kayttaja {
public:
    using TDA3Kayttaja::TDA3Kayttaja;
    // The record id mirrors the person; LOGINTIETO is packed by the row object.
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
