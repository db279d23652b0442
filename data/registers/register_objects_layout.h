#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace orvel {

// The columns of LOMAKE that filters name; the declaration uses these names.
struct LomakeColumns {
    static constexpr const char* TULOSTE = "TULOSTE";
};
class DO3Lomake;
const TableDeclaration<DO3Lomake>& LomakeDeclaration();

// Print layout (LOMAKE; RecordId = LOMAKEID). Made for one kind of printout,
// which Clear keeps.
class DO3Lomake : public DeclaredRow<DO3Lomake, &LomakeDeclaration> {
public:
    // kind: PrintFormType 1 delivery note, 2 invoice, 3 order confirmation,
    // 4 work order, 5 purchase order, 6 offer, 7 parcel label, 8 cash invoice.
    explicit DO3Lomake(std::int16_t kind = 0) : TULOSTE(kind) {}

    static std::int32_t GetRefId(const DO3Lomake* ref) { return ref != nullptr ? ref->RecordId : 0; }
    // A new object is made for the given kind.
    static DO3Lomake* EnsureRef(std::unique_ptr<DO3Lomake>& ref, std::int16_t kind);
    // Source given: ensures the object (new ones of the given kind) and copies the
    // source, kind included. No source: clears an existing object.
    static DO3Lomake* AssignRef(std::unique_ptr<DO3Lomake>& ref, const DA3OrvelObj* source, std::int16_t kind);
    template <typename S>
    static DO3Lomake* AssignRef(std::unique_ptr<DO3Lomake>& ref, std::unique_ptr<S> source, std::int16_t kind) {
        static_assert(std::is_base_of_v<DA3OrvelObj, S>);
        return AssignRef(ref, static_cast<const DA3OrvelObj*>(source.get()), kind);
    }

    std::int16_t TULOSTE = 0;
    std::int16_t LOMAKENO = 0;
    QString LOMAKENIMI; // 30
    // VALINNAT bit 0; stored and loaded only.
    bool OptionFlag = false;
};

class DO3Lomkentta;
const TableDeclaration<DO3Lomkentta>& LomkenttaDeclaration();

// One printed item of a layout (LOMKENTTA; RecordId = LOMKENTTAID; no TILA column).
class DO3Lomkentta : public DeclaredRow<DO3Lomkentta, &LomkenttaDeclaration> {
public:
    // Id of the layout; a plain number, not a reference.
    std::int32_t LOMAKEID = 0;
    std::int16_t KENTTANO = 0;
    // 1 printed, 0 hidden.
    std::int16_t ARVO = 1;
    std::int16_t VAAKA = 0;
    std::int16_t PYSTY = 0;
    QString TEKSTI; // 25
};

class DO3Numesarj;
const TableDeclaration<DO3Numesarj>& NumesarjDeclaration();

// Number series (NUMESARJ; RecordId = NUMESARJID, the series number; no TILA column).
class DO3Numesarj : public DeclaredRow<DO3Numesarj, &NumesarjDeclaration> {
public:
    QString SELITE; // 30
    // The next number the series hands out.
    std::int32_t LUKUARVO = 0;
    std::int32_t MAXARVO = 0;
    std::int32_t HALYTYSRAJA = 0;
};

} // namespace orvel
