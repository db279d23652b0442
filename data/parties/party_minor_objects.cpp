#include "data/parties/party_minor_objects.h"

namespace orvel {

void DO3Sidoshenk::Init() {
    Title.reset();
}

void DO3Sidoshenk::Clear() {
    SIDOSTYYPPI = 0;
    SIDOSID = 0;
    NIMI.clear();
    PUHELIN.clear();
    MATKAPUH.clear();
    FAKSI.clear();
    EMAIL.clear();
    MERKKIPAIVA = 0;
    if (Title) {
        Title->Clear();
    }
    DA3OrvelDbObj::Clear();
}

void DO3Sidoshenk::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Sidoshenk*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    SIDOSTYYPPI = s->SIDOSTYYPPI;
    SIDOSID = s->SIDOSID;
    NIMI = s->NIMI;
    PUHELIN = s->PUHELIN;
    MATKAPUH = s->MATKAPUH;
    FAKSI = s->FAKSI;
    EMAIL = s->EMAIL;
    MERKKIPAIVA = s->MERKKIPAIVA;
    DO3Titteli::AssignRef(Title, s->Title.get());
}

void DO3Sidoslaji::Clear() {
    SIDOSLAJITUNNUS = 0;
    SIDOSLAJINIMI.clear();
    SIDOSTYYPPI = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Sidoslaji::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Sidoslaji*>(source); s != nullptr && s != this) {
        SIDOSLAJITUNNUS = s->SIDOSLAJITUNNUS;
        SIDOSLAJINIMI = s->SIDOSLAJINIMI;
        SIDOSTYYPPI = s->SIDOSTYYPPI;
    }
}

void DO3Sidoslomake::Clear() {
    TULOSTE = 0;
    LOMAKEID = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Sidoslomake::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Sidoslomake*>(source); s != nullptr && s != this) {
        TULOSTE = s->TULOSTE;
        LOMAKEID = s->LOMAKEID;
    }
}

void DO3Postlista::Clear() {
    POSTLISTANIMI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Postlista::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Postlista*>(source); s != nullptr && s != this) {
        POSTLISTANIMI = s->POSTLISTANIMI;
    }
}

void DO3Sidoskom::Clear() {
    SIDOSID = 0;
    MUISTIO.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Sidoskom::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Sidoskom*>(source); s != nullptr && s != this) {
        SIDOSID = s->SIDOSID;
        MUISTIO = s->MUISTIO;
    }
}

} // namespace orvel
