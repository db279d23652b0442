#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Payment terms (MAKSEHTO).
using TDA3Maksehto = RegisterTableOf<DO3Maksehto, RegisterKind::Maksehto, &MaksehtoDeclaration>;
using TDB3Maksehto = TDA3Maksehto;

// Currencies (VALUUTTA).
using TDA3Valuutta = RegisterTableOf<DO3Valuutta, RegisterKind::Valuutta, &ValuuttaDeclaration>;
using TDB3Valuutta = TDA3Valuutta;

// Delivery terms (TOIMEHTO).
using TDA3Toimehto = RegisterTableOf<DO3Toimehto, RegisterKind::Toimehto, &ToimehtoDeclaration>;
using TDB3Toimehto = TDA3Toimehto;

// Delivery methods (TOIMTAPA).
using TDA3Toimtapa = RegisterTableOf<DO3Toimtapa, RegisterKind::Toimtapa, &ToimtapaDeclaration>;
using TDB3Toimtapa = TDA3Toimtapa;

// Contact titles (TITTELI).
using TDA3Titteli = RegisterTableOf<DO3Titteli, RegisterKind::Titteli, &TitteliDeclaration>;
using TDB3Titteli = TDA3Titteli;

// Sales districts (MYYNPIIRI).
using TDA3Myynpiiri = RegisterTableOf<DO3Myynpiiri, RegisterKind::Myynpiiri, &MyynpiiriDeclaration>;
using TDB3Myynpiiri = TDA3Myynpiiri;

// Recycling fees (KIERMAKSU).
using TDA3Kiermaksu = RegisterTableOf<DO3Kiermaksu, RegisterKind::Kiermaksu, &KiermaksuDeclaration>;
class TDB3Kiermaksu : public TDA3Kiermaksu {
public:
    using TDA3Kiermaksu::TDA3Kiermaksu;
    // Reserves an id for a new row first (see the declaration file).
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
