#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Payment terms (MAKSEHTO).
const TableDeclaration<DO3Maksehto>& MaksehtoDeclaration();
class TDA3Maksehto : public RegisterTable<DO3Maksehto> {
public:
    explicit TDA3Maksehto(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Maksehto, MaksehtoDeclaration(), database, open) {}
};
class TDB3Maksehto : public TDA3Maksehto {
public:
    using TDA3Maksehto::TDA3Maksehto;
};

// Currencies (VALUUTTA).
const TableDeclaration<DO3Valuutta>& ValuuttaDeclaration();
class TDA3Valuutta : public RegisterTable<DO3Valuutta> {
public:
    explicit TDA3Valuutta(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Valuutta, ValuuttaDeclaration(), database, open) {}
};
class TDB3Valuutta : public TDA3Valuutta {
public:
    using TDA3Valuutta::TDA3Valuutta;
};

// Delivery terms (TOIMEHTO).
const TableDeclaration<DO3Toimehto>& ToimehtoDeclaration();
class TDA3Toimehto : public RegisterTable<DO3Toimehto> {
public:
    explicit TDA3Toimehto(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Toimehto, ToimehtoDeclaration(), database, open) {}
};
class TDB3Toimehto : public TDA3Toimehto {
public:
    using TDA3Toimehto::TDA3Toimehto;
};

// Delivery methods (TOIMTAPA).
const TableDeclaration<DO3Toimtapa>& ToimtapaDeclaration();
class TDA3Toimtapa : public RegisterTable<DO3Toimtapa> {
public:
    explicit TDA3Toimtapa(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Toimtapa, ToimtapaDeclaration(), database, open) {}
};
class TDB3Toimtapa : public TDA3Toimtapa {
public:
    using TDA3Toimtapa::TDA3Toimtapa;
};

// Contact titles (TITTELI).
const TableDeclaration<DO3Titteli>& TitteliDeclaration();
class TDA3Titteli : public RegisterTable<DO3Titteli> {
public:
    explicit TDA3Titteli(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Titteli, TitteliDeclaration(), database, open) {}
};
class TDB3Titteli : public TDA3Titteli {
public:
    using TDA3Titteli::TDA3Titteli;
};

// Sales districts (MYYNPIIRI).
const TableDeclaration<DO3Myynpiiri>& MyynpiiriDeclaration();
class TDA3Myynpiiri : public RegisterTable<DO3Myynpiiri> {
public:
    explicit TDA3Myynpiiri(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Myynpiiri, MyynpiiriDeclaration(), database, open) {}
};
class TDB3Myynpiiri : public TDA3Myynpiiri {
public:
    using TDA3Myynpiiri::TDA3Myynpiiri;
};

// Recycling fees (KIERMAKSU).
const TableDeclaration<DO3Kiermaksu>& KiermaksuDeclaration();
class TDA3Kiermaksu : public RegisterTable<DO3Kiermaksu> {
public:
    explicit TDA3Kiermaksu(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Kiermaksu, KiermaksuDeclaration(), database, open) {}
};
class TDB3Kiermaksu : public TDA3Kiermaksu {
public:
    using TDA3Kiermaksu::TDA3Kiermaksu;
    // Reserves an id for a new row first (see the declaration file).
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
