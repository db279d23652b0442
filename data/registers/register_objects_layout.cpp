#include "data/registers/register_objects_layout.h"

#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_numesarj.h"

namespace orvel {

void DO3Lomake::Clear() {
    LomakeDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Lomake::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    LomakeDeclaration().Assign(*this, source);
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
    LomkenttaDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Lomkentta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    LomkenttaDeclaration().Assign(*this, source);
}

void DO3Numesarj::Clear() {
    NumesarjDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Numesarj::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    NumesarjDeclaration().Assign(*this, source);
}

} // namespace orvel
