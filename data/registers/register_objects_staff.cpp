#include "data/registers/register_objects_staff.h"

#include "data/registers/register_tables_staff.h"

namespace orvel {

void DO3Henkkunta::Clear() {
    HenkkuntaDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Henkkunta::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    HenkkuntaDeclaration().Assign(*this, source);
}

QString DO3Henkkunta::GetFullName() const {
    return SUKUNIMI.trimmed() + QLatin1Char(' ') + ETUNIMET.trimmed();
}

} // namespace orvel
