#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/registers/register_objects.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// PartyType (SIDOSTYYPPI): which role row a party has; also tells customer and
// supplier groups, contacts and labels apart.
namespace PartyType {
inline constexpr std::int16_t Customer = 1;
inline constexpr std::int16_t Supplier = 2;
} // namespace PartyType

class DO3Sidoshenk;
const TableDeclaration<DO3Sidoshenk>& SidoshenkDeclaration();

// A contact person of a customer or supplier (SIDOSHENK; RecordId = SIDOSHENKID).
class DO3Sidoshenk : public DeclaredRow<DO3Sidoshenk, &SidoshenkDeclaration>, public DO3RefFunctions<DO3Sidoshenk> {
public:
    void Init() override;

    std::int16_t SIDOSTYYPPI = 0;
    // The party; a plain number, not a reference.
    std::int32_t SIDOSID = 0;
    QString NIMI;     // 30
    QString PUHELIN;  // 20
    QString MATKAPUH; // 20
    QString FAKSI;    // 20
    QString EMAIL;    // 80
    // Day number, 0 = no date.
    std::int32_t MERKKIPAIVA = 0;
    std::unique_ptr<DO3Titteli> Title; // TITTELIID
};

class DO3Sidoslaji;
const TableDeclaration<DO3Sidoslaji>& SidoslajiDeclaration();

// A customer or supplier group (SIDOSLAJI; RecordId = SIDOSLAJIID).
class DO3Sidoslaji : public DeclaredRow<DO3Sidoslaji, &SidoslajiDeclaration>, public DO3RefFunctions<DO3Sidoslaji> {
public:
    // SIDOSLAJITUNNUS of a possibly-null group, 0 for null.
    static std::int16_t GetCode(const DO3Sidoslaji* group) { return group != nullptr ? group->SIDOSLAJITUNNUS : 0; }

    std::int16_t SIDOSLAJITUNNUS = 0;
    QString SIDOSLAJINIMI; // 30
    // PartyType of the groups' members.
    std::int16_t SIDOSTYYPPI = 0;
};

class DO3Sidoslomake;
const TableDeclaration<DO3Sidoslomake>& SidoslomakeDeclaration();

// The layout one party uses for one kind of printout (SIDOSLOMAKE; key SIDOSID
// and TULOSTE; RecordId = SIDOSID; no TILA column).
class DO3Sidoslomake : public DeclaredRow<DO3Sidoslomake, &SidoslomakeDeclaration> {
public:
    // PrintFormType.
    std::int16_t TULOSTE = 0;
    // The layout's id; a plain number.
    std::int32_t LOMAKEID = 0;
};

class DO3Postlista;
const TableDeclaration<DO3Postlista>& PostlistaDeclaration();

// A mailing list (POSTLISTA; RecordId = POSTLISTAID; no TILA column).
class DO3Postlista : public DeclaredRow<DO3Postlista, &PostlistaDeclaration>, public DO3RefFunctions<DO3Postlista> {
public:
    QString POSTLISTANIMI; // 30
};

class DO3Sidoskom;
const TableDeclaration<DO3Sidoskom>& SidoskomDeclaration();

// The free memo of a party (SIDOSKOM; key SIDOSID; RecordId not used).
class DO3Sidoskom : public DeclaredRow<DO3Sidoskom, &SidoskomDeclaration> {
public:
    std::int32_t SIDOSID = 0;
    // Unlimited length.
    QString MUISTIO;
};

} // namespace orvel
