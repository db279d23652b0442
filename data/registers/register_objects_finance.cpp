#include "data/registers/register_objects_finance.h"

namespace orvel {

void DO3Valuutta::Clear() {
    VALUUTTATUNNUS.clear();
    VALUUTTANIMI.clear();
    LASKUKURSSI = 0;
    OSTOKURSSI = 0;
    TULLIKURSSI = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Valuutta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Valuutta*>(source)) {
        VALUUTTATUNNUS = s->VALUUTTATUNNUS;
        VALUUTTANIMI = s->VALUUTTANIMI;
        LASKUKURSSI = s->LASKUKURSSI;
        OSTOKURSSI = s->OSTOKURSSI;
        TULLIKURSSI = s->TULLIKURSSI;
    }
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
    TILINO = 0;
    TILIKOODI = 0;
    TILINIMI.clear();
    KPKAUSIID = 0;
    if (ALVKPTILI) {
        ALVKPTILI->Clear();
    }
    DA3OrvelDbObj::Clear();
}

void DO3Kptili::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Kptili*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    TILINO = s->TILINO;
    TILIKOODI = s->TILIKOODI;
    TILINIMI = s->TILINIMI;
    KPKAUSIID = s->KPKAUSIID;
    DO3Kptili::AssignRef(ALVKPTILI, s->ALVKPTILI.get());
}

void DO3Kptili::Init() {
    ALVKPTILI.reset();
}

void DO3Alvkoodi::Clear() {
    ALVTUNNUS = 0;
    ALVKUVAUS.clear();
    ALVTEXT.clear();
    ALVPROS = 0;
    ALVSISPROS = 0;
    VATCODE.clear();
    if (MYYNKPTILI) {
        MYYNKPTILI->Clear();
    }
    if (OSTOKPTILI) {
        OSTOKPTILI->Clear();
    }
    DA3OrvelDbObj::Clear();
}

void DO3Alvkoodi::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Alvkoodi*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    ALVTUNNUS = s->ALVTUNNUS;
    ALVKUVAUS = s->ALVKUVAUS;
    ALVTEXT = s->ALVTEXT;
    ALVPROS = s->ALVPROS;
    ALVSISPROS = s->ALVSISPROS;
    VATCODE = s->VATCODE;
    DO3Kptili::AssignRef(MYYNKPTILI, s->MYYNKPTILI.get());
    DO3Kptili::AssignRef(OSTOKPTILI, s->OSTOKPTILI.get());
}

void DO3Alvkoodi::Init() {
    MYYNKPTILI.reset();
    OSTOKPTILI.reset();
}

void DO3Kiermaksu::Clear() {
    KIERMAKSUTUNNUS = 0;
    KIERMAKSUNIMI.clear();
    KIERMAKSU = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Kiermaksu::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Kiermaksu*>(source)) {
        KIERMAKSUTUNNUS = s->KIERMAKSUTUNNUS;
        KIERMAKSUNIMI = s->KIERMAKSUNIMI;
        KIERMAKSU = s->KIERMAKSU;
    }
}

void DO3Maksehto::Clear() {
    MAKSEHTOTUNNUS.clear();
    MAKSEHTOTEXT.clear();
    KASSAPAIVIA = 0;
    NETTOPAIVIA = 0;
    KASSAPROS = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Maksehto::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Maksehto*>(source)) {
        MAKSEHTOTUNNUS = s->MAKSEHTOTUNNUS;
        MAKSEHTOTEXT = s->MAKSEHTOTEXT;
        KASSAPAIVIA = s->KASSAPAIVIA;
        NETTOPAIVIA = s->NETTOPAIVIA;
        KASSAPROS = s->KASSAPROS;
    }
}

} // namespace orvel
