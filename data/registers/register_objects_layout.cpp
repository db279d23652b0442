#include "data/registers/register_objects_layout.h"

namespace orvel {

void DO3Lomake::Clear() {
    LOMAKENO = 0;
    LOMAKENIMI.clear();
    OptionFlag = false;
    DA3OrvelDbObj::Clear();
}

void DO3Lomake::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Lomake*>(source)) {
        TULOSTE = s->TULOSTE;
        LOMAKENO = s->LOMAKENO;
        LOMAKENIMI = s->LOMAKENIMI;
        OptionFlag = s->OptionFlag;
    }
}

DO3Lomake* DO3Lomake::EnsureRef(std::unique_ptr<DO3Lomake>& ref, std::int16_t kind) {
    if (!ref) {
        ref = std::make_unique<DO3Lomake>(kind);
    }
    return ref.get();
}

DO3Lomake* DO3Lomake::AssignRef(std::unique_ptr<DO3Lomake>& ref, const DA3OrvelObj* source, std::int16_t kind) {
    if (source != nullptr) {
        EnsureRef(ref, kind)->Assign(source);
    } else if (ref) {
        ref->Clear();
    }
    return ref.get();
}

void DO3Lomkentta::Clear() {
    LOMAKEID = 0;
    KENTTANO = 0;
    ARVO = 1;
    VAAKA = 0;
    PYSTY = 0;
    TEKSTI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Lomkentta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Lomkentta*>(source)) {
        LOMAKEID = s->LOMAKEID;
        KENTTANO = s->KENTTANO;
        ARVO = s->ARVO;
        VAAKA = s->VAAKA;
        PYSTY = s->PYSTY;
        TEKSTI = s->TEKSTI;
    }
}

void DO3Numesarj::Clear() {
    SELITE.clear();
    LUKUARVO = 0;
    MAXARVO = 0;
    HALYTYSRAJA = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Numesarj::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Numesarj*>(source)) {
        SELITE = s->SELITE;
        LUKUARVO = s->LUKUARVO;
        MAXARVO = s->MAXARVO;
        HALYTYSRAJA = s->HALYTYSRAJA;
    }
}

} // namespace orvel
