#include "data/registers/register_objects_codes.h"

namespace orvel {

void DO3Titteli::Clear() {
    TITTELINIMI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Titteli::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Titteli*>(source)) {
        TITTELINIMI = s->TITTELINIMI;
    }
}

void DO3Toimehto::Clear() {
    TOIMEHTOTUNNUS.clear();
    TOIMEHTOTEXT.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Toimehto::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Toimehto*>(source)) {
        TOIMEHTOTUNNUS = s->TOIMEHTOTUNNUS;
        TOIMEHTOTEXT = s->TOIMEHTOTEXT;
    }
}

void DO3Toimtapa::Clear() {
    TOIMTAPATUNNUS.clear();
    TOIMTAPATEXT.clear();
    IsExpress = false;
    DA3OrvelDbObj::Clear();
}

void DO3Toimtapa::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Toimtapa*>(source)) {
        TOIMTAPATUNNUS = s->TOIMTAPATUNNUS;
        TOIMTAPATEXT = s->TOIMTAPATEXT;
        IsExpress = s->IsExpress;
    }
}

void DO3Myynpiiri::Clear() {
    MYYNPIIRITUNNUS.clear();
    MYYNPIIRINIMI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Myynpiiri::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Myynpiiri*>(source)) {
        MYYNPIIRITUNNUS = s->MYYNPIIRITUNNUS;
        MYYNPIIRINIMI = s->MYYNPIIRINIMI;
    }
}

} // namespace orvel
