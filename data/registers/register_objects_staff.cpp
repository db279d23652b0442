#include "data/registers/register_objects_staff.h"

namespace orvel {

void DO3Henkkunta::Clear() {
    TUNNUS.clear();
    SUKUNIMI.clear();
    ETUNIMET.clear();
    LAHIOSOITE.clear();
    POSTITOIMI.clear();
    PUHELIN.clear();
    MATKAPUH.clear();
    FAKSI.clear();
    EMAIL.clear();
    PROVISIOPROS = 0;
    LASKENTATAPA = 0;
    SOTU.clear();
    MERKKIPAIVA = 0;
    DA3OrvelDbObj::Clear();
}

void DO3Henkkunta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    if (const auto* s = dynamic_cast<const DO3Henkkunta*>(source)) {
        TUNNUS = s->TUNNUS;
        SUKUNIMI = s->SUKUNIMI;
        ETUNIMET = s->ETUNIMET;
        LAHIOSOITE = s->LAHIOSOITE;
        POSTITOIMI = s->POSTITOIMI;
        PUHELIN = s->PUHELIN;
        MATKAPUH = s->MATKAPUH;
        FAKSI = s->FAKSI;
        EMAIL = s->EMAIL;
        PROVISIOPROS = s->PROVISIOPROS;
        LASKENTATAPA = s->LASKENTATAPA;
        SOTU = s->SOTU;
        MERKKIPAIVA = s->MERKKIPAIVA;
    }
}

QString DO3Henkkunta::GetFullName() const {
    return SUKUNIMI.trimmed() + QLatin1Char(' ') + ETUNIMET.trimmed();
}

} // namespace orvel
