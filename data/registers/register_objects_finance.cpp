#include "data/registers/register_objects_finance.h"

#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"

namespace orvel {

void DO3Valuutta::Clear() {
    ValuuttaDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Valuutta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    ValuuttaDeclaration().Assign(*this, source);
}

void DO3Valuutta::SetDefaults() {
    VALUUTTATUNNUS = QStringLiteral("EUR");
    VALUUTTANIMI = QStringLiteral("Euroopan Unioni");
    LASKUKURSSI = 1.0;
    OSTOKURSSI = 1.0;
    TULLIKURSSI = 1.0;
}

DO3Valuutta* DO3Valuutta::EnsureRef(std::unique_ptr<DO3Valuutta>& ref, bool setDefaults) {
    if (!ref) {
        ref = std::make_unique<DO3Valuutta>();
        if (setDefaults) {
            ref->SetDefaults();
        }
    }
    return ref.get();
}

DO3Valuutta* DO3Valuutta::AssignRef(std::unique_ptr<DO3Valuutta>& ref, const DA3OrvelObj* source) {
    if (source != nullptr) {
        EnsureRef(ref)->Assign(source);
    } else if (ref) {
        ref->Clear();
        ref->SetDefaults();
    }
    return ref.get();
}

void DO3Kptili::Clear() {
    KptiliDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Kptili::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    KptiliDeclaration().Assign(*this, source);
}

void DO3Kptili::Init() {
    ALVKPTILI.reset();
}

void DO3Alvkoodi::Clear() {
    AlvkoodiDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Alvkoodi::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    AlvkoodiDeclaration().Assign(*this, source);
}

void DO3Alvkoodi::Init() {
    MYYNKPTILI.reset();
    OSTOKPTILI.reset();
}

void DO3Kiermaksu::Clear() {
    KiermaksuDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Kiermaksu::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    KiermaksuDeclaration().Assign(*this, source);
}

void DO3Maksehto::Clear() {
    MaksehtoDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Maksehto::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    MaksehtoDeclaration().Assign(*this, source);
}

} // namespace orvel
