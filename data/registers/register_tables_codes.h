#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Payment terms (MAKSEHTO).
const TableDeclaration<DO3Maksehto>& MaksehtoDeclaration();
using TDA3Maksehto = RegisterTableOf<DO3Maksehto, RegisterKind::Maksehto, &MaksehtoDeclaration>;
using TDB3Maksehto = TDA3Maksehto;

// Currencies (VALUUTTA).
const TableDeclaration<DO3Valuutta>& ValuuttaDeclaration();
using TDA3Valuutta = RegisterTableOf<DO3Valuutta, RegisterKind::Valuutta, &ValuuttaDeclaration>;
using TDB3Valuutta = TDA3Valuutta;

// Delivery terms (TOIMEHTO).
const TableDeclaration<DO3Toimehto>& ToimehtoDeclaration();
using TDA3Toimehto = RegisterTableOf<DO3Toimehto, RegisterKind::Toimehto, &ToimehtoDeclaration>;
using TDB3Toimehto = TDA3Toimehto;

// Delivery methods (TOIMTAPA).
const TableDeclaration<DO3Toimtapa>& ToimtapaDeclaration();
using TDA3Toimtapa = RegisterTableOf<DO3Toimtapa, RegisterKind::Toimtapa, &ToimtapaDeclaration>;
using TDB3Toimtapa = TDA3Toimtapa;

// Contact titles (TITTELI).
const TableDeclaration<DO3Titteli>& TitteliDeclaration();
using TDA3Titteli = RegisterTableOf<DO3Titteli, RegisterKind::Titteli, &TitteliDeclaration>;
using TDB3Titteli = TDA3Titteli;

// Sales districts (MYYNPIIRI).
const TableDeclaration<DO3Myynpiiri>& MyynpiiriDeclaration();
using TDA3Myynpiiri = RegisterTableOf<DO3Myynpiiri, RegisterKind::Myynpiiri, &MyynpiiriDeclaration>;
using TDB3Myynpiiri = TDA3Myynpiiri;

// Recycling fees (KIERMAKSU).
const TableDeclaration<DO3Kiermaksu>& KiermaksuDeclaration();
using TDA3Kiermaksu = RegisterTableOf<DO3Kiermaksu, RegisterKind::Kiermaksu, &KiermaksuDeclaration>;
class TDB3Kiermaksu : public TDA3Kiermaksu {
public:
    using TDA3Kiermaksu::TDA3Kiermaksu;
    // Reserves an id for a new row first (see the declaration file).
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
