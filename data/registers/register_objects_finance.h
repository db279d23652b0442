#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class DO3Valuutta;
const TableDeclaration<DO3Valuutta>& ValuuttaDeclaration();

// Currency (VALUUTTA; RecordId = VALUUTTAID).
class DO3Valuutta : public DeclaredRow<DO3Valuutta, &ValuuttaDeclaration>, public DO3RefFunctions<DO3Valuutta> {
public:
    // The home currency: "EUR", "Euroopan Unioni", all rates 1.0.
    void SetDefaults();

    // A new object gets the home-currency defaults when setDefaults is true.
    static DO3Valuutta* EnsureRef(std::unique_ptr<DO3Valuutta>& ref, bool setDefaults = false);
    // No source: an existing object is cleared and then gets the home-currency defaults.
    static DO3Valuutta* AssignRef(std::unique_ptr<DO3Valuutta>& ref, const DA3OrvelObj* source);
    template <typename S> static DO3Valuutta* AssignRef(std::unique_ptr<DO3Valuutta>& ref, std::unique_ptr<S> source) {
        return AssignRef(ref, static_cast<const DA3OrvelObj*>(source.get()));
    }

    QString VALUUTTATUNNUS; // 3
    QString VALUUTTANIMI;   // 25
    double LASKUKURSSI = 0;
    double OSTOKURSSI = 0;
    double TULLIKURSSI = 0;
};

// The columns of KPTILI that filters name; the declaration uses these names.
struct KptiliColumns {
    static constexpr const char* TILIKOODI = "TILIKOODI";
};
class DO3Kptili;
const TableDeclaration<DO3Kptili>& KptiliDeclaration();

// Bookkeeping account of one accounting period (KPTILI; RecordId = KPTILIID).
class DO3Kptili : public DeclaredRow<DO3Kptili, &KptiliDeclaration>, public DO3RefFunctions<DO3Kptili> {
public:
    void Init() override;

    std::int32_t TILINO = 0;
    std::int16_t TILIKOODI = 0;
    QString TILINIMI; // 30
    // Id of the accounting period; a plain number, not a reference.
    std::int32_t KPKAUSIID = 0;
    // ALVKPTILIID: the VAT account that goes with this account.
    std::unique_ptr<DO3Kptili> ALVKPTILI;
};

class DO3Alvkoodi;
const TableDeclaration<DO3Alvkoodi>& AlvkoodiDeclaration();

// VAT code (ALVKOODI; RecordId = ALVKOODIID).
class DO3Alvkoodi : public DeclaredRow<DO3Alvkoodi, &AlvkoodiDeclaration>, public DO3RefFunctions<DO3Alvkoodi> {
public:
    void Init() override;

    // 0 to 9: the index of the VAT-rate table.
    std::int16_t ALVTUNNUS = 0;
    QString ALVKUVAUS; // 25
    QString ALVTEXT;   // 25
    // Percent (24.0 = 24 %); the column keeps hundredths.
    double ALVPROS = 0;
    // Percent included in prices; 0 = prices exclude VAT.
    double ALVSISPROS = 0;
    QString VATCODE; // 10
    // MYYNKPTILIID and OSTOKPTILIID.
    std::unique_ptr<DO3Kptili> MYYNKPTILI;
    std::unique_ptr<DO3Kptili> OSTOKPTILI;
};

class DO3Kiermaksu;
const TableDeclaration<DO3Kiermaksu>& KiermaksuDeclaration();

// Recycling fee (KIERMAKSU; RecordId = KIERMAKSUID). Has no reference functions.
class DO3Kiermaksu : public DeclaredRow<DO3Kiermaksu, &KiermaksuDeclaration> {
public:
    std::int16_t KIERMAKSUTUNNUS = 0;
    QString KIERMAKSUNIMI; // 30
    // Fee per unit.
    double KIERMAKSU = 0;
};

class DO3Maksehto;
const TableDeclaration<DO3Maksehto>& MaksehtoDeclaration();

// Payment terms (MAKSEHTO; RecordId = MAKSEHTOID).
class DO3Maksehto : public DeclaredRow<DO3Maksehto, &MaksehtoDeclaration>, public DO3RefFunctions<DO3Maksehto> {
public:
    QString MAKSEHTOTUNNUS; // 3
    QString MAKSEHTOTEXT;   // 25
    std::int16_t KASSAPAIVIA = 0;
    std::int16_t NETTOPAIVIA = 0;
    // Cash-discount percent; the column keeps hundredths.
    double KASSAPROS = 0;
};

} // namespace orvel
